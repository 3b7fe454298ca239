/*
 * Checks the object budget of a scene load. The static Parts gives the part count a placement
 * needs and saturates at the largest 64-bit value instead of wrapping. Take adds to running totals
 * of objects and parts, checked against a per-description limit and the per-load limits, and
 * throws a message naming the file and the count past the limit. Reset brings both totals back to
 * zero, and HeldParts counts what matrix and text data hold.
 */
#include "engine/scenes/loading/object_budget.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "support/thrown.hpp"

namespace {

using Movra::Scenes::ObjectBudget;

// The saturated value that any overflowing sum or product is expected to stop at.
constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

TEST(ObjectBudgetTest, SumsThatWouldWrapStayAtTheLargestCount) {
    struct Case {
        const char* name;
        std::uint64_t copies, each;
        std::size_t positions;
        std::uint64_t modifierParts, parts;
    };
    // Every case fits copies × each plus positions × modifierParts, for example 1000 × 3 + 2 × 5 =
    // 3010; the fourth lands exactly on the largest value without passing it.
    const Case cases[] = {
        {"a product that saturates, then one more", kLargest, 2, 1, 1, kLargest},
        {"two halves of 2^64", kHalf, 1, 1, kHalf, kLargest},
        {"modifiers past the rest of 2^64", 1, 1, 1, kLargest, kLargest},
        {"just below 2^64", kHalf - 1, 1, 1, kHalf, kLargest},
        {"a sum that fits", 1000, 3, 2, 5, 3010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ObjectBudget::Parts(c.copies, c.each, c.positions, c.modifierParts), c.parts);
    }
}

TEST(ObjectBudgetTest, TheLoadsCountSaturatesInsteadOfWrappingPastTheLimit) {
    const std::string tooMany = "f too many objects and copied parts in the files loaded (";
    struct Case {
        const char* name;
        std::uint64_t first, second;
        std::string counted;
    };
    // With 5 taken, adding the largest value would wrap to 4. A first take of a half is already
    // over the limit and throws, yet the second message shows that it was still counted.
    const Case cases[] = {
        {"a count that would wrap to 4", 5, kLargest, "18446744073709551615"},
        {"two halves of 2^64", kHalf, kHalf, "18446744073709551615"},
        {"one past the limit", ObjectBudget::kPartsPerLoad, 1, "1000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectBudget budget;
        if (c.first <= ObjectBudget::kPartsPerLoad) {
            budget.Take("f", 1, c.first);
        } else {
            EXPECT_THROW(budget.Take("f", 1, c.first), std::runtime_error);
        }
        // The first take has left the running parts total where the case needs it; the second
        // take's message must show the saturated or exact total.
        EXPECT_EQ(
            TestSupport::ThrownMessage<std::runtime_error>([&] { budget.Take("f", 1, c.second); }),
            tooMany + c.counted + "), required <= 1000000");
    }
}

TEST(ObjectBudgetTest, ObjectsAreCountedOverTheLoadAsWellAsPerDescription) {
    ObjectBudget budget;
    budget.Take("f", 100000, 1);
    budget.Take("f", 100000, 1);
    budget.Take("f", 50000, 1);
    // 100000 + 100000 + 50000 reaches the per-load objects limit exactly, and a take that only
    // reaches the limit still succeeds.
    EXPECT_EQ(budget.Objects(), ObjectBudget::kObjectsPerLoad);
    EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>([&] { budget.Take("f", 1, 1); }),
              "f too many objects in the files loaded (250001), required <= 250000");
    // A single take above the per-description limit gets that limit's message, even though the
    // load's total is already past its own limit.
    EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>([&] { budget.Take("f", 100001, 0); }),
              "f too many objects (100001), required <= 100000");
    budget.Reset();
    EXPECT_EQ(budget.Objects(), 0u);
    EXPECT_EQ(budget.Used(), 0u);
    EXPECT_NO_THROW(budget.Take("f", 100000, 1));
}

TEST(ObjectBudgetTest, HeldPartsOfRowsAndCellsAndCharacters) {
    // Three rows, four cells over all rows and four characters: 3 + 4 + 4 = 11.
    EXPECT_EQ(ObjectBudget::HeldParts({{1, 2, 3}, {}, {4}}, "abcd"), 3u + 4u + 4u);
    EXPECT_EQ(ObjectBudget::HeldParts({}, ""), 0u);
}

}  // namespace
