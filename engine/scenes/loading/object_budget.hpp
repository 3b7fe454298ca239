#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/scenes/loading/json_base.hpp"

namespace Movra::Scenes {

/// Bounds the objects that one file makes, so that a "loop" of absurd counts fails at once
/// instead of exhausting memory. Counts run in 64 bits and are taken before any object of a
/// description is made.
class ObjectBudget {
  public:
    /// The most objects one description may make.
    static constexpr std::uint64_t kPerDescription = 100000;
    /// The most objects one file may make.
    static constexpr std::uint64_t kPerFile = 1000000;

    /// How many objects a description makes: positions × countX × countY, each placement
    /// counting objectsEach; a count of 0 or less makes none. Saturates at the largest count.
    static std::uint64_t Count(std::size_t positions, const LoopDefinition& loop,
                               std::uint64_t objectsEach);

    /// Starts the count of a new file.
    void Reset() { used_ = 0; }
    /// Adds a description's count; more than kPerDescription, or more than kPerFile in all,
    /// throws std::runtime_error with signature, " too many objects (N), required <= " and
    /// the limit.
    void Take(const char* signature, std::uint64_t count);

  private:
    std::uint64_t used_ = 0;
};

}  // namespace Movra::Scenes
