#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/screens/pause.hpp"
#include "game/screens/plan_preview.hpp"
#include "support/play_fixture.hpp"
#include "support/screen_start_hook.hpp"

namespace {

using Movra::Position;

// He starts in the air at (90, 64) and lands on the floor of row 9, feet on y 179; a wall
// stands at x 320 to 339 and a ground block over the lift at column 6 (row 5) catches him at
// the lift's top.
const std::vector<std::string> kBunker = {
    "################################", "#..............................#",
    "#..............................#", "#..............................#",
    "#...@..........................#", "#.....=........................#",
    "#..............................#", "#...............#..............#",
    "#...............#..............#", "======B=========================",
};

constexpr int kFloorY = 144000;

class ScriptedWalkTest : public TestSupport::PlayTest {
  protected:
    /// A game whose hero has landed.
    std::unique_ptr<Game> Landed() {
        Build(kBunker);
        auto game = Start();
        while (game->Frame() == Game::FrameResult::Continue &&
               !(game->stateMachine.state == PlayerState::Idle &&
                 game->resolvedMove == Position(0, 0))) {
        }
        return game;
    }

    /// Counts the screens of type S started from now on, queuing the batches for each.
    template <class S>
    TestSupport::ScreenStartHookScope Expect(int& started,
                                             std::vector<std::vector<SDL_Event>> batches) {
        return TestSupport::ScreenStartHookScope(
            [&started, batches](const Movra::Screens::ScreenBase& screen) {
                if (dynamic_cast<const S*>(&screen) != nullptr) {
                    ++started;
                    TestSupport::FeedBatches(Time(), batches);
                }
            });
    }
};

TEST_F(ScriptedWalkTest, HeLandsThenWalks960AFrame) {
    auto game = Landed();
    EXPECT_EQ(game->position, Position(90000, kFloorY));
    EXPECT_EQ(game->stateMachine.state, PlayerState::Idle);
    EXPECT_EQ(game->animator.player.CurrentName(), "idle.left");
    EXPECT_FALSE(std::get<bool>(game->stateMachine.variables.at(VariableName::OnLiftPlatform)));

    Press(*game, SDLK_RIGHT);
    Frames(*game, 60);
    EXPECT_EQ(game->position, Position(90000 + 57600, kFloorY));
    EXPECT_EQ(game->stateMachine.state, PlayerState::GoRight);
    Release(*game, SDLK_RIGHT);
    game->Frame();
    EXPECT_EQ(game->stateMachine.state, PlayerState::Idle);
    EXPECT_EQ(game->animator.player.CurrentName(), "idle.right");
}

TEST_F(ScriptedWalkTest, AJumpRisesAndFallsBackIn1200MsAndTheNextWaitsOutTheCooldown) {
    auto game = Landed();
    Press(*game, SDLK_UP);
    std::vector<int> heights;
    std::vector<PlayerState> states;
    for (int frame = 0; frame <= 100; ++frame) {
        game->Frame();
        heights.push_back((kFloorY - game->position.y) / 1000);
        states.push_back(game->stateMachine.state);
    }
    // The arc starts in the frame that sees Up; frame n is n * 16 ms into it.
    EXPECT_EQ(states[0], PlayerState::Jump);
    // Whole degrees and whole pixels: the top, 25 pixels at 600 ms, lies between two frames;
    // the frames around it, from 496 to 704 ms, show him 24 pixels up.
    EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), 24);
    EXPECT_EQ(heights[30], 23);
    for (int frame = 31; frame <= 44; ++frame) {
        EXPECT_EQ(heights[frame], 24) << "frame " << frame;
    }
    EXPECT_EQ(heights[45], 23);
    EXPECT_GT(heights[74], 0);
    EXPECT_EQ(heights[75], 0);
    EXPECT_EQ(states[76], PlayerState::Idle);
    // Up is still held: the next jump waits until 200 ms after the landing.
    for (int frame = 76; frame < 88; ++frame) {
        EXPECT_EQ(states[frame], PlayerState::Idle) << "frame " << frame;
    }
    EXPECT_EQ(states[88], PlayerState::Jump);
}

TEST_F(ScriptedWalkTest, AWallStopsHimAndHeStandsIdle) {
    auto game = Landed();
    Press(*game, SDLK_RIGHT);
    Frames(*game, 240);
    // His right side, x + 4, touches the wall's first column, 320.
    EXPECT_EQ(game->position, Position(315000, kFloorY));
    EXPECT_EQ(game->resolvedMove, Position(0, 0));
    EXPECT_EQ(game->stateMachine.state, PlayerState::Idle);
}

