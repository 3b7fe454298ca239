/*
 * Computes how many objects and parts a scene or prefab description makes, and adds them to the
 * running totals of one load. The sums and products are 64-bit and stop at the largest value
 * instead of wrapping around. Count, HeldParts, PlacementParts and Parts only compute numbers, and
 * their results are what Take adds. Take throws std::runtime_error naming the signature once a
 * description or the load's totals pass a limit. The totals only grow, so Reset must start each
 * load.
 */
#include "engine/scenes/loading/object_budget.hpp"

#include <limits>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace Movra::Scenes {

namespace {

constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

// Testing b against kLargest / a before multiplying keeps the product from wrapping: a = 2^33 and
// b = 2^32 give b > 2^31, so the result is kLargest, while a = 0 gives 0 for any b.
std::uint64_t SaturatingProduct(std::uint64_t a, std::uint64_t b) {
    return (a != 0 && b > kLargest / a) ? kLargest : a * b;
}

// b > kLargest - a is exactly the case where a + b would wrap, and then the sum is kLargest.
std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b) {
    return b > kLargest - a ? kLargest : a + b;
}

// A loop count of zero or less contributes 0, so countX = -3 makes no copies instead of a huge
// unsigned count.
std::uint64_t NonNegative(int count) {
    return count > 0 ? static_cast<std::uint64_t>(count) : 0;
}

[[noreturn]] void TooMany(const char* signature, const char* what, std::uint64_t count,
                          std::uint64_t limit) {
    throw std::runtime_error(std::string(signature) + " too many " + what + " (" +
                             std::to_string(count) + "), required <= " + std::to_string(limit));
}

/// What one member of a prefab counts in each placement: itself, its handles and its contents.
std::uint64_t MemberParts(const ObjectVariant& member) {
    // Each member counts 1 for itself plus its modifier handles; only tile maps and texts hold
    // more. A text "abc" with 2 handles counts 1 + 2 + 3 = 6.
    return std::visit(
        [](const auto& object) {
            using Kind = std::decay_t<decltype(object)>;
            std::uint64_t parts = SaturatingSum(1, object.GetModifiers().size());
            if constexpr (std::is_same_v<Kind, TilesMatrixObject>) {
                parts = SaturatingSum(parts, ObjectBudget::HeldParts(object.GetTiles(), {}));
            } else if constexpr (std::is_same_v<Kind, TextObject>) {
                parts = SaturatingSum(parts, ObjectBudget::HeldParts({}, object.GetText()));
            }
            return parts;
        },
        member);
}

}  // namespace

std::uint64_t ObjectBudget::Count(std::size_t positions, const LoopDefinition& loop,
                                  std::uint64_t objectsEach) {
    std::uint64_t count = SaturatingProduct(positions, NonNegative(loop.countX));
    count = SaturatingProduct(count, NonNegative(loop.countY));
    return SaturatingProduct(count, objectsEach);
}

std::uint64_t ObjectBudget::HeldParts(const std::vector<std::vector<int>>& tiles,
                                      const std::string& text) {
    // Rows and characters are counted first, then every cell: a 2×3 tile map counts 2 + 6 = 8.
    std::uint64_t parts = SaturatingSum(tiles.size(), text.size());
    for (const std::vector<int>& row : tiles) {
        parts = SaturatingSum(parts, row.size());
    }
    return parts;
}

std::uint64_t ObjectBudget::PlacementParts(const Prefab& prefab, std::uint64_t handles) {
    std::uint64_t parts = SaturatingSum(1, handles);
    for (const ObjectVariant& member : prefab.objects) {
        parts = SaturatingSum(parts, MemberParts(member));
    }
    return parts;
}

std::uint64_t ObjectBudget::Parts(std::uint64_t copies, std::uint64_t partsEach,
                                  std::size_t positions, std::uint64_t modifierParts) {
    return SaturatingSum(SaturatingProduct(copies, partsEach),
                         SaturatingProduct(positions, modifierParts));
}

void ObjectBudget::Take(const char* signature, std::uint64_t objects, std::uint64_t parts) {
    // The per-description limit is checked before the totals change, so a description that is too
    // large on its own leaves them as they were.
    if (objects > kPerDescription) {
        TooMany(signature, "objects", objects, kPerDescription);
    }
    objects_ = SaturatingSum(objects_, objects);
    if (objects_ > kObjectsPerLoad) {
        TooMany(signature, "objects in the files loaded", objects_, kObjectsPerLoad);
    }
    used_ = SaturatingSum(used_, parts);
    if (used_ > kPartsPerLoad) {
        TooMany(signature, "objects and copied parts in the files loaded", used_, kPartsPerLoad);
    }
}

}  // namespace Movra::Scenes
