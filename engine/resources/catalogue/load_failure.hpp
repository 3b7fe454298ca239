#pragma once

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/json/json_base.hpp"
#include "engine/resources/object.hpp"

namespace Movra::Resources {

/// What went wrong in the words of the file's author, carried beside an exception whose own type
/// and text stay the ones its callers know (a std::bad_cast, the map's "map::at").
class FailureDetail {
  public:
    explicit FailureDetail(std::string text) : text_(std::move(text)) {}
    virtual ~FailureDetail() = default;

    const std::string& Detail() const { return text_; }

  private:
    std::string text_;
};

/// An exception of type Base that also explains itself through FailureDetail.
template <class Base>
class DetailedError : public Base, public FailureDetail {
  public:
    template <class... Args>
    explicit DetailedError(std::string detail, Args&&... args)
        : Base(std::forward<Args>(args)...), FailureDetail(std::move(detail)) {}
};

/// The kind of resource with its article, as a sentence names it: "an image", "a sound".
std::string KindName(Type type);

/// "'name' is a sound, not an image".
std::string WrongKindText(const std::string& name, Type found, Type wanted);

/// Writes one line "<path>: <what is wrong>" for the exception being handled, so that a failed
/// load says which file to mend; call it only inside a catch block.
void ReportFileFailure(std::ostream& stream, const std::string& path);

/// Calls read with the path of every ".json" file of the folders, in order, as scanner lists
/// them. A failure is reported on standard error as one line naming the file (or the folder while
/// it is listed), then as signature followed by " failed!", and passed on unchanged;
/// LoadingStopped, which ends a load that nothing failed, is passed on without a report.
void ReadEachJsonFile(const JsonBase& scanner, const std::initializer_list<std::string>& folders,
                      const std::function<void(const std::string&)>& read, const char* signature);

}  // namespace Movra::Resources
