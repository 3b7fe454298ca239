#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_fixture.hpp"

namespace {

using Movra::Position;

// The hero starts in the air over the floor of row 9 and lands with his feet on y 179.
const std::vector<std::string> kRoom = {
    "################################", "#..............................#",
    "#..............................#", "#..............................#",
    "#...@..........................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#..............................#", "================================",
};

/// A room whose floor has the lift platform lift at column 6, with the hero standing on it.
std::vector<std::string> LiftRoom(char lift) {
    std::vector<std::string> map = kRoom;
    map[4][4] = '.';
    map[8][6] = '@';
    map[9][6] = lift;
    return map;
}

class FrameTest : public TestSupport::PlayTest {
  protected:
    /// Plays frames until the hero stands still on the floor.
    static void Land(Game& game) {
        int frames = 0;
        do {
            ASSERT_EQ(game.Frame(), Game::FrameResult::Continue);
        } while (++frames < 200 && !(game.stateMachine.state == PlayerState::Idle &&
                                     game.resolvedMove == Position(0, 0)));
        ASSERT_EQ(game.stateMachine.state, PlayerState::Idle);
    }
};

TEST_F(FrameTest, AFallTakes1920AFrameAndTheFirstFrameMoreForThePauseBeforeIt) {
    Build(kRoom);
    auto game = Start();
    const int startY = game->position.y;
    game->Frame();
    // 100 ms of falling at 120 pixels a second.
    EXPECT_EQ(game->position.y - startY, 12000);
    EXPECT_EQ(game->stateMachine.state, PlayerState::Fall);
    for (int i = 0; i < 3; ++i) {
        const int before = game->position.y;
        game->Frame();
        EXPECT_EQ(game->position.y - before, 1920);
        EXPECT_EQ(game->frameTimer.deltaSeconds, 0.016F);
    }
}

TEST_F(FrameTest, AStraightFallPassesThroughIdleInTheInputStepAndFallsOn) {
    Build(kRoom);
    auto game = Start();
    game->Frame();
    ASSERT_EQ(game->stateMachine.state, PlayerState::Fall);
    const Position before = game->position;
    game->Frame();
    // NoMovement made him Idle, the fall's MoveDown made him Fall again.
    EXPECT_EQ(game->stateMachine.state, PlayerState::Fall);
    EXPECT_EQ(game->position, Position(before.x, before.y + 1920));

    // In the Idle of the input step a held Up may start a jump: the proof that NoMovement
    // fired before the move.
    Press(*game, SDLK_UP);
    game->Frame();
    EXPECT_EQ(game->stateMachine.state, PlayerState::Jump);
}

TEST_F(FrameTest, RightHeldInIdleWalksInTheSameFrame) {
    Build(kRoom);
    auto game = Start();
    Land(*game);
    const Position before = game->position;
    Press(*game, SDLK_RIGHT);
    game->Frame();
    EXPECT_EQ(game->stateMachine.state, PlayerState::GoRight);
    EXPECT_EQ(game->position, Position(before.x + 960, before.y));
    EXPECT_EQ(game->animator.player.CurrentName(), "go.right");
}

TEST_F(FrameTest, NoSteeringInTheAir) {
    Build(kRoom);
    auto game = Start();
    game->Frame();
    game->stateMachine.state = PlayerState::FallLeft;
    const Position before = game->position;
    Press(*game, SDLK_RIGHT);
    game->Frame();
    EXPECT_EQ(game->stateMachine.state, PlayerState::FallLeft);
    EXPECT_EQ(game->position, Position(before.x, before.y + 1920));
}

TEST_F(FrameTest, UpOnALiftStartsARideAndNoJump) {
    Build(LiftRoom('B'));
    auto game = Start();
    Land(*game);
    ASSERT_TRUE(std::get<bool>(game->stateMachine.variables.at(VariableName::OnLiftPlatform)));
    Press(*game, SDLK_UP);
    game->Frame();
    EXPECT_EQ(game->stateMachine.state, PlayerState::OnLift);
    EXPECT_TRUE(game->liftRide.riding);
    EXPECT_FALSE(game->jumpArc->active);
}

TEST_F(FrameTest, UpOnADownwardLiftJumps) {
    Build(LiftRoom('V'));
    auto game = Start();
    Land(*game);
    ASSERT_TRUE(std::get<bool>(game->stateMachine.variables.at(VariableName::OnLiftPlatform)));
    Press(*game, SDLK_UP);
    game->Frame();
    EXPECT_EQ(game->stateMachine.state, PlayerState::Jump);
    EXPECT_TRUE(game->jumpArc->active);
    EXPECT_FALSE(game->liftRide.riding);

    // Down on the same platform rides it.
    auto again = Start();
    Land(*again);
    Press(*again, SDLK_DOWN);
    again->Frame();
    EXPECT_EQ(again->stateMachine.state, PlayerState::OnLift);
    EXPECT_TRUE(again->liftRide.riding);
}

TEST_F(FrameTest, AnArcStoppedFromAboveRunsOnAndOnlyALandingEndsIt) {
    std::vector<std::string> map = kRoom;
    map[4][4] = '.';
    map[8][4] = '@';
    map[6][4] = '#';  // 8 pixels above his head
    Build(map);
    auto game = Start();
    Land(*game);
    const int ground = game->position.y;
    Press(*game, SDLK_UP);
    for (int frame = 0; frame < 30; ++frame) {
        game->Frame();
        Release(*game, SDLK_UP);
        ASSERT_TRUE(game->jumpArc->active) << "frame " << frame;
        EXPECT_EQ(game->stateMachine.state, PlayerState::Jump);
    }
    EXPECT_EQ(game->position.y, ground - 8000);
    // Coming down, the arc lands him on the floor before its end and stops there.
    int frames = 0;
    while (game->jumpArc->active && frames < 100) {
        game->Frame();
        ++frames;
    }
    EXPECT_EQ(game->position.y, ground);
    EXPECT_LT(30 + frames, 75);
}

TEST_F(FrameTest, StandingStillForTenSecondsHeLightsACigarette) {
    Build(kRoom);
    auto game = Start();
    Land(*game);
    // The stopwatch restarted in the last frame he fell, one before the landing; 624 frames of
    // 16 ms more make 10000 ms, which is not yet more than the limit.
    Frames(*game, 624);
    EXPECT_EQ(game->stateMachine.state, PlayerState::Idle);
    Frames(*game, 1);
    EXPECT_EQ(game->stateMachine.state, PlayerState::Smoke);
    game->Frame();
    EXPECT_EQ(game->animator.player.CurrentName(), "smoke");
}

// The state machine's rows seen from play: keys held in real frames, the state read after them.
TEST_F(FrameTest, TheHeroGoesThroughHisStatesInPlay) {
    struct Step {
        std::vector<SDL_Keycode> press;
        std::vector<SDL_Keycode> release;
        /// Frames played, or until the state is reached when 0 (at most 200).
        int frames;
        PlayerState state;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"a walk turned round and stopped",
         {{{SDLK_RIGHT}, {}, 1, PlayerState::GoRight},
          {{SDLK_LEFT}, {SDLK_RIGHT}, 1, PlayerState::GoLeft},
          {{}, {SDLK_LEFT}, 1, PlayerState::Idle}}},
        {"a jump out of a walk to the right, landed",
         {{{SDLK_RIGHT}, {}, 1, PlayerState::GoRight},
          {{SDLK_UP}, {}, 1, PlayerState::JumpRight},
          {{}, {SDLK_UP, SDLK_RIGHT}, 0, PlayerState::Idle}}},
        {"a jump out of a walk to the left, landed",
         {{{SDLK_LEFT}, {}, 1, PlayerState::GoLeft},
          {{SDLK_UP}, {}, 1, PlayerState::JumpLeft},
          {{}, {SDLK_UP, SDLK_LEFT}, 0, PlayerState::Idle}}},
        {"a smoke broken off by a walk",
         {{{}, {}, 625, PlayerState::Smoke}, {{SDLK_LEFT}, {}, 1, PlayerState::GoLeft}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(kRoom);
        auto game = Start();
        Land(*game);
        for (const Step& step : c.steps) {
            for (const SDL_Keycode key : step.release) {
                Release(*game, key);
            }
            for (const SDL_Keycode key : step.press) {
                Press(*game, key);
            }
            if (step.frames > 0) {
                ASSERT_EQ(Frames(*game, step.frames), Game::FrameResult::Continue);
            } else {
                for (int frame = 0; frame < 200 && game->stateMachine.state != step.state;
                     ++frame) {
                    ASSERT_EQ(game->Frame(), Game::FrameResult::Continue);
                }
            }
            EXPECT_EQ(game->stateMachine.state, step.state);
        }
    }
}

// A close ends the frame before anything of it happens: the falling hero stays where he was.
TEST_F(FrameTest, TheWindowsCloseEndsTheFrameBeforeTheHeroMoves) {
    Build(kRoom);
    auto game = Start();
    game->Frame();
    ASSERT_EQ(game->stateMachine.state, PlayerState::Fall);
    const Position before = game->position;
    TestSupport::PushQuit();
    game->ProcessEvents();
    EXPECT_EQ(game->Frame(), Game::FrameResult::Quit);
    EXPECT_EQ(game->position, before);
    EXPECT_EQ(game->stateMachine.state, PlayerState::Fall);
}

}  // namespace
