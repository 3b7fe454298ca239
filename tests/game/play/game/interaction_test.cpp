#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/play_fixture.hpp"
#include "support/shape_scene.hpp"

namespace {

using Movra::Position;
using TestSupport::Group;
using TestSupport::Placed;
using TestSupport::Rect;
using TestSupport::ShapeScene;

constexpr const char* kLeftSensor = "security.sensor.active.left";
constexpr const char* kRightSensor = "security.sensor.active.right";

/// The hero stands with his feet on y 236, his collider spanning x 295 to 304 and y 204 to 235.
const Position kHero(300000, 200000);

/// What a case sets up before the scan.
struct Before {
    int keys = 0;
    /// The action button was pressed and its request not yet used.
    bool action = true;
    PlayerState state = PlayerState::Idle;
    bool godMode = false;
    RifleStatus rifle = RifleStatus::Armed;
    int food = 50;
    int drink = 50;
    int planParts = 0;
    int textParts = 0;
};

/// What a case expects after one scan.
struct After {
    int keys = 0;
    /// The names of the case's records still in the scene copy, in order.
    std::vector<std::string> left = {};
    /// The sounds of play that were started (GameSoundsPlaying's names).
    std::set<std::string> sounds = {};
    PlayerState state = PlayerState::Idle;
    int food = 50;
    int drink = 50;
    RifleStatus rifle = RifleStatus::Armed;
    bool finished = false;
    /// The action request is still there (live, and in the snapshot if one is in force).
    bool action = false;
    bool idleRestarted = true;
    /// The knock-back's sense: 1 to the right, -1 to the left, 0 none.
    int push = 0;
    bool snapshot = false;
};

/// One row of the record table: the background records under the hero, in the scene's order.
struct Row {
    const char* what;
    std::vector<std::string> records;
    Before before;
    After after;
};

// clang-format off
const std::vector<Row> kRows = {
    {"a locked door before a key", {"door", "key"}, {},
     {.left = {"door", "key"}, .action = true, .idleRestarted = false}},
    {"a door with one key", {"door", "key"}, {.keys = 1},
     {.keys = 0, .left = {"key"}, .sounds = {"door"}, .action = true, .idleRestarted = false}},
    {"two keys and one press", {"key", "key"}, {},
     {.keys = 1, .left = {"key"}, .sounds = {"key"}}},
    {"a key without the button", {"key"}, {.action = false},
     {.left = {"key"}, .idleRestarted = false}},
    {"a left sensor", {kLeftSensor}, {.action = false},
     {.left = {kLeftSensor}, .sounds = {"rifle"}, .state = PlayerState::HitLeft, .rifle = RifleStatus::Fired,
      .idleRestarted = false, .push = 1, .snapshot = true}},
    {"a right sensor", {kRightSensor}, {.action = false},
     {.left = {kRightSensor}, .sounds = {"rifle"}, .state = PlayerState::HitRight, .rifle = RifleStatus::Fired,
      .idleRestarted = false, .push = -1, .snapshot = true}},
    {"a sensor in god mode", {kLeftSensor, kRightSensor}, {.action = false, .godMode = true},
     {.left = {kLeftSensor, kRightSensor}, .idleRestarted = false}},
    {"a sensor after the rifle fired", {kLeftSensor}, {.action = false, .rifle = RifleStatus::Fired},
     {.left = {kLeftSensor}, .state = PlayerState::HitLeft, .rifle = RifleStatus::Fired, .idleRestarted = false,
      .push = 1, .snapshot = true}},
    {"a sensor then a key, the button held", {kLeftSensor, "key"}, {},
     {.left = {kLeftSensor, "key"}, .sounds = {"rifle"}, .state = PlayerState::HitLeft,
      .rifle = RifleStatus::Fired, .idleRestarted = false, .push = 1, .snapshot = true}},
    {"a record no rule knows before a key", {"stone", "key"}, {},
     {.left = {"stone", "key"}}},
    {"meat at food 50", {"meat"}, {.food = 50},
     {.left = {}, .sounds = {"eating"}, .food = 99}},
    {"coffee at drink 60", {"coffee"}, {.drink = 60},
     {.left = {}, .sounds = {"drinking"}, .drink = 99}},
    {"coffee at drink 40", {"coffee", "key"}, {.drink = 40},
     {.left = {"key"}, .sounds = {"drinking"}, .drink = 90}},
    {"coffee while jumping", {"coffee"}, {.state = PlayerState::Jump, .drink = 60},
     {.left = {"coffee"}, .state = PlayerState::Jump, .drink = 60}},
    {"coffee while falling", {"coffee"}, {.state = PlayerState::FallLeft, .drink = 60},
     {.left = {"coffee"}, .state = PlayerState::FallLeft, .drink = 60}},
    {"meat while smoking", {"meat"}, {.state = PlayerState::Smoke, .food = 20},
     {.left = {}, .sounds = {"eating"}, .state = PlayerState::Smoke, .food = 99}},
    {"the switcher at status 1", {"rifle.switcher", "key"}, {.rifle = RifleStatus::Armed},
     {.left = {"rifle.switcher", "key"}, .rifle = RifleStatus::Off}},
    {"the switcher at status 0", {"rifle.switcher"}, {.rifle = RifleStatus::Off},
     {.left = {"rifle.switcher"}, .rifle = RifleStatus::Off}},
    {"the switcher at status 2", {"rifle.switcher"}, {.rifle = RifleStatus::Fired},
     {.left = {"rifle.switcher"}, .rifle = RifleStatus::Fired}},
    {"the joystick with every part", {"joystick"}, {.planParts = 9, .textParts = 12},
     {.left = {"joystick"}, .sounds = {"finish"}, .finished = true}},
    {"the joystick one text part short", {"joystick"}, {.planParts = 9, .textParts = 11},
     {.left = {"joystick"}}},
    {"the joystick in god mode", {"joystick"}, {.godMode = true},
     {.left = {"joystick"}, .sounds = {"finish"}, .finished = true}},
    {"the joystick goes on, without the press", {"joystick", "key"},
     {.planParts = 9, .textParts = 12},
     {.left = {"joystick", "key"}, .sounds = {"finish"}, .finished = true}},
};
// clang-format on

/// The names of the sounds of play that have a channel now.
std::set<std::string> GameSoundsPlaying(const GameSounds& sounds) {
    const std::map<std::string, const Movra::Resources::Sound*> named = {
        {"door", &sounds.doorOpening},  {"key", &sounds.keyCollecting},
        {"drinking", &sounds.drinking}, {"eating", &sounds.eating},
        {"rifle", &sounds.rifleFiring}, {"death", &sounds.death},
        {"finish", &sounds.finish}};
    std::set<std::string> playing;
    for (const auto& [name, sound] : named) {
        if (sound->IsPlaying()) {
            playing.insert(name);
        }
    }
    return playing;
}

/// The collider names of a layer's objects, in order.
std::vector<std::string> Names(const Movra::Scenes::Layer& layer) {
    std::vector<std::string> names;
    for (const Movra::Scenes::Entry& entry : layer.objects) {
        names.push_back(
            static_cast<const TestSupport::ShapeObject&>(entry.object()).collider.GetName());
    }
    return names;
}

class InteractionTest : public TestSupport::CaseSceneTest {
  protected:
    /// A game over records (background, all under the hero at kHero) and foreground robots,
    /// with a floor under him after them; the hero stands there in his idle pose, ready for
    /// his first frame.
    std::unique_ptr<Game> GameOn(const std::vector<std::string>& records, int robots = 0) {
        std::vector<Placed> placed;
        for (const std::string& name : records) {
            placed.push_back({name, Rect(290, 200, 20, 40)});
        }
        for (int i = 0; i < robots; ++i) {
            placed.push_back({"robot", Rect(290, 216, 20, 20), Group::Foreground});
        }
        placed.push_back({"ground", Rect(100, 236, 400, 20)});
        caseScene.Install(placed);
        auto game = std::make_unique<Game>(*renderer);
        game->BeforeFirstFrame();
        game->position = kHero;
        game->animator.SetState(PlayerState::Idle, 0);
        return game;
    }

