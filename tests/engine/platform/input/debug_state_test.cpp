/*
 * Tests DebugState, which registers with its InputManager for as long as it exists. After
 * kGodModeArmingCount releases of kGodModeKey, later releases toggle godMode and print "God Mode:
 * " with the new value, but only while the global debugMode flag is set. Key presses, other keys
 * and releases outside debug mode do not toggle. Releases outside debug mode still count toward
 * arming.
 */
#include "engine/platform/input/debug_state.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/global_context.hpp"
#include "engine/platform/input/keyboard_state.hpp"
#include "support/sdl_events.hpp"

namespace {

using Movra::Input::DebugState;
using Movra::Input::InputManager;
using TestSupport::KeyEvent;

/// A screen that only owns the input manager.
class NullHandler final : public Movra::Input::EventHandlerInterface {
  public:
    void HandleEvent(const SDL_Event&, bool) override {}
};

class DebugStateTest : public ::testing::Test {
  protected:
    // debugMode lives in a shared singleton, so it is cleared after each test to keep it from
    // leaking into the next.
    void TearDown() override { Movra::GlobalContext::Instance().debugMode = false; }

    void Release(SDL_Keycode key) { debug.HandleEvent(KeyEvent(SDL_KEYUP, key), true); }

    NullHandler screen;
    InputManager manager{&screen};
    // Members are built in declaration order, so the manager exists before debug registers with
    // it.
    DebugState debug{manager};
};

TEST_F(DebugStateTest, RegistersWithItsManagerForItsLifetime) {
    // A second registration throws, which shows that the constructor already registered debug.
    EXPECT_THROW(manager.RegisterInputHandler(&debug), std::runtime_error);
    NullHandler other;
    InputManager second{&other};
    { DebugState temporary{second}; }
    // Once the temporary has been destroyed, second accepts debug without throwing.
    EXPECT_NO_THROW(second.RegisterInputHandler(&debug));
    // Removed before second goes out of scope, since debug outlives it.
    second.UnRegisterInputHandler(&debug);
}

TEST_F(DebugStateTest, KeyIsIgnoredUntilArmedAndThenWorksOnlyInDebugMode) {
    Movra::GlobalContext::Instance().debugMode = true;
    testing::internal::CaptureStdout();
    // These first releases only arm the key: no toggle and no output, even in debug mode.
    for (int release = 0; release < Movra::Input::kGodModeArmingCount; ++release) {
        Release(Movra::Input::kGodModeKey);
        EXPECT_FALSE(debug.godMode);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    testing::internal::CaptureStdout();
    Release(Movra::Input::kGodModeKey);
    EXPECT_TRUE(debug.godMode);
    Release(Movra::Input::kGodModeKey);
    EXPECT_FALSE(debug.godMode);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "God Mode: 1\nGod Mode: 0\n");

    Movra::GlobalContext::Instance().debugMode = false;
    testing::internal::CaptureStdout();
    Release(Movra::Input::kGodModeKey);
    EXPECT_FALSE(debug.godMode);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(DebugStateTest, ArmingCountsReleasesOutsideDebugModeButNothingElse) {
    for (int release = 0; release < Movra::Input::kGodModeArmingCount; ++release) {
        // Key presses and F12 releases are sent between god-key releases, and only the releases of
        // the god key are expected to count.
        debug.HandleEvent(KeyEvent(SDL_KEYDOWN, Movra::Input::kGodModeKey), true);
        Release(SDLK_F12);
        Release(Movra::Input::kGodModeKey);
    }
    EXPECT_EQ(debug.armingCountdown, 0);
    Movra::GlobalContext::Instance().debugMode = true;
    testing::internal::CaptureStdout();
    // Armed outside debug mode, the key toggles on its very first release once debug mode is on.
    Release(Movra::Input::kGodModeKey);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "God Mode: 1\n");
    EXPECT_TRUE(debug.godMode);
}

TEST(GodModeKeyTest, IsNotATrackedKey) {
    // IndexOf gives -1 for a key that KeyboardState does not track.
    EXPECT_EQ(Movra::Input::KeyboardState::IndexOf(Movra::Input::kGodModeKey), -1);
}

}  // namespace
