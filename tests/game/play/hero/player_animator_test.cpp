/*
 * Tests PlayerAnimator by drawing with a fake clock and reading pixels back. The fixture loads two
 * images. LoadPlayerAnimator and LoadHitAnimator write animator JSON files that the
 * AnimatorManager singleton parses. A PlayerAnimator must be built after both animators are
 * loaded, because building it looks both up and throws out_of_range if either is missing. Each
 * test moves the clock with At, calls SetState and Draw, and identifies frames and colours from
 * single pixels. FrameAt maps a pixel to one of the fixture's four frame colours.
 */
#include "game/play/hero/player_animator.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/resources/animators/animator_manager.hpp"
#include "support/stream_capture.hpp"
#include "support/thrown.hpp"
#include "tests/support/animation_fixture.hpp"

namespace {

using Movra::Position;
using TestSupport::kFrameColours;

// Colours as PixelAt returns them, with alpha in the top byte and red in the next.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGrey = 0xFF808080;
/// Where the tests draw the hero: his top-left corner, since his pictures anchor there.
constexpr Position kHero{100, 50};

// The thirteen pose names, each of which becomes a controller of the player animator.
const std::vector<std::string> kPoses = {
    "idle.left",  "idle.right", "go.left",  "go.right",  "jump.left",  "jump.right", "fall.left",
    "fall.right", "smoke",      "die.left", "die.right", "vomit.left", "vomit.right"};

/// A white 10 by 10 hero in every pose but "go.left", which walks through the fixture's four
/// coloured frames, and a bullet hit of 2 by 1 pixels whose left pixel has the colour of its
/// frame and whose right pixel is grey, a frame every 100 ms.
class PlayerAnimatorTest : public TestSupport::AnimationTest {
  protected:
    void SetUp() override {
        AnimationTest::SetUp();
        // If the base setup failed, nothing is loaded onto a renderer that may not exist.
        if (HasFatalFailure()) {
            return;
        }
        // One white 10 by 10 frame looping at 1 fps. It has a rectangle collider named hero, which
        // is what DrawCollider outlines.
        LoadGraphics("hero", 10, 10, R"({"gfx": {"animations": [
            {"name.id": "hero.white", "fps": 1, "playback.mode": "loop",
             "frames": [{"x": 0, "y": 0}],
             "collider": {"name": "hero", "type": "rectangle"}}]}})",
                     {{0, 0, 10, 10, kWhite}});
        // An 8 by 1 sheet cut into four 2 by 1 frames at 10 fps, so each lasts 100 ms. Frame n
        // starts at x 2n: its left pixel has colour n and its right pixel is grey.
        LoadGraphics("bullet", 8, 1, R"({"gfx": {"animations": [
            {"name.id": "bullet", "fps": 10, "width": 2, "height": 1, "playback.mode": "loop",
             "frames": {"first": {"x": 0, "y": 0}, "count": 4}}]}})",
                     {{0, 0, 1, 1, kFrameColours[0]},
                      {2, 0, 1, 1, kFrameColours[1]},
                      {4, 0, 1, 1, kFrameColours[2]},
                      {6, 0, 1, 1, kFrameColours[3]},
                      {1, 0, 1, 1, kGrey},
                      {3, 0, 1, 1, kGrey},
                      {5, 0, 1, 1, kGrey},
                      {7, 0, 1, 1, kGrey}});
    }

    void LoadPlayerAnimator() {
        std::string controllers;
        for (const std::string& pose : kPoses) {
            // Only go.left uses the fixture's walk; every other pose shows the plain white hero.
            const std::string resource = pose == "go.left" ? "walk" : "hero.white";
            // The separator goes only between entries, so the JSON array has no leading comma.
            controllers += std::string(controllers.empty() ? "" : ", ") + R"({"name.id": ")" +
                           pose + R"(", "resource.ref.id": ")" + resource + R"("})";
        }
        LoadAnimatorFile("player", R"({"animator": {"name.id": "player.animator",
            "controllers": [)" + controllers +
                                       "]}}");
    }
    void LoadHitAnimator() {
        LoadAnimatorFile("hit", R"({"animator": {"name.id": "hit.animator",
            "controllers": [{"name.id": "hit", "resource.ref.id": "bullet"}]}})");
    }
    void LoadAnimatorFile(const std::string& name, const std::string& text) {
        // The file is written into the fixture's directory and parsed into the shared manager,
        // where PlayerAnimator's constructor finds it by name.
        Movra::Animators::AnimatorManager::Instance().parseJson(
            dir.Write(name + ".animator.json", text).string());
    }

    /// The frame of the fixture's colours at (x, y), or -1 for another colour.
    int FrameAt(int x, int y) const {
        const std::uint32_t pixel = PixelAt(x, y);
        for (int frame = 0; frame < 4; ++frame) {
            if (kFrameColours[frame] == pixel) {
                return frame;
            }
        }
        return -1;
    }

    /// The hero's colour after one frame drawn with status.
    std::uint32_t DrawnHero(PlayerAnimator& animator, const GameStatus& status) {
        ClearFrame();
        // The state passed is always Idle, and the centre pixel (kHero plus 5, 5) stands for the
        // hero's colour.
        animator.Draw(kHero, status, PlayerState::Idle);
        return PixelAt(kHero.x + 5, kHero.y + 5);
    }
};

