/*
 * Tests the knock-back push twice: once as KnockBackMotion alone on a hand-stepped clock, and once
 * inside the game's frame loop. The unit test starts a push for each player state and reads where
 * Update leaves the hero once the full duration has passed. The frame test pushes the hero into a
 * wall and checks where he, his screen image and the mini-map stand after sixty frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/game/knock_back_motion.hpp"
#include "game/screens/plan_preview.hpp"
#include "support/manual_time.hpp"
#include "support/play_fixture.hpp"
#include "support/screen_start_hook.hpp"

namespace {

using Movra::Position;
namespace P = Movra::Precise;

// A 2000 ms push of 80 pixels from x 100000 (thousandths) ends at 180000 for HitLeft and at 20000
// for HitRight. Every other state starts nothing, and Update yields no position.
TEST(KnockBackMotionTest, OnlyAHitPushesAndAwayFromTheShot) {
    struct Case {
        PlayerState state;
        bool pushed;
        int endX;
    };
    const std::vector<Case> cases = {
        {PlayerState::HitLeft, true, 180000},  {PlayerState::HitRight, true, 20000},
        {PlayerState::Idle, false, 100000},    {PlayerState::GoLeft, false, 100000},
        {PlayerState::GoRight, false, 100000}, {PlayerState::OnLift, false, 100000},
        {PlayerState::Vomit, false, 100000},
    };
    // One clock serves every case, and each case advances it by the full 2000 ms, so each push is
    // measured from its own start.
    TestSupport::ManualTime time(500);
    SDL2::GameClockCore clock(time);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        KnockBackMotion push(2000, 80, clock);
        push.StartForState(c.state, P::Position(100000, 50000));
        EXPECT_EQ(push.active, c.pushed);
        time.Advance(2000);
        const std::optional<P::Position> end = push.Update();
        EXPECT_EQ(end.has_value(), c.pushed);
        if (end.has_value()) {
            EXPECT_EQ(*end, P::Position(c.endX, 50000));
        }
    }
}

class KnockBackFrameTest : public TestSupport::PlayTest {};

TEST_F(KnockBackFrameTest, PushedHeGoesThroughWallsAndLooksAtNothing) {
    // He stands on the floor at x 90 with a wall from x 120 on.
    Build({
        "################################",
        "#..............................#",
        "#..............................#",
        "#..............................#",
        "#..............................#",
        "#..............................#",
        "#..............................#",
        "#.....#........................#",
        "#...@.#........................#",
        "================================",
    });
    auto game = Start();
    Frames(*game, 2);
    // After two frames he stands still, so any later movement comes from the push alone.
    ASSERT_EQ(game->resolvedMove, Position(0, 0));
    const Position start = game->position;
    const Position cell = game->miniMap.centreCell;
    const Position onScreen = game->screenPosition;

    int previews = 0;
    const TestSupport::ScreenStartHookScope hook([&](const Movra::Screens::ScreenBase& screen) {
        if (dynamic_cast<const PlanPreview*>(&screen) != nullptr) {
            ++previews;
            TestSupport::FeedBatches(Time(), TestSupport::Taps({SDLK_RETURN}));
        }
    });
    // The state is set to HitLeft first, so StartForState takes the hit branch and pushes him
    // right, toward the wall.
    game->stateMachine.state = PlayerState::HitLeft;
    game->knockBack.StartForState(game->stateMachine.state, P::Position(start.x, start.y));
    Press(*game, SDLK_LSHIFT);
    // 60 frames, short of the second after which the dying hero has nothing left.
    ASSERT_EQ(Frames(*game, 60), Game::FrameResult::Continue);

    // The last frame moved him 59 * 16 ms into the 2000 ms the 80 pixels take.
    EXPECT_EQ(game->position, Position(start.x + 37000, start.y));
    EXPECT_TRUE(game->knockBack.active);
    // The screen image follows the 37 pixels, while the mini-map stays on the same cell.
    EXPECT_EQ(game->screenPosition, Position(onScreen.x + 37, onScreen.y));
    EXPECT_EQ(game->miniMap.centreCell, cell);
    EXPECT_EQ(previews, 0);
}

}  // namespace
