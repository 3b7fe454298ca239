// The lifts of the committed level as a player meets them: however he comes to stand on a
// station, the arrow over him shows exactly when a tap of the lift's way starts a ride, but for
// the two states that take no input (walking, vomiting), which show him busy.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/screens/pause.hpp"
#include "support/play_fixture.hpp"
#include "support/screen_start_hook.hpp"

namespace {

using Movra::Position;

/// A tap as short as a player's, a little over 100 ms.
constexpr int kTapFrames = 7;
/// The station by the exit sign: a down lift whose stop stands on the wall to its left.
constexpr Position kExitStation(60, 520);
/// From his position down to his feet, in pixels.
constexpr int kHeroHeight = 36;
/// The hero standing on the floor of that station's room.
constexpr int kFloorY = kExitStation.y - kHeroHeight;
/// How far above a station's platform his feet start when he is dropped onto it: clear of
/// the stop beside it, which is a cell high.
constexpr int kDropHeight = 25;

class LiftStationTest : public TestSupport::PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        BuildGameTree();
        levelStart_ = Level().playerInitPosition;
    }

    void TearDown() override {
        Level().playerInitPosition = levelStart_;
        if (movedMeat_) {
            Level()
                .layers.at(movedMeat_->layer)
                .SetObjectPosition(movedMeat_->index, movedMeat_->from);
        }
        PlayTest::TearDown();
    }

    static Movra::Scenes::Scene& Level() {
        return SceneManager::Instance().scenes.at(SceneId::SecretBunker);
    }

    /// A game whose hero starts at start (pixels) and has come to stand.
    std::unique_ptr<Game> StandingFrom(Position start) {
        Level().playerInitPosition = start;
        auto game = Start();
        Settle(*game);
        return game;
    }

    /// A tap of key; whether a ride started during it.
    static bool Tap(Game& game, SDL_Keycode key) {
        Press(game, key);
        bool rode = false;
        for (int frame = 0; frame < kTapFrames; ++frame) {
            game.Frame();
            rode = rode || game.liftRide.riding;
        }
        Release(game, key);
        return rode;
    }

    /// Holds key until his pixel x is x or he stops, then lets go and waits until he stands.
    static void WalkUntil(Game& game, SDL_Keycode key, int x) {
        Press(game, key);
        int last = -1;
        for (int frame = 0; frame < 600 && Pixels(game).x != x && game.position.x != last;
             ++frame) {
            last = game.position.x;
            game.Frame();
        }
        Release(game, key);
        Settle(game);
    }

    /// A jump to the left from where he stands, once the last landing's pause is over.
    static void JumpLeft(Game& game) {
        Frames(game, 13);
        Press(game, SDLK_LEFT);
        Press(game, SDLK_UP);
        game.Frame();
        Release(game, SDLK_UP);
        Release(game, SDLK_LEFT);
        Settle(game);
    }

    /// Moves a meat of the level onto the exit station's cell, where he stands; the level's
    /// objects are shared by every game, so the test's end puts it back.
    void PutMeatOnTheStation(Game& game) {
        for (const auto& record :
             game.scene.GetBackgroundsColliders(game.scene.moveZone, std::nullopt)) {
            if (record.placed.collider.GetName() == "meat") {
                Movra::Scenes::Layer& layer = game.scene.layers.at(record.layerIndex);
                if (!movedMeat_) {
                    movedMeat_ = {record.layerIndex, record.objectIndex,
                                  layer.GetObjectPosition(record.objectIndex)};
                }
                layer.SetObjectPosition(
                    record.objectIndex,
                    {kExitStation.x, kExitStation.y - TestSupport::PlayTree::kCell});
                return;
            }
        }
        FAIL() << "no meat in the level";
    }

    /// The lift platforms of the level, by their colliders.
    static std::vector<Movra::Scenes::SceneCollider> Stations(const Game& game) {
        std::vector<Movra::Scenes::SceneCollider> stations;
        for (const auto& record :
             game.scene.GetBackgroundsColliders(game.scene.moveZone, std::nullopt)) {
            if (record.placed.collider.GetName().rfind("lift.platform.", 0) == 0) {
                stations.push_back(record);
            }
        }
        return stations;
    }

    Position levelStart_;
    /// Where the meat the test moved lay: its layer, its index there and its position.
    struct MovedObject {
        unsigned layer;
        unsigned index;
        Position from;
    };
    std::optional<MovedObject> movedMeat_;
};