TEST_F(PlayerAnimatorTest, SetStateChoosesThePoseByStateAndFacing) {
    LoadPlayerAnimator();
    LoadHitAnimator();
    PlayerAnimator animator(*renderer);

    struct Case {
        int state;
        std::string left;
        std::string right;
    };
    // Left and right pose for each state number. Only directionX above 0 picks the right column,
    // so 0 counts as facing left. For example, state 4 is jump.left either way and state 12 shows
    // idle.
    const Case cases[] = {
        {0, "idle.left", "idle.right"},  {1, "go.left", "go.left"},
        {2, "go.right", "go.right"},     {3, "jump.left", "jump.right"},
        {4, "jump.left", "jump.left"},   {5, "jump.right", "jump.right"},
        {6, "fall.left", "fall.right"},  {7, "fall.left", "fall.left"},
        {8, "fall.right", "fall.right"}, {9, "smoke", "smoke"},
        {10, "die.left", "die.right"},   {11, "die.left", "die.right"},
        {12, "idle.left", "idle.right"}, {13, "vomit.left", "vomit.right"},
    };
    for (const Case& test : cases) {
        for (const int directionX : {-1, 0, 1}) {
            SCOPED_TRACE("state " + std::to_string(test.state) + ", directionX " +
                         std::to_string(directionX));
            animator.SetState(static_cast<PlayerState>(test.state), directionX);
            EXPECT_EQ(animator.player.CurrentName(), directionX > 0 ? test.right : test.left);
        }
    }

    // A state without a pose is reported and changes nothing.
    animator.SetState(PlayerState::Jump, 1);
    for (const int directionX : {-1, 0, 1}) {
        TestSupport::StreamCapture errors(std::cerr);
        // State 14 has no pose: SetState writes "Unknown state" to cerr and keeps jump.right from
        // the call before.
        animator.SetState(static_cast<PlayerState>(14), directionX);
        EXPECT_EQ(errors.Text(), "Unknown state\n");
        EXPECT_EQ(animator.player.CurrentName(), "jump.right");
    }
    // The store's animator is untouched by the copy.
    EXPECT_EQ(
        Movra::Animators::AnimatorManager::Instance().animators.at("player.animator").CurrentName(),
        "");
}

TEST_F(PlayerAnimatorTest, TheSameStateEveryFrameDoesNotRestartThePose) {
    LoadPlayerAnimator();
    LoadHitAnimator();
    PlayerAnimator animator(*renderer);
    GameStatus status(2000, 3000);

    animator.SetState(PlayerState::GoLeft, -1);
    // Setting GoLeft again every 25 ms keeps its clock running from the first call, so 250 ms in
    // it shows frame 2, not frame 0.
    for (int frame = 0; frame < 10; ++frame) {
        At(Now() + 25);
        animator.SetState(PlayerState::GoLeft, -1);
    }
    ClearFrame();
    animator.Draw(kHero, status, PlayerState::GoLeft);
    EXPECT_EQ(FrameAt(kHero.x, kHero.y), 2) << "250 ms into the walk";

    // Another pose and back starts the walk over.
    animator.SetState(PlayerState::Idle, -1);
    animator.SetState(PlayerState::GoLeft, -1);
    ClearFrame();
    animator.Draw(kHero, status, PlayerState::GoLeft);
    EXPECT_EQ(FrameAt(kHero.x, kHero.y), 0);
}