    static std::vector<std::string> Background(const Game& game) {
        std::vector<std::string> names = Names(game.scene.layers.at(ShapeScene::kBackgroundLayer));
        names.pop_back();  // the floor
        return names;
    }

    /// The key's press, and any later event while it is held, as the window sends them.
    static void PressAction(Game& game) { Press(game, SDLK_LCTRL); }
    static void RepeatAction(Game& game) {
        TestSupport::PushEvent(TestSupport::KeyEvent(SDL_KEYDOWN, SDLK_LCTRL, true));
        game.ProcessEvents();
    }

    static std::uint64_t Now() { return SDL2::GameClockCore::Instance().GetTicks(); }
};

TEST_F(InteractionTest, EachRecordOrderDoesWhatItsRowSays) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        auto game = GameOn(row.records);
        const Before& before = row.before;
        game->status.keys = before.keys;
        game->input.action = before.action;
        game->stateMachine.state = before.state;
        game->debugState.godMode = before.godMode;
        game->status.rifleStatus = before.rifle;
        game->status.food = before.food;
        game->status.drink = before.drink;
        game->status.planPartsCount = before.planParts;
        game->status.textPartsCount = before.textParts;
        game->idleStopwatch.start = 0;

        game->ScanInteractions(kHero);

        const After& after = row.after;
        EXPECT_EQ(game->status.keys, after.keys);
        EXPECT_EQ(Background(*game), after.left);
        EXPECT_EQ(GameSoundsPlaying(game->sounds), after.sounds);
        EXPECT_EQ(game->stateMachine.state, after.state);
        EXPECT_EQ(game->status.food, after.food);
        EXPECT_EQ(game->status.drink, after.drink);
        EXPECT_EQ(game->status.rifleStatus, after.rifle);
        EXPECT_EQ(game->status.finished, after.finished);
        EXPECT_EQ(game->input.Effective().action, after.action);
        EXPECT_EQ(game->input.action, after.action);
        EXPECT_EQ(game->idleStopwatch.start == Now(), after.idleRestarted);
        EXPECT_EQ(game->input.snapshotTaken, after.snapshot);
        EXPECT_EQ(game->knockBack.active, after.push != 0);
        if (after.push != 0) {
            // 80 pixels over 2000 ms from where he was hit.
            EXPECT_EQ(game->knockBack.direction, after.push);
            EXPECT_EQ(game->knockBack.start, Movra::Precise::Position(kHero.x, kHero.y));
            Time().Advance(2000);
            EXPECT_EQ(game->knockBack.Update()->x.value, kHero.x + after.push * 80000);
        }
        // Only the game's copy lost objects.
        EXPECT_EQ(SceneManager::Instance()
                      .scenes.at(SceneId::SecretBunker)
                      .layers.at(ShapeScene::kBackgroundLayer)
                      .objects.size(),
                  row.records.size() + 1);
    }
}

