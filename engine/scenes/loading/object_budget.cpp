#include "engine/scenes/loading/object_budget.hpp"

#include <limits>
#include <stdexcept>
#include <string>

namespace Movra::Scenes {

namespace {

constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

std::uint64_t SaturatingProduct(std::uint64_t a, std::uint64_t b) {
    return (a != 0 && b > kLargest / a) ? kLargest : a * b;
}

std::uint64_t NonNegative(int count) {
    return count > 0 ? static_cast<std::uint64_t>(count) : 0;
}

[[noreturn]] void TooMany(const char* signature, std::uint64_t count, std::uint64_t limit) {
    throw std::runtime_error(std::string(signature) + " too many objects (" +
                             std::to_string(count) + "), required <= " + std::to_string(limit));
}

}  // namespace

std::uint64_t ObjectBudget::Count(std::size_t positions, const LoopDefinition& loop,
                                  std::uint64_t objectsEach) {
    std::uint64_t count = SaturatingProduct(positions, NonNegative(loop.countX));
    count = SaturatingProduct(count, NonNegative(loop.countY));
    return SaturatingProduct(count, objectsEach);
}

void ObjectBudget::Take(const char* signature, std::uint64_t count) {
    if (count > kPerDescription) {
        TooMany(signature, count, kPerDescription);
    }
    // count is small here, so the sum cannot wrap.
    used_ += count;
    if (used_ > kPerFile) {
        TooMany(signature, used_, kPerFile);
    }
}

}  // namespace Movra::Scenes
