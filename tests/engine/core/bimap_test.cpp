/*
 * Tests qm::bimap with int keys and pointer values: lookups from either side, erasing that frees
 * both sides, and refused inserts whose exception names the duplicated side and leave the map
 * unchanged.
 */
#include "engine/core/bimap.hpp"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {
struct Token {};
}  // namespace

// Gives the pointer type the spelling that kSignature expects in the exception text.
template <>
struct qm::TypeName<const Token*> {
    static constexpr const char* value = "const {anonymous}::Token*";
};

namespace {

using TokenMap = qm::bimap<int, const Token*>;

const std::string kSignature =
    "void qm::bimap<T, V>::insert(T, V) [with T = int; V = const {anonymous}::Token*]";

// Copies the pairs into a std::map so comparisons do not depend on the bimap's iteration order.
std::map<int, const Token*> Pairs(const TokenMap& map) {
    return {map.begin(), map.end()};
}

// Returns the runtime_error message, or "(no exception)" so that a missing throw fails the
// comparison.
std::string InsertError(TokenMap& map, int key, const Token* value) {
    try {
        map.insert(key, value);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(BimapTest, FindsEachSideFromTheOtherAndErasesBoth) {
    Token a, b;
    TokenMap map;
    EXPECT_TRUE(map.empty());
    map.insert(3, &a);
    map.insert(7, &b);
    EXPECT_FALSE(map.empty());
    EXPECT_EQ(map.findByKey(3), &a);
    EXPECT_EQ(map.findByValue(&b), 7);
    EXPECT_EQ(map.findByKey(4), std::nullopt);
    EXPECT_EQ((Pairs(map)), (std::map<int, const Token*>{{3, &a}, {7, &b}}));

    EXPECT_TRUE(map.eraseByKey(3));
    EXPECT_FALSE(map.eraseByKey(3));
    EXPECT_EQ(map.findByValue(&a), std::nullopt);
    // The value is free again and may pair with another key.
    map.insert(5, &a);
    EXPECT_EQ(map.findByValue(&a), 5);

    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.findByValue(&b), std::nullopt);
}

TEST(BimapTest, RefusedInsertsNameTheSideAndChangeNothing) {
    Token a, b, c;
    struct Case {
        const char* name;
        int key;
        const Token* value;
        const char* text;
    };
    // With both sides taken, the key is the side reported: inserting (4, &a) names t.
    const Case cases[] = {
        {"present key", 3, &c, " t already exists in bimap"},
        {"present value", 9, &a, " v already exists in bimap"},
        {"both present", 4, &a, " t already exists in bimap"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TokenMap map;
        map.insert(3, &a);
        map.insert(4, &b);
        const auto before = Pairs(map);
        EXPECT_EQ(InsertError(map, test.key, test.value), kSignature + test.text);
        EXPECT_EQ(Pairs(map), before);
        // A refused key still maps to its old value and an absent key stays absent; &c never
        // becomes findable.
        EXPECT_EQ(map.findByKey(test.key), before.contains(test.key)
                                               ? std::optional<const Token*>(before.at(test.key))
                                               : std::nullopt);
        EXPECT_EQ(map.findByValue(&c), std::nullopt);
    }
}

}  // namespace
