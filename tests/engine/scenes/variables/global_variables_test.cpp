/*
 * Checks GlobalVariablesCore, which keeps GlobalVariableValue variants in a flat table, variables,
 * and in named groups of such tables, groups. The tests write the tables directly, then read back
 * through GetOrDefault, Find and GetGroupOrDefault, none of which may insert anything.
 * RemoveFromGroup must erase a whole group once its last name goes. Each test builds its own store
 * except the last, which uses the shared Instance and erases its probe so that store is left as it
 * was found.
 */
#include "engine/scenes/variables/global_variables.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Movra::GlobalVariablesCore;
using Movra::GlobalVariableValue;

TEST(GlobalVariablesTest, LookupsNeverCreateAVariable) {
    GlobalVariablesCore store;
    store.variables["rifle.status"] = 2;

    EXPECT_EQ(store.GetOrDefault("rifle.status", 0), GlobalVariableValue(2));
    EXPECT_EQ(store.GetOrDefault("riding.lift", true), GlobalVariableValue(true));
    EXPECT_EQ(store.Find("riding.lift"), nullptr);
    EXPECT_EQ(store.GetGroupOrDefault("hud", "riding.lift", 1.5f), GlobalVariableValue(1.5f));
    // One entry and no groups prove that none of the three misses above inserted a variable or a
    // group.
    EXPECT_EQ(store.variables.size(), 1u);
    EXPECT_TRUE(store.groups.empty());

    // Names are case-sensitive.
    EXPECT_EQ(store.Find("Rifle.Status"), nullptr);
    ASSERT_NE(store.Find("rifle.status"), nullptr);
    EXPECT_EQ(*store.Find("rifle.status"), GlobalVariableValue(2));
}

TEST(GlobalVariablesTest, AnAssignmentReplacesValueAndAlternative) {
    GlobalVariablesCore store;
    store.variables["riding.lift"] = true;
    store.variables["riding.lift"] = 1;
    const GlobalVariableValue* value = store.Find("riding.lift");
    ASSERT_NE(value, nullptr);
    // Index 0 is the alternative the int literal 1 selects, so the later int replaced the bool
    // rather than being converted into it.
    EXPECT_EQ(value->index(), 0u);
    // Equal contents in another alternative are another value.
    EXPECT_NE(*value, GlobalVariableValue(true));
    // Variant equality compares the alternative before the contents, so int 1 and float 1.0f are
    // unequal.
    EXPECT_NE(GlobalVariableValue(1), GlobalVariableValue(1.0f));
    EXPECT_EQ(GlobalVariableValue(std::string("on")).index(), 2u);
}

TEST(GlobalVariablesTest, AWholeTableAssignmentLeavesExactlyItsEntries) {
    GlobalVariablesCore store;
    store.variables["door.open"] = true;
    store.variables["rifle.status"] = 2;
    store.variables["label"] = std::string("old game");

    // Assigning a table replaces it instead of merging, so door.open and label are gone
    // afterwards.
    store.variables = {{"rifle.status", 1}, {"riding.lift", false}};

    const GlobalVariablesCore::Table expected = {{"rifle.status", 1}, {"riding.lift", false}};
    EXPECT_EQ(store.variables, expected);
}

TEST(GlobalVariablesTest, RemovingAGroupsLastNameRemovesTheGroup) {
    GlobalVariablesCore store;
    store.groups["lifts"] = {{"left", 1}, {"right", 2}};
    store.groups["doors"] = {{"east", true}};

    EXPECT_EQ(store.GetGroupOrDefault("lifts", "left", 0), GlobalVariableValue(1));
    EXPECT_EQ(store.GetGroupOrDefault("lifts", "middle", -1), GlobalVariableValue(-1));

    store.RemoveFromGroup("lifts", "left");
    ASSERT_EQ(store.groups.count("lifts"), 1u);
    EXPECT_EQ(store.GetGroupOrDefault("lifts", "left", -1), GlobalVariableValue(-1));

    // Missing names and groups change nothing.
    store.RemoveFromGroup("lifts", "middle");
    store.RemoveFromGroup("windows", "north");
    EXPECT_EQ(store.groups.size(), 2u);

    // Removing the second and last name erases the lifts group itself, while doors is untouched.
    store.RemoveFromGroup("lifts", "right");
    EXPECT_EQ(store.groups.count("lifts"), 0u);
    EXPECT_EQ(store.GetGroupOrDefault("lifts", "right", -1), GlobalVariableValue(-1));
    EXPECT_EQ(store.groups.count("doors"), 1u);
}

TEST(GlobalVariablesTest, InstanceIsOneStore) {
    Movra::GlobalVariablesCore& store = Movra::GlobalVariables::Instance();
    EXPECT_EQ(&store, &Movra::GlobalVariables::Instance());
    store.variables["probe"] = 3;
    EXPECT_EQ(Movra::GlobalVariables::Instance().GetOrDefault("probe", 0), GlobalVariableValue(3));
    store.variables.erase("probe");
}

}  // namespace
