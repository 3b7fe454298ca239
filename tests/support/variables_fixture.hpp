#pragma once

#include "engine/scenes/variables/global_variables.hpp"
#include "tests/support/scene_fixture.hpp"

namespace TestSupport {

/// The scene objects' resources, with the store holding the game's two variables as a game
/// begins ("rifle.status" int 1, "riding.lift" false); the store is emptied afterwards.
class SceneVariablesTest : public SceneObjectsTest {
  protected:
    void SetUp() override {
        SceneObjectsTest::SetUp();
        Store().variables = {{"rifle.status", 1}, {"riding.lift", false}};
    }
    void TearDown() override {
        Store().variables.clear();
        SceneObjectsTest::TearDown();
    }

    static Movra::GlobalVariablesCore& Store() { return Movra::GlobalVariables::Instance(); }
};

}  // namespace TestSupport
