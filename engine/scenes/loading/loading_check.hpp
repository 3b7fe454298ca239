#pragma once

#include <functional>

namespace Movra::Scenes {

/// The points at which a load of scene and prefab files lets whoever runs it end it early, as
/// when the window is closed meanwhile: before each file, and before every kDescriptionsPerCheck-th
/// description read in one, so that a file of many small descriptions cannot hold a close up
/// for long. The function ends the load by throwing Resources::LoadingStopped, which the loaders
/// pass on without a report; what they read before it stays.
class LoadingCheck {
  public:
    /// Small descriptions take microseconds each, so a hundred hold a close up by about a
    /// millisecond; a point costs a call, and the function decides how often it does more.
    static constexpr unsigned int kDescriptionsPerCheck = 100;

    /// Called at each point; without one a load runs to its end.
    std::function<void()> function;

    /// The point before a file; the count of its descriptions starts again.
    void BeforeFile();
    /// Counts a description about to be read (a prefab definition or member, an entry of a
    /// layer's "objects"); the point is before every kDescriptionsPerCheck-th of a file.
    void BeforeDescription();

  private:
    void Run() const;

    unsigned int descriptions_ = 0;
};

}  // namespace Movra::Scenes