TEST_F(PlayerAnimatorTest, AMissingAnimatorIsReportedAndThrown) {
    struct Case {
        bool player;
        bool hit;
        std::string line;
    };
    const Case cases[] = {
        {false, true, "exception out_of_range at(player.animator)\n"},
        {true, false, "exception out_of_range at(hit.animator)\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        // Release empties the shared store, so each case loads only the animators it names.
        Movra::Animators::AnimatorManager::Instance().Release();
        if (test.player) {
            LoadPlayerAnimator();
        }
        if (test.hit) {
            LoadHitAnimator();
        }
        TestSupport::StreamCapture errors(std::cerr);
        // The constructor reports which lookup failed on cerr, then lets std::map's out_of_range
        // escape.
        EXPECT_EQ(
            TestSupport::ThrownMessage<std::out_of_range>([&] { PlayerAnimator a(*renderer); }),
            "map::at");
        EXPECT_EQ(errors.Text(), test.line);
    }
}

TEST_F(PlayerAnimatorTest, LowFoodOrDrinkPulsesRedOncePerSecond) {
    LoadPlayerAnimator();
    LoadHitAnimator();
    PlayerAnimator animator(*renderer);
    animator.SetState(PlayerState::Idle, 1);
    GameStatus status(2000, 3000);

    // At the warning levels themselves nothing blinks, and the pulse is never begun.
    status.food = 20;
    status.drink = 20;
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(DrawnHero(animator, status), kWhite);
        At(Now() + 250);
    }
    EXPECT_EQ(animator.blink.deadline, 0u);

    struct Case {
        int food;
        int drink;
    };
    // Either value alone below 20 starts a pulse. The 2000 ms wait lets any earlier pulse run out
    // before each case.
    for (const Case& low : {Case{19, 99}, Case{99, 19}}) {
        SCOPED_TRACE("food " + std::to_string(low.food) + ", drink " + std::to_string(low.drink));
        At(Now() + 2000);
        status.food = low.food;
        status.drink = low.drink;
        const std::uint64_t cycle = Now();
        EXPECT_EQ(DrawnHero(animator, status), kWhite) << "a pulse begins white";
        At(cycle + 250);
        const std::uint32_t quarter = DrawnHero(animator, status);
        // A quarter of the way in, alpha and red are still full, while the low byte is neither
        // full nor zero, so the colour is partway between white and red.
        EXPECT_EQ(quarter & 0xFFFF0000u, 0xFFFF0000u);
        EXPECT_LT(quarter & 0xFFu, 0xFFu);
        EXPECT_GT(quarter & 0xFFu, 0u);
        At(cycle + 500);
        EXPECT_EQ(DrawnHero(animator, status), kRed) << "pure red halfway";
        At(cycle + 1000);
        EXPECT_EQ(DrawnHero(animator, status), kWhite) << "white again at the end";
        // The next pulse follows without a pause.
        At(cycle + 1001);
        EXPECT_EQ(DrawnHero(animator, status), kWhite);
        At(cycle + 1501);
        EXPECT_EQ(DrawnHero(animator, status), kRed);
    }
}

TEST_F(PlayerAnimatorTest, AMealInTheMiddleOfAPulseLetsItEndThenStops) {
    LoadPlayerAnimator();
    LoadHitAnimator();
    PlayerAnimator animator(*renderer);
    animator.SetState(PlayerState::Idle, -1);
    GameStatus status(2000, 3000);

    status.food = 19;
    const std::uint64_t cycle = Now();
    DrawnHero(animator, status);
    At(cycle + 300);
    // Food rises above the limit 300 ms into the pulse. The pulse still reaches red at 500 ms and
    // white at 1000 ms, but no second pulse begins, so 1500 and 2500 stay white.
    status.food = 99;
    At(cycle + 500);
    EXPECT_EQ(DrawnHero(animator, status), kRed) << "the pulse goes on after the meal";
    At(cycle + 1000);
    EXPECT_EQ(DrawnHero(animator, status), kWhite);
    // A second pulse would be red again 1500 ms after the first began.
    At(cycle + 1500);
    EXPECT_EQ(DrawnHero(animator, status), kWhite);
    At(cycle + 2500);
    EXPECT_EQ(DrawnHero(animator, status), kWhite);
}

