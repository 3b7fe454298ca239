/*
 * Checks that a SoundPauseScope pauses every playing mixer channel while it lives, and that the
 * channels play on once it leaves scope.
 */
#include "engine/screens/sound_pause_scope.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "support/screen_fixture.hpp"

namespace {

using SoundPauseScopeTest = TestSupport::ScreenTest;

TEST_F(SoundPauseScopeTest, PausesWhatPlaysForItsLifetime) {
    Named("click.sound").sound().Play();
    ASSERT_EQ(Mix_Playing(-1), 1);
    {
        Movra::Screens::SoundPauseScope pause;
        EXPECT_EQ(Mix_Paused(-1), 1);
    }
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    Mix_HaltChannel(-1);
}

}  // namespace