TEST_F(ScriptedWalkTest, TheLiftCarriesHim80PixelsUpIn100FramesAndGoesBack) {
    auto game = Landed();
    auto& lifts = game->scene.layers.at(game->scene.layerIndexes.at("background:lifts"));
    const Position platformStart = lifts.GetObjectPosition(0);
    game->position.x = 130000;  // x % 20 == 10, over the lift at 120 to 139
    game->Frame();
    ASSERT_TRUE(std::get<bool>(game->stateMachine.variables.at(VariableName::OnLiftPlatform)));

    const int bottom = game->position.y;
    Press(*game, SDLK_UP);
    game->Frame();
    EXPECT_EQ(game->stateMachine.state, PlayerState::OnLift);
    EXPECT_EQ(Movra::GlobalVariables::Instance().GetOrDefault("riding.lift", false),
              Movra::GlobalVariableValue(true));
    Release(*game, SDLK_UP);
    Frames(*game, 50);
    EXPECT_EQ(lifts.GetObjectPosition(0), Position(120, 180 - 40));
    Frames(*game, 50);
    EXPECT_EQ(game->position.y, bottom - 80000);
    EXPECT_EQ(lifts.GetObjectPosition(0), platformStart);
    EXPECT_EQ(Movra::GlobalVariables::Instance().GetOrDefault("riding.lift", true),
              Movra::GlobalVariableValue(false));
    game->Frame();
    EXPECT_EQ(game->stateMachine.state, PlayerState::Idle);
    EXPECT_EQ(game->position.y, bottom - 80000);
}

TEST_F(ScriptedWalkTest, EscapeThenExitLeavesTheGameWithTheClockStill) {
    auto game = Landed();
    int pauses = 0;
    const auto hook = Expect<Movra::Screens::Pause>(
        pauses, TestSupport::Taps({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}));
    Press(*game, SDLK_ESCAPE);
    const std::uint64_t before = SDL2::GameClockCore::Instance().GetTicks();
    const std::uint64_t sourceBefore = Time().GetTicks64();
    EXPECT_EQ(game->Frame(), Game::FrameResult::PauseExit);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(SDL2::GameClockCore::Instance().GetTicks(), before);
    EXPECT_GT(Time().GetTicks64(), sourceBefore);
}

TEST_F(ScriptedWalkTest, ShiftOpensThePlanWhileHeStandsStill) {
    auto game = Landed();
    int previews = 0;
    const auto hook = Expect<PlanPreview>(previews, TestSupport::Taps({SDLK_RETURN}));
    Press(*game, SDLK_LSHIFT);
    EXPECT_EQ(game->Frame(), Game::FrameResult::Continue);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(game->resolvedMove, Position(0, 0));
    // The preview's end reset the input: the held Shift does not open it again.
    Frames(*game, 5);
    EXPECT_EQ(previews, 1);
}

TEST_F(ScriptedWalkTest, TheWindowsCloseEndsTheGame) {
    auto game = Landed();
    TestSupport::PushQuit();
    game->ProcessEvents();
    EXPECT_EQ(game->Frame(), Game::FrameResult::Quit);
}

TEST_F(ScriptedWalkTest, APauseKeyHeldPastContinueDoesNotPauseAgain) {
    for (const SDL_Keycode key : {SDLK_p, SDLK_ESCAPE}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        auto game = Landed();
        int pauses = 0;
        const auto hook = Expect<Movra::Screens::Pause>(
            pauses, {{}, {}, {TestSupport::WindowKeyEvent(SDL_KEYDOWN, SDLK_RETURN)}});
        Press(*game, key);
        EXPECT_EQ(game->Frame(), Game::FrameResult::Continue);
        ASSERT_EQ(pauses, 1);
        // The key stays down: the keyboard repeats it while the game runs on.
        for (int frame = 0; frame < 10; ++frame) {
            TestSupport::PushEvent(TestSupport::KeyEvent(SDL_KEYDOWN, key, true));
            EXPECT_EQ(game->Frame(), Game::FrameResult::Continue);
        }
        EXPECT_EQ(pauses, 1);
    }
}

}  // namespace
