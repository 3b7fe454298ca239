/*
 * Checks that Movra::Signature turns a function or member pointer's own type into declaration
 * text: the return type, the name passed in, the parameter types and any trailing const, with an
 * optional leading word. ConstructorSignature takes the class and parameter types directly. A text
 * template chooses how each type is written: Movra::TypeText by default, or the local ReaderText.
 * So int reads as int in Free but as Reader::Id in the Id overloads.
 */
#include "engine/core/text/signature.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Stand-ins for the shapes of function that messages name; only their types matter.
int Free(const nlohmann::json& /*entry*/, std::int64_t /*value*/) {
    return 0;
}
// The vector parameter is here so that ReaderText's list name shows in place of the default text.
void Out(std::vector<int>& /*list*/, const Movra::Position& /*at*/, Movra::Size /*size*/) {}

// Its members give a const member, a virtual one, a static one and an overloaded pair, each a case
// the text must follow.
struct Reader {
    Reader(std::uint64_t /*duration*/, int /*distance*/) {}
    Reader(const Reader&) = default;
    Reader& operator=(const Reader&) = default;
    virtual ~Reader() = default;

    Movra::Position Find(unsigned int /*index*/) const { return {}; }
    bool Load(const std::string& /*path*/, bool /*verbose*/) { return false; }
    // virtual is not part of a member pointer's type, so its case passes the word in as the
    // leading text.
    virtual void Start(Reader& /*other*/) {}
    // Being static, &Reader::Name is a plain function pointer, so the caller gives both the
    // qualified name and the static word.
    static std::string_view Name(const std::string& /*name*/) { return {}; }
    int Id(const std::string& /*name*/) { return 0; }
    int Id(const nlohmann::json& /*entry*/) { return 0; }
};

/// A caller's own texts: a list by its name, and int read as the alias it stands for.
template <typename T>
struct ReaderText : Movra::TypeText<T> {};
template <>
struct ReaderText<std::vector<int>> {
    static constexpr std::string_view kText = "Reader::List";
};
template <>
struct ReaderText<int> {
    static constexpr std::string_view kText = "Reader::Id";
};
template <>
struct ReaderText<Reader> {
    static constexpr std::string_view kText = "Reader";
};

using IdByName = int (Reader::*)(const std::string&);
using IdByEntry = int (Reader::*)(const nlohmann::json&);

// Each case pairs a built text with its expected text. The Id cases cast to IdByName or IdByEntry
// because &Reader::Id alone names two overloads and cannot be a template argument.
TEST(SignatureTest, TheTextFollowsTheFunctionsOwnType) {
    const struct {
        std::string built;
        const char* text;
    } cases[] = {
        {Movra::Signature<&Free>("Movra::Free"), "int Movra::Free(const json&, std::int64_t)"},
        {Movra::Signature<&Out, ReaderText>("Out"),
         "void Out(Reader::List&, const Movra::Position&, Movra::Size)"},
        {Movra::Signature<&Reader::Find>("Reader::Find"),
         "Movra::Position Reader::Find(unsigned int) const"},
        {Movra::Signature<&Reader::Load>("Reader::Load"), "bool Reader::Load(const string&, bool)"},
        {Movra::Signature<&Reader::Start, ReaderText>("Reader::Start", "virtual"),
         "virtual void Reader::Start(Reader&)"},
        {Movra::Signature<&Reader::Name>("Reader::Name", "static"),
         "static std::string_view Reader::Name(const string&)"},
        {Movra::Signature<static_cast<IdByName>(&Reader::Id), ReaderText>("Reader::Id"),
         "Reader::Id Reader::Id(const string&)"},
        {Movra::Signature<static_cast<IdByEntry>(&Reader::Id), ReaderText>("Reader::Id"),
         "Reader::Id Reader::Id(const json&)"},
        {Movra::ConstructorSignature<Reader, Movra::TypeText, std::uint64_t, int>("Reader::Reader"),
         "Reader::Reader(uint64_t, int)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.built, c.text);
    }
}

}  // namespace
