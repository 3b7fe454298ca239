/*
 * Drives the game with written routes through the Playthrough runner and checks what it reports. A
 * route mixes runner steps (until, check, hold, release, frames), timed planner lines, and
 * player-like steps such as walk, wait and take. Play builds a new game from the built map, runs
 * the route, and returns an empty string on success or a message naming the step, frame, position
 * and state. The runner's log and summary then carry counts such as meals, rides and idle time,
 * checked on a small corridor and on the real level's two route files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/play_fixture.hpp"
#include "support/playthrough.hpp"

namespace {

using TestSupport::Playthrough;

// A key before a door, a plan part, meat and coffee on one floor, the joystick at its end.
const std::vector<std::string> kCorridor = {
    "################################", "#..............................#",
    "#..............................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#.@..K..D..P..M..C.........J...#", "================================",
};

class PlaythroughTest : public TestSupport::PlayTest {
  protected:
    void TearDown() override {
        // The game goes before the application it plays in.
        runner.reset();
        // The runner was built over *game, so it is reset first, and the game is reset before the
        // fixture's own teardown.
        game.reset();
        PlayTest::TearDown();
    }

    /// Runs route over a new game; the runner's failure, if any.
    std::string Play(const std::string& route) {
        // Each call replaces the game and the runner, so one test may play several routes, each
        // from the level's start.
        game = Start();
        std::istringstream in(route);
        runner = std::make_unique<Playthrough>(*game, Time(), log);
        return runner->Run(in);
    }

    /// The text of a file of the source tree; empty when it cannot be read.
    static std::string SourceText(const std::string& path) {
        std::ifstream in(std::string(TV_SOURCE_DIR) + "/" + path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    /// The "door" colliders anywhere in a scene's background layers.
    static int Doors(const Movra::Scenes::Scene& scene) {
        int doors = 0;
        // A rectangle from -100000 to 100000 on both axes, so the query takes in colliders
        // anywhere in the scene.
        const Movra::Rectangle world(Movra::Position(-100000, -100000),
                                     Movra::Size(200000, 200000));
        for (const auto& record : scene.GetBackgroundsColliders(world, std::nullopt)) {
            doors += record.placed.collider.GetName() == "door" ? 1 : 0;
        }
        return doors;
    }

    std::unique_ptr<Game> game;
    std::unique_ptr<Playthrough> runner;
    std::ostringstream log;
};

TEST_F(PlaythroughTest, ARouteOfBothFormsWinsTheCorridor) {
    Build(kCorridor);
    const std::string failure = Play(R"(# the runner's own steps
until standing within 100
check x=50 y=144 keys=0   # landed
hold right
until x>=110 within 200
release right
until standing within 5
hold action
frames 1
release action
check keys=1
# the planner's steps
  1.0  Gang   walk 230 144  # opens a door, keys 0
  1.5  Gang   take plan.part 230 144
  2.0  Gang   walk 290 144
  2.0  Gang   take meat 290 144
  2.5  Gang   walk 350 144
  2.5  Gang   take coffee 350 144
  3.0  Gang   jump right 410 144
  3.0  Gang   walk 550 144
  3.0  Gang   walk 550 144
)");
    // The log is printed only when the route fails.
    ASSERT_EQ(failure, "") << log.str();
    EXPECT_EQ(game->status.keys, 0);
    EXPECT_EQ(game->status.planPartsCount, 1);
    EXPECT_EQ(runner->summary.meals, 1);
    EXPECT_EQ(runner->summary.drinks, 1);
    // Opening the door used the key, so keys are back at 0 and the scene has no door collider
    // left.
    EXPECT_EQ(Doors(game->scene), 0);

    // The counts are set to those the real level reaches at its win, so taking the joystick can
    // end the game. Run then continues on the same runner and game.
    game->status.planPartsCount = 9;
    game->status.textPartsCount = 12;
    std::istringstream finish("4.0  Gang   take joystick 550 144\ncheck won");
    ASSERT_EQ(runner->Run(finish), "") << log.str();
    EXPECT_EQ(runner->summary.result, Game::FrameResult::Won);
    // Every checkpoint is one line of the log, the last the finish.
    EXPECT_NE(log.str().find("frame "), std::string::npos);
    EXPECT_NE(log.str().find(", plan 9, text 12: 4.0  Gang   take joystick 550 144"),
              std::string::npos)
        << log.str();
}

// Each failure names the step by number and text, then the frame, pixel position and state. The
// three failures are a timed-out until, a planner take with no key taken, and an unknown check
// condition.
TEST_F(PlaythroughTest, AStuckRouteNamesTheStepFramePositionAndState) {
    Build(kCorridor);
    // The door stops him at x 155 while he holds no key.
    EXPECT_EQ(Play("until standing within 100\nhold right\nuntil x>=200 within 200\n"),
              "step 3 (\"until x>=200 within 200\"): x>=200 not reached within 200 frames; "
              "frame 200, position (155, 144), state Idle");
    EXPECT_EQ(Play("0.0  Gang  take key 50 144\n"),
              "step 1 (\"0.0  Gang  take key 50 144\"): no key taken; frame 1, position (50, "
              "144), state Idle");
    EXPECT_EQ(Play("check lives=3"),
              "step 1 (\"check lives=3\"): unknown condition: lives=3; frame 0, position (50, "
              "144), state Idle");
}

TEST_F(PlaythroughTest, APlayersStepsHoldWholeTenthsAndLetGoAReactionAfterWhatHeSees) {
    Build(kCorridor);
    const std::string failure = Play(R"(wait 0.5 s
walk right 0.5 s
check x=80
# the door stops him while he holds no key, and he lets go 150-250 ms later
walk right until stopped
check x=155 state=Idle
walk left to the key
take key
check keys=1
# the key lies at x 100..120: he sees it under him at x 124 and walks on 9 to 15 px
check x>=109 x<=115
walk right to the plan.part
take plan.part
wait 1.5 s
check plan=1
)");
    ASSERT_EQ(failure, "") << log.str();
    // Idle time counts whole 16 ms frames. 0.5 s takes 32 of them, 512 ms, and 1.5 s takes 94,
    // 1504 ms, since 93 would fall short.
    EXPECT_EQ(runner->summary.idleTime, 512U + 1504U);
    EXPECT_EQ(runner->summary.robotTouches, 0);
}

// Steps the runner cannot carry out: a ride with no lift arrow over him, a duration not in whole
// tenths, and robot waits that give up after 30000 ms.
TEST_F(PlaythroughTest, APlayersStepThatCannotBeTakenNamesWhereHeStuck) {
    Build(kCorridor);
    EXPECT_EQ(Play("until standing within 100\nride down\n"),
              "step 2 (\"ride down\"): no lift arrow over him; frame 0, position (50, 144), state "
              "Idle");
    EXPECT_EQ(Play("walk right 0.25 s"),
              "step 1 (\"walk right 0.25 s\"): not a whole number of tenths: 0.25; frame 0, "
              "position (50, 144), state Idle");
    EXPECT_EQ(
        Play("wait until the robot turns away"),
        "step 1 (\"wait until the robot turns away\"): the robot turning away not seen within "
        "30000 ms; frame 1876, position (50, 144), state Smoke");
    EXPECT_EQ(Play("wait until the robot passes under him to the left"),
              "step 1 (\"wait until the robot passes under him to the left\"): the robot passing "
              "under him to the left not seen within 30000 ms; frame 1876, position (50, 144), "
              "state Smoke");
}

TEST_F(PlaythroughTest, TheRealLevelIsWonByANewcomer) {
    BuildGameTree();
    // The route is read from the source tree. An empty text means the file could not be read, and
    // the test stops.
    const std::string steps = SourceText("tools/assetgen/newcomer.txt");
    ASSERT_FALSE(steps.empty());

    const std::string failure = Play(steps);
    // The log is printed whether or not the route passes, followed by a summary line of game time,
    // frames, idle time, and the lowest food and drink.
    std::cout << log.str();
    ASSERT_EQ(failure, "");
    const Playthrough::Summary& s = runner->summary;
    std::cout << "a newcomer won in " << s.gameTime << " ms of game time (" << s.frames
              << " frames, " << s.idleTime << " ms of it standing to look); lowest food "
              << s.lowestFood << ", lowest drink " << s.lowestDrink << std::endl;
    EXPECT_EQ(s.result, Game::FrameResult::Won);
    EXPECT_EQ(game->status.planPartsCount, 9);
    EXPECT_EQ(game->status.textPartsCount, 12);
    // A newcomer's win must touch the robot not once, spend at least 60 s standing still, ride at
    // least eight times, and use at least six switches.
    EXPECT_EQ(s.robotTouches, 0);
    EXPECT_GE(s.idleTime, 60000U);
    EXPECT_GE(s.ridesUp + s.ridesDown, 8);
    EXPECT_GE(s.switches, 6);
    EXPECT_GT(s.lowestFood, 10);
    EXPECT_GT(s.lowestDrink, 10);
}

TEST_F(PlaythroughTest, TheRealLevelIsWonOnTheRouteItsPlannerPrints) {
    BuildGameTree();
    const std::string steps = SourceText("tools/assetgen/route.txt");
    ASSERT_FALSE(steps.empty());
    std::size_t doorsOnRoute = 0;
    // Counts the planner steps marked as opening a door. Searching from at + 1 counts each mark
    // once.
    for (std::size_t at = steps.find("# opens a door"); at != std::string::npos;
         at = steps.find("# opens a door", at + 1)) {
        ++doorsOnRoute;
    }

    const std::string failure = Play(steps);
    std::cout << log.str();
    ASSERT_EQ(failure, "");
    const Playthrough::Summary& s = runner->summary;
    std::cout << "won in " << s.gameTime << " ms of game time (" << s.frames
              << " frames); lowest food " << s.lowestFood << ", lowest drink " << s.lowestDrink
              << std::endl;
    EXPECT_EQ(s.result, Game::FrameResult::Won);
    EXPECT_EQ(game->status.planPartsCount, 9);
    EXPECT_EQ(game->status.textPartsCount, 12);
    // The scene manager's SecretBunker scene, less the doors left in the game's scene, gives the
    // number of doors opened, which must match the marked steps.
    EXPECT_EQ(Doors(SceneManager::Instance().scenes.at(SceneId::SecretBunker)) - Doors(game->scene),
              static_cast<int>(doorsOnRoute));
    EXPECT_GE(s.ridesUp, 1);
    EXPECT_GE(s.ridesDown, 1);
    // The route crosses armed sensors only within the switcher's 20 s: a shot would lose.
    EXPECT_GE(s.switches, 1);
    EXPECT_GE(s.meals, 1);
    EXPECT_GE(s.drinks, 1);
    EXPECT_GT(s.lowestFood, 10);
    EXPECT_GT(s.lowestDrink, 10);
}

}  // namespace