// The first-time player's station, reached every way a person reaches it. He stood there short
// of the lift's middle (x 74, one pixel past where it carries him), pressed Down and got
// nothing; with no arrow over him that is the rule, not a lock.
TEST_F(LiftStationTest, TheExitStationRidesWhereTheArrowShowsHoweverHeCameThere) {
    struct Way {
        const char* name;
        Position start;
        std::function<void(Game&)> then;
        int x;
        bool arrow;
        bool rides;
    };
    const auto walkIn = [](Game& game) { WalkUntil(game, SDLK_LEFT, 0); };
    const std::vector<Way> ways = {
        {"walked into the stop", {150, kFloorY}, walkIn, 70, true, true},
        {"let go as he stepped on, before the arrow",
         {150, kFloorY},
         [](Game& game) { WalkUntil(game, SDLK_LEFT, 74); },
         74,
         false,
         false},
        {"fell onto its middle", {72, kFloorY - 40}, nullptr, 72, true, true},
        {"fell onto it beside the middle", {76, kFloorY - 40}, nullptr, 76, false, false},
        {"jumped on from the floor",
         {118, kFloorY},
         [](Game& game) { JumpLeft(game); },
         70,
         true,
         true},
        {"jumped short onto its edge",
         {136, kFloorY},
         [](Game& game) { JumpLeft(game); },
         76,
         false,
         false},
        {"smoking after standing at the stop",
         {150, kFloorY},
         [walkIn](Game& game) {
             walkIn(game);
             Frames(game, 700);
             ASSERT_EQ(game.stateMachine.state, PlayerState::Smoke);
         },
         70,
         true,
         true},
        {"back from the pause menu",
         {150, kFloorY},
         [walkIn](Game& game) {
             walkIn(game);
             int pauses = 0;
             const TestSupport::ScreenStartHookScope hook(
                 [&pauses](const Movra::Screens::ScreenBase& screen) {
                     if (dynamic_cast<const Movra::Screens::Pause*>(&screen) != nullptr) {
                         ++pauses;
                         TestSupport::FeedBatches(Time(), TestSupport::Taps({SDLK_RETURN}));
                     }
                 });
             Press(game, SDLK_ESCAPE);
             ASSERT_EQ(game.Frame(), Game::FrameResult::Continue);
             Release(game, SDLK_ESCAPE);
             ASSERT_EQ(pauses, 1);
             Frames(game, 2);
         },
         70,
         true,
         true},
        {"done vomiting meat eaten on it",
         {150, kFloorY},
         [this, walkIn](Game& game) {
             walkIn(game);
             PutMeatOnTheStation(game);
             Tap(game, SDLK_LCTRL);
             ASSERT_EQ(game.stateMachine.state, PlayerState::Vomit);
             Settle(game);
         },
         70,
         true,
         true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        auto game = StandingFrom(way.start);
        if (way.then) {
            way.then(*game);
        }
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Pixels(*game), Position(way.x, kFloorY));
        EXPECT_EQ(game->LiftArrowShows(), way.arrow);
        EXPECT_EQ(Tap(*game, SDLK_DOWN), way.rides);
    }
}

// Where the arrow shows and a tap does nothing, the hero is plainly busy: walking into the
// stop with the key still held, or vomiting. Let go, or done, the same tap rides.
TEST_F(LiftStationTest, OnlyAWalkStillHeldOrVomitingKeepsTheArrowFromRiding) {
    auto game = StandingFrom({150, kFloorY});
    Press(*game, SDLK_LEFT);
    Frames(*game, 120);
    EXPECT_EQ(Pixels(*game).x, 70);
    EXPECT_TRUE(game->LiftArrowShows());
    EXPECT_FALSE(Tap(*game, SDLK_DOWN));
    Release(*game, SDLK_LEFT);
    EXPECT_TRUE(Tap(*game, SDLK_DOWN));
    // The games share the level's objects: the ride under way must put its platform back.
    game.reset();

    auto fed = StandingFrom({150, kFloorY});
    WalkUntil(*fed, SDLK_LEFT, 0);
    PutMeatOnTheStation(*fed);
    Tap(*fed, SDLK_LCTRL);
    ASSERT_EQ(fed->stateMachine.state, PlayerState::Vomit);
    EXPECT_TRUE(fed->LiftArrowShows());
    EXPECT_FALSE(Tap(*fed, SDLK_DOWN));
    Settle(*fed);
    EXPECT_TRUE(Tap(*fed, SDLK_DOWN));
}

// A shot's push takes him off the station without a look at what is under him: the arrow must
// not follow him away, nor show again before he stands somewhere.
TEST_F(LiftStationTest, AShotsPushCarriesHimOffTheStationWithoutTheArrow) {
    auto game = StandingFrom({150, kFloorY});
    WalkUntil(*game, SDLK_LEFT, 0);
    ASSERT_TRUE(game->LiftArrowShows());
    game->stateMachine.state = PlayerState::HitLeft;
    game->knockBack.StartForState(game->stateMachine.state,
                                  Movra::Precise::Position(game->position.x, game->position.y));
    constexpr int kFrames = 30;
    int onLift = 0;
    int shown = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        game->Frame();
        ASSERT_TRUE(game->knockBack.active);
        onLift += game->liftIndicator.onLift ? 1 : 0;
        shown += game->LiftArrowShows() ? 1 : 0;
    }
    // What stood under him as he was hit stays recorded: the push looks at nothing.
    EXPECT_EQ(onLift, kFrames);
    EXPECT_EQ(shown, 0) << "frames of the push with the arrow";
    EXPECT_GT(Pixels(*game).x, 70);
}

// Every station of the level, the hero dropped onto each pixel of its cell: the arrow shows
// over him exactly where a tap of the lift's way starts a ride, and that is the cell's middle.
TEST_F(LiftStationTest, AtEveryStationTheArrowShowsExactlyWhereTheLiftCarriesHim) {
    const auto stations = Stations(*StandingFrom(levelStart_));
    ASSERT_FALSE(stations.empty());
    for (const auto& station : stations) {
        const Position at = station.placed.position;
        const bool up = station.placed.collider.GetName() == "lift.platform.up";
        for (int x = at.x; x < at.x + TestSupport::PlayTree::kCell; ++x) {
            SCOPED_TRACE(station.placed.collider.GetName() + " at " + std::to_string(at.x) + ", " +
                         std::to_string(at.y) + ", hero x " + std::to_string(x));
            auto game = StandingFrom({x, at.y - kHeroHeight - kDropHeight});
            // Over a stop he lands on it instead; in the middle he always stands on the lift.
            const int inCell = x - at.x;
            const bool onIt = Pixels(*game) == Position(x, at.y - kHeroHeight);
            EXPECT_TRUE(onIt || inCell != 10);
            const bool arrow = game->LiftArrowShows();
            const bool rides = Tap(*game, up ? SDLK_UP : SDLK_DOWN);
            EXPECT_EQ(arrow, rides);
            if (onIt) {
                EXPECT_EQ(rides, inCell >= 7 && inCell <= 13);
            }
        }
    }
}

}  // namespace
