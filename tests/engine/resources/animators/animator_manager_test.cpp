/*
 * Exercises the animator store. LoadAssets reads the JSON files of each given folder in turn and
 * hands each one to parseJson. parseJson builds an animator from an "animator" object whose
 * controllers name animations in the fixture's catalogue. Files without that object add nothing,
 * and the first animator of a name is kept. A failing file is reported on std::cerr and its error
 * is rethrown, with the animators read before it still stored; the release order empties both the
 * store and the catalogue.
 */
#include "engine/resources/animators/animator_manager.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "support/load_failure_lines.hpp"
#include "support/stream_capture.hpp"
#include "support/thrown.hpp"
#include "tests/support/animation_fixture.hpp"

namespace {

using Movra::json;
using Movra::Animators::AnimatorManagerCore;
using Mode = Movra::Resources::AnimationPlaybackMode;
using TestSupport::ThrownMessage;

using TestSupport::kAnimatorsLoadFailed;

// The store is the process-wide singleton, reached through its core type so parseJson and the
// animators map can be used directly. Files go into an animators subfolder of the fixture's
// temporary directory.
class AnimatorManagerTest : public TestSupport::AnimationTest {
  protected:
    AnimatorManagerCore& store = Movra::Animators::AnimatorManager::Instance();

    // Returns the written file's path as a string, the form that parseJson and LoadAssets take.
    std::string Write(const std::string& name, const std::string& text) const {
        return dir.Write("animators/" + name, text).string();
    }
    std::string Folder() const { return (dir.Path() / "animators").string(); }
};

// Two files name hero, and the kept one is a.json's, with two controllers; its unknown extra key
// is ignored. A controllers object instead of an array gives an animator with no controllers.
// d.json and e.json have no animator object, so only hero and empty are stored. An unknown name
// fails inside std::map::at.
TEST_F(AnimatorManagerTest, ReadsEveryFileOfTheFoldersAndTheFirstNameWins) {
    Write("a.json", R"({"animator": {"name.id": "hero", "controllers": [
        {"name.id": "walk", "resource.ref.id": "walk"},
        {"name.id": "back", "resource.ref.id": "back", "extra": 1}]}})");
    Write("b.json", R"({"animator": {"name.id": "hero", "controllers": [
        {"name.id": "only", "resource.ref.id": "walk"}]}})");
    Write("c.json", R"({"animator": {"name.id": "empty", "controllers": {"walk": "walk"}}})");
    Write("d.json", R"({"something": "else"})");
    Write("e.json", R"([1, 2, 3])");
    Write("notes.txt", "not read");
    store.LoadAssets({Folder()});

    EXPECT_EQ(store.animators.size(), 2u);
    Movra::Animators::Animator hero = store.GetAnimator("hero");
    EXPECT_EQ(hero.Controllers().size(), 2u);
    hero.Switch("back", 0, Mode::Default);
    EXPECT_EQ(hero.CurrentName(), "back");
    Movra::Animators::Animator empty = store.GetAnimator("empty");
    EXPECT_THROW(empty.Switch("walk", 0, Mode::Default), std::invalid_argument);
    EXPECT_EQ(ThrownMessage<std::out_of_range>([&] { store.GetAnimator("nobody"); }), "map::at");
}

// Each broken file throws the error of its fault: a wrong type, a missing name.id or controllers,
// truncated text, a resource id the catalogue lacks, or a resource that is not an animation. A
// file that cannot be opened raises runtime_error naming the function and the path. None of these
// parses leaves an animator behind.
TEST_F(AnimatorManagerTest, BrokenFilesFailWithTheirErrors) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case typeErrors[] = {
        {"animator no object", R"({"animator": 3})"},
        {"name not a string", R"({"animator": {"name.id": 3, "controllers": []}})"},
        {"controller name not a string",
         R"({"animator": {"name.id": "x", "controllers": [{"name.id": 1, "resource.ref.id": "walk"}]}})"},
    };
    for (const Case& c : typeErrors) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(store.parseJson(Write("t.json", c.text)), json::type_error);
    }
    EXPECT_THROW(store.parseJson(Write("n.json", R"({"animator": {"controllers": []}})")),
                 json::out_of_range);
    EXPECT_THROW(store.parseJson(Write("c.json", R"({"animator": {"name.id": "x"}})")),
                 json::out_of_range);
    EXPECT_THROW(store.parseJson(Write("p.json", R"({"animator": )")), json::parse_error);
    EXPECT_THROW(store.parseJson(Write("u.json", R"({"animator": {"name.id": "x", "controllers":
        [{"name.id": "a", "resource.ref.id": "unknown"}]}})")),
                 std::invalid_argument);
    EXPECT_THROW(store.parseJson(Write("i.json", R"({"animator": {"name.id": "x", "controllers":
        [{"name.id": "a", "resource.ref.id": "still"}]}})")),
                 std::bad_cast);
    const std::string missing = (dir.Path() / "missing.json").string();
    EXPECT_EQ(ThrownMessage<std::runtime_error>([&] { store.parseJson(missing); }),
              "void Movra::Animators::AnimatorManagerCore::parseJson(const string&) ifstream "
              "failed for " +
                  missing);
    EXPECT_TRUE(store.animators.empty());
}

// a.json is stored first. b.json's controller has no name.id, so the load stops with its path and
// error printed ahead of the general failure line, and c.json is never stored.
TEST_F(AnimatorManagerTest, AFailureStopsLoadingAndKeepsWhatWasRead) {
    Write("a.json", R"({"animator": {"name.id": "first", "controllers": []}})");
    Write("b.json", R"({"animator": {"name.id": "broken", "controllers": [{}]}})");
    Write("c.json", R"({"animator": {"name.id": "third", "controllers": []}})");
    TestSupport::StreamCapture errors(std::cerr);
    EXPECT_THROW(store.LoadAssets({Folder()}), json::out_of_range);
    EXPECT_EQ(errors.Text(), Folder() +
                                 "/b.json: [json.exception.out_of_range.403] key 'name.id' not "
                                 "found\n" +
                                 kAnimatorsLoadFailed);
    EXPECT_NO_THROW(store.GetAnimator("first"));
    EXPECT_THROW(store.GetAnimator("third"), std::out_of_range);
}

// A folder that does not exist only prints a warning; there is no failure line and no exception.
TEST_F(AnimatorManagerTest, AMissingFolderOnlyWarns) {
    TestSupport::StreamCapture errors(std::cerr);
    store.LoadAssets({(dir.Path() / "none").string()});
    EXPECT_NE(errors.Text().find("' does not exist!"), std::string::npos);
    EXPECT_EQ(errors.Text().find("failed!"), std::string::npos);
}

// After RunAll both the animator store and the resource catalogue are empty.
TEST_F(AnimatorManagerTest, ReleaseEmptiesTheStoreBeforeTheCatalogue) {
    Write("a.json", R"({"animator": {"name.id": "hero", "controllers": [
        {"name.id": "walk", "resource.ref.id": "walk"}]}})");
    store.LoadAssets({Folder()});
    Movra::Platform::ReleaseOrder::RunAll();
    EXPECT_TRUE(store.animators.empty());
    EXPECT_TRUE(catalogue.resources.empty());
}

}  // namespace