TEST_F(InteractionTest, TheSecondKeyNeedsANewEventWhileTheButtonIsHeld) {
    auto game = GameOn({"key", "key"});
    PressAction(*game);
    game->Frame();
    EXPECT_EQ(game->status.keys, 1);
    TestSupport::PlayTest::Frames(*game, 10);
    EXPECT_EQ(game->status.keys, 1);
    EXPECT_EQ(Background(*game), std::vector<std::string>{"key"});

    RepeatAction(*game);
    game->Frame();
    EXPECT_EQ(game->status.keys, 2);
    EXPECT_TRUE(Background(*game).empty());
}

TEST_F(InteractionTest, OvereatingFreezesHimFor1000MsAndHisPressesTakeNothing) {
    auto game = GameOn({"meat", "key"});
    game->status.food = 51;
    PressAction(*game);
    game->Frame();
    ASSERT_EQ(game->stateMachine.state, PlayerState::Vomit);
    EXPECT_EQ(game->status.food, 99);
    EXPECT_EQ(Background(*game), std::vector<std::string>{"key"});
    const std::uint64_t ate = Now();

    // Right and the button keep coming while he vomits: he neither moves nor takes the key.
    Press(*game, SDLK_RIGHT);
    while (Now() + 16 <= ate + 1000) {
        RepeatAction(*game);
        game->Frame();
        ASSERT_EQ(game->stateMachine.state, PlayerState::Vomit) << Now() - ate << " ms";
        ASSERT_EQ(game->position, kHero);
        ASSERT_EQ(game->status.keys, 0);
    }
    // The frame past the countdown is his again; a press held through the vomiting counts
    // only from an event after it, since every frozen frame used it up.
    game->Frame();
    EXPECT_EQ(game->stateMachine.state, PlayerState::GoRight);
    EXPECT_EQ(game->status.keys, 0);
    RepeatAction(*game);
    game->Frame();
    EXPECT_EQ(game->stateMachine.state, PlayerState::GoRight);
    EXPECT_GT(game->position.x, kHero.x);
    EXPECT_EQ(game->status.keys, 1);
}

