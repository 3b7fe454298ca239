#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/screens/pause.hpp"
#include "game/screens/game_finished.hpp"
#include "game/screens/game_over.hpp"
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

// The whole walk: he lands on the joystick at x 90, walks left to the wall (x 25), then right
// past a key (x 220) to the door after it (x 240), on to a plan part (x 310), meat (x 370), the
// lift at x 450 up to a robot on the block above it, and down off the block's right side to a
// left sensor at x 540.
const std::vector<std::string> kWalk = {
    "########################################", "#......................................#",
    "#......................................#", "#......................................#",
    "#...@.................R................#", "#.....................=................#",
    "#......................................#", "#......................................#",
    "#...J......KD..P..M........<...........#", "======================B=================",
};

constexpr int kFloorY = 144000;

class ScriptedWalkTest : public TestSupport::PlayTest {
  protected:
    /// A game of map whose hero has landed.
    std::unique_ptr<Game> Landed(const std::vector<std::string>& map = kBunker) {
        Build(map);
        auto game = Start();
        Settle(*game);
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

    /// Walks along the floor until his x passes pixel x, and stands.
    static void WalkTo(Game& game, int x) {
        const SDL_Keycode key = x * 1000 > game.position.x ? SDLK_RIGHT : SDLK_LEFT;
        const bool right = key == SDLK_RIGHT;
        Press(game, key);
        for (int frame = 0;
             frame < 600 && (right ? game.position.x < x * 1000 : game.position.x > x * 1000);
             ++frame) {
            ASSERT_EQ(game.Frame(), Game::FrameResult::Continue);
        }
        Release(game, key);
        game.Frame();
        ASSERT_EQ(game.position.x / 1000, x);
    }

    /// A press of the action button, acted on in the next frame.
    static Game::FrameResult Act(Game& game) {
        Press(game, SDLK_LCTRL);
        const Game::FrameResult result = game.Frame();
        Release(game, SDLK_LCTRL);
        return result;
    }

    static Movra::Scenes::Layer& LayerOf(Game& game, const std::string& name) {
        return game.scene.layers.at(game.scene.layerIndexes.at(name));
    }

    static std::size_t Items(Game& game) {
        return LayerOf(game, "background:items").objects.size();
    }

    static bool OnLift(const Game& game) {
        return std::get<bool>(game.stateMachine.variables.at(VariableName::OnLiftPlatform));
    }

    static std::uint64_t GameTime() { return SDL2::GameClockCore::Instance().GetTicks(); }

    // The steps of the walk, each from where the one before left him.

    /// 1: landed from his start, facing neither way.
    static void LandedAt90(const Game& game) {
        EXPECT_EQ(game.position, Position(90000, kFloorY));
        EXPECT_EQ(game.stateMachine.state, PlayerState::Idle);
        EXPECT_EQ(game.animator.player.CurrentName(), "idle.left");
        EXPECT_FALSE(OnLift(game));
    }

    /// 2: Right held for 60 frames walks 960 thousandths a frame; released, he stands.
    static void WalkRight60Frames(Game& game) {
        const Position start = game.position;
        Press(game, SDLK_RIGHT);
        Frames(game, 60);
        EXPECT_EQ(game.position, Position(start.x + 57600, kFloorY));
        EXPECT_EQ(game.stateMachine.state, PlayerState::GoRight);
        Release(game, SDLK_RIGHT);
        game.Frame();
        EXPECT_EQ(game.stateMachine.state, PlayerState::Idle);
        EXPECT_EQ(game.animator.player.CurrentName(), "idle.right");
    }

    /// 3: Up jumps 24 whole pixels high and lands 1200 ms later; held, the next jump waits out
    /// the 200 ms after the landing.
    static void JumpUp(Game& game) {
        Press(game, SDLK_UP);
        std::vector<int> heights;
        std::vector<PlayerState> states;
        for (int frame = 0; frame <= 100; ++frame) {
            game.Frame();
            heights.push_back((kFloorY - game.position.y) / 1000);
            states.push_back(game.stateMachine.state);
        }
        Release(game, SDLK_UP);
        // The arc starts in the frame that sees Up; frame n is n * 16 ms into it.
        EXPECT_EQ(states[0], PlayerState::Jump);
        // Whole degrees and whole pixels: the top, 25 pixels at 600 ms, lies between two
        // frames; the frames around it, from 496 to 704 ms, show him 24 pixels up.
        EXPECT_EQ(*std::max_element(heights.begin(), heights.end()), 24);
        EXPECT_EQ(heights[30], 23);
        for (int frame = 31; frame <= 44; ++frame) {
            EXPECT_EQ(heights[frame], 24) << "frame " << frame;
        }
        EXPECT_EQ(heights[45], 23);
        EXPECT_GT(heights[74], 0);
        EXPECT_EQ(heights[75], 0);
        EXPECT_EQ(states[76], PlayerState::Idle);
        for (int frame = 76; frame < 88; ++frame) {
            EXPECT_EQ(states[frame], PlayerState::Idle) << "frame " << frame;
        }
        EXPECT_EQ(states[88], PlayerState::Jump);
        Settle(game);
    }

    /// 4: walking into a wall with key held stops him at stopX (thousandths), standing.
    static void IntoTheWall(Game& game, SDL_Keycode key, int stopX) {
        Press(game, key);
        Frames(game, 240);
        EXPECT_EQ(game.position, Position(stopX, kFloorY));
        EXPECT_EQ(game.resolvedMove, Position(0, 0));
        EXPECT_EQ(game.stateMachine.state, PlayerState::Idle);
        Release(game, key);
        game.Frame();
    }

    /// 5: walking right, a locked door stops him; the key before it, taken, opens it.
    static void KeyThenDoor(Game& game) {
        const std::size_t items = Items(game);
        Press(game, SDLK_RIGHT);
        Frames(game, 240);
        Release(game, SDLK_RIGHT);
        game.Frame();
        EXPECT_EQ(game.position.x, 235000) << "the door stops him";
        EXPECT_EQ(Items(game), items);

        Act(game);
        EXPECT_EQ(game.status.keys, 1);
        EXPECT_EQ(Items(game), items - 1);
        EXPECT_TRUE(game.sounds.keyCollecting.IsPlaying());

        Press(game, SDLK_RIGHT);
        for (int frame = 0; frame < 5 && game.status.keys > 0; ++frame) {
            game.Frame();
            for (auto& r : game.scene.GetBackgroundsColliders(
                     Movra::Rectangle(Position(225, 140), Movra::Size(30, 45)), std::nullopt))
                std::cerr << "REC " << r.placed.collider.GetName() << " " << r.placed.position.x
                          << "," << r.placed.position.y << "\n";
            {
                auto m = game.ResolveMove(game.position, Position(960, 1920));
                std::cerr << "RM " << m.x << "," << m.y << " keys " << game.status.keys << "\n";
                auto m2 = game.ResolveMove(game.position, Position(960, 0));
                std::cerr << "RM2 " << m2.x << "," << m2.y << "\n";
                auto m3 = game.ResolveMove(game.position, Position(-960, 1920));
                std::cerr << "RM3 " << m3.x << "," << m3.y << "\n";
            }
            std::cerr << "DBG " << game.position.x << " " << int(game.stateMachine.state) << " "
                      << game.resolvedMove.x << "," << game.desiredMove.x << "\n";
        }
        Release(game, SDLK_RIGHT);
        EXPECT_EQ(game.status.keys, 0);
        EXPECT_EQ(Items(game), items - 2);
        EXPECT_TRUE(game.sounds.doorOpening.IsPlaying());
        game.Frame();
    }

    /// 6: the action button on a plan part shows the plan, Return closes it, and the game's
    /// clock stood still meanwhile.
    void PlanPart(Game& game) {
        int previews = 0;
        // The player looks at the plan for five seconds.
        const TestSupport::ScreenStartHookScope hook(
            [&previews](const Movra::Screens::ScreenBase& screen) {
                if (dynamic_cast<const PlanPreview*>(&screen) != nullptr) {
                    ++previews;
                    Time().Advance(5000);
                    TestSupport::FeedBatches(Time(), TestSupport::Taps({SDLK_RETURN}));
                }
            });
        const std::size_t items = Items(game);
        const std::uint64_t before = GameTime();
        const std::uint64_t sourceBefore = Time().GetTicks64();
        EXPECT_EQ(Act(game), Game::FrameResult::Continue);
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(game.status.planPartsCount, 1);
        EXPECT_EQ(Items(game), items - 1);
        // Only the frame's own 16 ms passed on the game's clock.
        EXPECT_EQ(GameTime(), before + 16);
        EXPECT_GE(Time().GetTicks64(), sourceBefore + 5000 + 16);
    }

    /// 7: meat when fed makes him vomit; for 1000 ms Right moves nothing, then he stands and
    /// walks again.
    static void Overeat(Game& game) {
        game.status.food = 99;
        Act(game);
        ASSERT_EQ(game.stateMachine.state, PlayerState::Vomit);
        const Position at = game.position;
        const std::uint64_t ate = GameTime();
        Press(game, SDLK_RIGHT);
        while (GameTime() + 16 <= ate + 1000) {
            game.Frame();
            ASSERT_EQ(game.stateMachine.state, PlayerState::Vomit);
            ASSERT_EQ(game.position, at);
        }
        Release(game, SDLK_RIGHT);
        game.Frame();
        EXPECT_EQ(game.stateMachine.state, PlayerState::Idle);
        Press(game, SDLK_RIGHT);
        game.Frame();
        EXPECT_EQ(game.stateMachine.state, PlayerState::GoRight);
        Release(game, SDLK_RIGHT);
        game.Frame();
    }

    /// 8: Up on the lift he stands on (x % 20 == 10) carries him 80 pixels up in 1600 ms; the
    /// platform goes back to its place.
    static void RideUp(Game& game) {
        auto& lifts = LayerOf(game, "background:lifts");
        const Position platformStart = lifts.GetObjectPosition(0);
        ASSERT_TRUE(OnLift(game));
        const int bottom = game.position.y;
        Press(game, SDLK_UP);
        game.Frame();
        EXPECT_EQ(game.stateMachine.state, PlayerState::OnLift);
        EXPECT_EQ(Movra::GlobalVariables::Instance().GetOrDefault("riding.lift", false),
                  Movra::GlobalVariableValue(true));
        Release(game, SDLK_UP);
        Frames(game, 50);
        EXPECT_EQ(lifts.GetObjectPosition(0), Position(platformStart.x, platformStart.y - 40));
        Frames(game, 50);
        EXPECT_EQ(game.position.y, bottom - 80000);
        EXPECT_EQ(lifts.GetObjectPosition(0), platformStart);
        EXPECT_EQ(Movra::GlobalVariables::Instance().GetOrDefault("riding.lift", true),
                  Movra::GlobalVariableValue(false));
        game.Frame();
        EXPECT_EQ(game.stateMachine.state, PlayerState::Idle);
        EXPECT_EQ(game.position.y, bottom - 80000);
    }

    /// A robot he stands on, 1950 ms after the last drain, takes 19 food and 13 drink at once.
    static void RobotDrain(Game& game) {
        game.status.foodTimestamp = GameTime() - 1950;
        game.status.drinkTimestamp = GameTime() - 1950;
        const int food = game.status.food;
        const int drink = game.status.drink;
        game.Frame();
        EXPECT_EQ(game.status.food, food - 19);
        EXPECT_EQ(game.status.drink, drink - 13);
    }

    /// 9: walking right into a left sensor: the rifle, the hit and the push; he dies in the
    /// 63rd frame after his first dying one, and the game-over screen ends the game.
    void Shot(Game& game) {
        int overs = 0;
        const auto hook = Expect<Screens::GameOver>(overs, TestSupport::Taps({SDLK_SPACE}));
        Press(game, SDLK_RIGHT);
        for (int frame = 0; frame < 300 && game.stateMachine.state != PlayerState::HitLeft;
             ++frame) {
            ASSERT_EQ(game.Frame(), Game::FrameResult::Continue);
        }
        Release(game, SDLK_RIGHT);
        ASSERT_EQ(game.stateMachine.state, PlayerState::HitLeft);
        EXPECT_EQ(game.status.rifleStatus, RifleStatus::Fired);
        EXPECT_TRUE(game.knockBack.active);
        EXPECT_EQ(game.knockBack.direction, 1);
        EXPECT_EQ(game.status.dyingTimestamp, 0U);

        const std::uint64_t nextFrame = GameTime();
        ASSERT_EQ(game.Frame(), Game::FrameResult::Continue);
        EXPECT_EQ(game.status.dyingTimestamp, nextFrame);
        for (int frame = 1; frame < 63; ++frame) {
            ASSERT_EQ(game.Frame(), Game::FrameResult::Continue) << "frame " << frame;
            ASSERT_GT(game.status.food, 0);
        }
        EXPECT_EQ(overs, 0);
        EXPECT_EQ(game.Frame(), Game::FrameResult::Lost);
        EXPECT_EQ(game.status.food, 0);
        EXPECT_EQ(game.status.drink, 0);
        EXPECT_EQ(overs, 1);
    }

    /// 10: with every part, the action button on the joystick ends the game won.
    void Finish(Game& game) {
        int finished = 0;
        const auto hook = Expect<Screens::GameFinished>(finished, TestSupport::Taps({SDLK_SPACE}));
        game.status.planPartsCount = 9;
        game.status.textPartsCount = 12;
        EXPECT_EQ(Act(game), Game::FrameResult::Won);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(game.status.finished);
    }

    /// 11: Escape pauses; Down, Down, Return leaves the game, the game's clock standing still.
    void PauseAndLeave(Game& game) {
        int pauses = 0;
        const auto hook = Expect<Movra::Screens::Pause>(
            pauses, TestSupport::Taps({SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}));
        Press(game, SDLK_ESCAPE);
        const std::uint64_t before = GameTime();
        const std::uint64_t sourceBefore = Time().GetTicks64();
        EXPECT_EQ(game.Frame(), Game::FrameResult::PauseExit);
        EXPECT_EQ(pauses, 1);
        EXPECT_EQ(GameTime(), before);
        EXPECT_GT(Time().GetTicks64(), sourceBefore);
    }

    /// 12: the window's close ends the game.
    static void CloseTheWindow(Game& game) {
        TestSupport::PushQuit();
        game.ProcessEvents();
        EXPECT_EQ(game.Frame(), Game::FrameResult::Quit);
    }

    /// A new game of the same tree, landed, with every object of the scene in place.
    std::unique_ptr<Game> NewGame(const std::vector<std::size_t>& layerSizes) {
        auto game = Start();
        Settle(*game);
        EXPECT_EQ(TestSupport::PlaySnapshot::Of(*game).layerSizes, layerSizes);
        return game;
    }

    /// Puts the hero at pixel x on the floor, standing.
    static void StandAt(Game& game, int x) {
        game.position.x = x * 1000;
        Settle(game);
    }
};

TEST_F(ScriptedWalkTest, HeLandsThenWalks960AFrame) {
    auto game = Landed();
    LandedAt90(*game);
    WalkRight60Frames(*game);
}

TEST_F(ScriptedWalkTest, AJumpRisesAndFallsBackIn1200MsAndTheNextWaitsOutTheCooldown) {
    auto game = Landed();
    JumpUp(*game);
}

TEST_F(ScriptedWalkTest, AWallStopsHimAndHeStandsIdle) {
    auto game = Landed();
    // His right side, x + 4, touches the wall's first column, 320.
    IntoTheWall(*game, SDLK_RIGHT, 315000);
}

TEST_F(ScriptedWalkTest, TheKeyOpensTheDoorThatStoppedHim) {
    auto game = Landed(kWalk);
    StandAt(*game, 150);
    KeyThenDoor(*game);
}

TEST_F(ScriptedWalkTest, APlanPartShowsThePlanWithTheClockStill) {
    auto game = Landed(kWalk);
    StandAt(*game, 310);
    PlanPart(*game);
}

TEST_F(ScriptedWalkTest, MeatWhenFedFreezesHimFor1000Ms) {
    auto game = Landed(kWalk);
    StandAt(*game, 370);
    Overeat(*game);
}

TEST_F(ScriptedWalkTest, TheLiftCarriesHim80PixelsUpIn100FramesAndGoesBack) {
    auto game = Landed();
    StandAt(*game, 130);  // x % 20 == 10, over the lift at 120 to 139
    RideUp(*game);
}

TEST_F(ScriptedWalkTest, ASensorsShotKillsHimAfterTheDyingCountdown) {
    auto game = Landed(kWalk);
    StandAt(*game, 500);
    Shot(*game);
}

TEST_F(ScriptedWalkTest, TheJoystickWithEveryPartWinsTheGame) {
    auto game = Landed(kWalk);
    Finish(*game);
}

TEST_F(ScriptedWalkTest, EscapeThenExitLeavesTheGameWithTheClockStill) {
    auto game = Landed();
    PauseAndLeave(*game);
}

TEST_F(ScriptedWalkTest, TheWindowsCloseEndsTheGame) {
    auto game = Landed();
    CloseTheWindow(*game);
}

TEST_F(ScriptedWalkTest, AllTwelveStepsInOneRunAndEachNewGameHasItsObjectsBack) {
    Build(kWalk);
    auto game = Start();
    const std::vector<std::size_t> layerSizes = TestSupport::PlaySnapshot::Of(*game).layerSizes;
    Settle(*game);
    LandedAt90(*game);
    WalkRight60Frames(*game);
    JumpUp(*game);
    IntoTheWall(*game, SDLK_LEFT, 25000);
    KeyThenDoor(*game);
    WalkTo(*game, 310);
    PlanPart(*game);
    WalkTo(*game, 370);
    Overeat(*game);
    WalkTo(*game, 450);
    RideUp(*game);
    RobotDrain(*game);
    Shot(*game);
    ASSERT_NE(TestSupport::PlaySnapshot::Of(*game).layerSizes, layerSizes);

    game = NewGame(layerSizes);
    Finish(*game);
    game = NewGame(layerSizes);
    PauseAndLeave(*game);
    game = NewGame(layerSizes);
    CloseTheWindow(*game);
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