TEST_F(PlayerAnimatorTest, DyingDrawsThreeHitsPlacedMirroredAndDelayed) {
    LoadPlayerAnimator();
    LoadHitAnimator();
    struct Case {
        PlayerState state;
        bool mirrored;
    };
    for (const Case& test :
         {Case{PlayerState::HitLeft, false}, Case{PlayerState::HitRight, true}}) {
        SCOPED_TRACE(test.mirrored ? "state 11" : "state 10");
        PlayerAnimator animator(*renderer);
        animator.SetState(test.state, 0);
        GameStatus status(2000, 3000);
        // HitLeft puts the hits left of the hero; HitRight mirrors them to the right.
        const int side = test.mirrored ? 1 : -1;
        const std::array<Position, 3> places = {Position(kHero.x + side * 2, kHero.y + 15),
                                                Position(kHero.x + side * 5, kHero.y + 20),
                                                Position(kHero.x + side * 3, kHero.y + 25)};
        // The frame of each hit at a time after the first dying frame: hit 1 starts at once,
        // hit 0 after 50 ms, hit 2 after 150 ms, and each changes frame every 100 ms.
        struct Moment {
            std::uint64_t after;
            std::array<int, 3> frames;
        };
        // Each frame is the hit's time since its start divided by 100, wrapping after 4. A hit
        // whose delay has not yet passed shows frame 0. At 250 ms, hit 0 has run 200 ms (frame 2),
        // hit 1 has run 250 ms (frame 2) and hit 2 has run 100 ms (frame 1). At 450 ms, hits 0 and
        // 1 have wrapped to frame 0 and hit 2 has run 300 ms (frame 3).
        const Moment moments[] = {
            {0, {0, 0, 0}},   {99, {0, 0, 0}},  {100, {0, 1, 0}}, {149, {0, 1, 0}},
            {150, {1, 1, 0}}, {249, {1, 2, 0}}, {250, {2, 2, 1}}, {450, {0, 0, 3}},
        };
        const std::uint64_t dying = Now();
        for (const Moment& moment : moments) {
            SCOPED_TRACE("after " + std::to_string(moment.after) + " ms");
            At(dying + moment.after);
            ClearFrame();
            animator.Draw(kHero, status, test.state);
            for (std::size_t i = 0; i < places.size(); ++i) {
                // A mirrored hit lies to the left of its point, its colours swapped.
                const Position& at = places[i];
                // A flipped 2 by 1 hit ends at its point, so the colour pixel is at x minus 1 and
                // the grey pixel at x minus 2.
                const int colourX = test.mirrored ? at.x - 1 : at.x;
                const int greyX = test.mirrored ? at.x - 2 : at.x + 1;
                EXPECT_EQ(FrameAt(colourX, at.y), moment.frames[i]) << "hit " << i;
                EXPECT_EQ(PixelAt(greyX, at.y), kGrey) << "hit " << i;
            }
            // The hits lie over nothing else: the hero stays white above them.
            EXPECT_EQ(PixelAt(kHero.x, kHero.y), kWhite);
        }
        // Moves the clock well past the first case before the second animator is built.
        At(Now() + 1000);
    }

    // Outside the dying states no hit is drawn.
    PlayerAnimator animator(*renderer);
    animator.SetState(PlayerState::Smoke, 0);
    GameStatus status(2000, 3000);
    ClearFrame();
    animator.Draw(kHero, status, PlayerState::Smoke);
    // With Smoke, the spots where the hits would lie stay the cleared black.
    EXPECT_EQ(PixelAt(kHero.x - 2, kHero.y + 15), 0xFF000000u);
    EXPECT_EQ(PixelAt(kHero.x - 5, kHero.y + 20), 0xFF000000u);
}

TEST_F(PlayerAnimatorTest, DrawColliderOutlinesTheCurrentPose) {
    LoadPlayerAnimator();
    LoadHitAnimator();
    PlayerAnimator animator(*renderer);
    ClearFrame();
    // Outlines take the renderer's draw colour.
    SDL_SetRenderDrawColor(renderer->renderer, 0, 255, 0, 255);
    // Before any SetState there is no pose, so nothing is outlined.
    animator.DrawCollider(kHero);
    EXPECT_EQ(PixelAt(kHero.x, kHero.y), 0xFF000000u) << "no pose yet, nothing to outline";
    animator.SetState(PlayerState::Idle, 0);
    animator.DrawCollider(kHero);
    EXPECT_EQ(PixelAt(kHero.x, kHero.y), 0xFF00FF00u);
    // The corner takes the green draw colour while the centre stays black, so only the collider's
    // edge is drawn.
    EXPECT_EQ(PixelAt(kHero.x + 5, kHero.y + 5), 0xFF000000u) << "an outline only";
}

}  // namespace