TEST_F(InteractionTest, ASensorWhileVomitingFiresTheRifleOnceAndPushesNothing) {
    auto game = GameOn({"meat", kLeftSensor});
    game->status.food = 60;
    PressAction(*game);
    game->Frame();
    ASSERT_EQ(game->stateMachine.state, PlayerState::Vomit);
    ASSERT_EQ(game->status.rifleStatus, RifleStatus::Armed);

    game->Frame();
    EXPECT_EQ(game->status.rifleStatus, RifleStatus::Fired);
    EXPECT_TRUE(game->sounds.rifleFiring.IsPlaying());
    game->sounds.rifleFiring.Stop();
    TestSupport::PlayTest::Frames(*game, 30);
    EXPECT_FALSE(game->sounds.rifleFiring.IsPlaying());
    EXPECT_EQ(game->stateMachine.state, PlayerState::Vomit);
    EXPECT_FALSE(game->knockBack.active);
    EXPECT_EQ(game->position, kHero);
    EXPECT_EQ(game->status.rifleStatus, RifleStatus::Fired);
}

TEST_F(InteractionTest, TheSwitcherTurnsTheRifleOffFor20000Ms) {
    auto game = GameOn({"rifle.switcher"});
    PressAction(*game);
    game->Frame();
    ASSERT_EQ(game->status.rifleStatus, RifleStatus::Off);
    EXPECT_EQ(Movra::GlobalVariables::Instance().GetOrDefault("rifle.status", 9),
              Movra::GlobalVariableValue(0));
    Time().Advance(20000 - 16);
    game->Frame();
    EXPECT_EQ(game->status.rifleStatus, RifleStatus::Off);
    Time().Advance(1);
    game->status.Update();
    EXPECT_EQ(game->status.rifleStatus, RifleStatus::Armed);
}

/// Robots under the hero, and what the scan drains from food and drink 1950 ms after their
/// last step.
struct RobotCase {
    const char* what;
    int robots;
    bool riding;
    bool godMode;
    int food;
    int drink;
};

TEST_F(InteractionTest, RobotsDrainOnlyOnFootAndOutOfGodMode) {
    // A second robot drains too, but the first has brought the timestamps up to now: what it
    // takes is what one takes.
    const RobotCase cases[] = {
        {"no robot", 0, false, false, 99, 99},   {"one robot", 1, false, false, 80, 86},
        {"two robots", 2, false, false, 80, 86}, {"on a ride", 1, true, false, 99, 99},
        {"in god mode", 1, false, true, 99, 99},
    };
    for (const RobotCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto game = GameOn({}, c.robots);
        game->status.foodTimestamp = Now() - 1950;
        game->status.drinkTimestamp = Now() - 1950;
        game->liftRide.riding = c.riding;
        game->debugState.godMode = c.godMode;
        game->ScanInteractions(kHero);
        EXPECT_EQ(game->status.food, c.food);
        EXPECT_EQ(game->status.drink, c.drink);
        game->liftRide.riding = false;
    }
}

TEST_F(InteractionTest, TheScanNeedsTheHerosRectangle) {
    auto game = GameOn({"key"});
    game->animator.player = Movra::Animators::Animator(
        {{"idle.left", Movra::Resources::ResourceManager::Instance().CheckNameId("bullet.hit")}});
    game->animator.player.Switch("idle.left", 0, Movra::Resources::AnimationPlaybackMode::Default);
    // The same pose check as the move's: a pose without a collider has none to scan with.
    EXPECT_THROW(game->ScanInteractions(kHero), std::bad_optional_access);
}

}  // namespace
