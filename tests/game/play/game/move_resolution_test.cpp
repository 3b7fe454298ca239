#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/catalogue/resource_manager.hpp"
#include "support/play_fixture.hpp"
#include "support/png_file.hpp"
#include "support/scene_doubles.hpp"
#include "support/shape_scene.hpp"
#include "support/shapes.hpp"
#include "support/stream_capture.hpp"

namespace {

using Movra::Position;
using TestSupport::Rect;
using TestSupport::Seg;

using TestSupport::Group;
using TestSupport::Placed;

/// One case of the move resolution: the hero (thousandths, standing pose) with the keys he
/// holds and what the machine knows of lift platforms before, the colliders around him, the
/// move he wants and the move he gets, and what is known of lift platforms after.
struct Case {
    const char* what;
    std::vector<Placed> colliders;
    Position hero;
    Position desired;
    Position resolved;
    bool onLiftBefore = false;
    bool onLiftAfter = false;
    /// The name of the platform the ride and the arrow know of after the move, none, or
    /// "before" when it must be the one they knew before.
    std::optional<std::string> platformAfter = "before";
    int keys = 0;
    /// Whether the case mirrored left to right, and top to bottom, holds mirrored.
    bool mirrorX = true;
    bool mirrorY = false;
};

/// The axes of the mirrored cases, in pixels.
constexpr int kAxisX = 400;
constexpr int kAxisY = 300;

int MirrorPixel(int x, int axis) {
    return 2 * axis - 1 - x;
}

Movra::Colliders::ColliderDefinition Mirrored(const Movra::Colliders::ColliderDefinition& shape,
                                              bool horizontal) {
    const int axis = horizontal ? kAxisX : kAxisY;
    auto point = [&](const Position& p) {
        return horizontal ? Position(MirrorPixel(p.x, axis), p.y)
                          : Position(p.x, MirrorPixel(p.y, axis));
    };
    if (const auto* r = std::get_if<Movra::Rectangle>(&shape)) {
        return horizontal ? Rect(2 * axis - r->x - r->width, r->y, r->width, r->height)
                          : Rect(r->x, 2 * axis - r->y - r->height, r->width, r->height);
    }
    if (const auto* s = std::get_if<Movra::LineSegment>(&shape)) {
        return Movra::LineSegment(point(s->p1), point(s->p2));
    }
    if (const auto* c = std::get_if<Movra::Circle>(&shape)) {
        return Movra::Circle(point(c->centre), c->radius);
    }
    const auto& polygon = std::get<Movra::Polygon>(shape);
    std::vector<Position> corners;
    for (const Position& p : polygon.vertices) {
        corners.push_back(point(p));
    }
    return Movra::Polygon(corners);
}

/// The case seen in a mirror. The hero's rectangle spans x - 5 to x + 5 and y + 4 to y + 36
/// pixels, so his position mirrors about the axis itself and, upright, about the axis less
/// his height.
Case Mirror(Case c, bool horizontal) {
    for (Placed& placed : c.colliders) {
        placed.shape = Mirrored(placed.shape, horizontal);
    }
    if (horizontal) {
        c.hero.x = 2 * kAxisX * 1000 - c.hero.x;
        c.desired.x = -c.desired.x;
        c.resolved.x = -c.resolved.x;
    } else {
        c.hero.y = 2 * kAxisY * 1000 - c.hero.y - 40000;
        c.desired.y = -c.desired.y;
        c.resolved.y = -c.resolved.y;
    }
    return c;
}

class MoveResolutionTest : public TestSupport::CaseSceneTest {
  protected:
    /// A game over a scene that holds the colliders, each as an object of its own, and the
    /// layers the mini-map needs; the hero stands in his idle pose.
    std::unique_ptr<Game> GameAmong(const std::vector<Placed>& colliders) {
        caseScene.Install(colliders);
        auto game = std::make_unique<Game>(*renderer);
        game->animator.SetState(PlayerState::Idle, 0);
        return game;
    }

    static Movra::Resources::Id Named(const std::string& nameId) {
        return Movra::Resources::ResourceManager::Instance().CheckNameId(nameId);
    }

    static bool OnLift(const Game& game) {
        return std::get<bool>(game.stateMachine.variables.at(VariableName::OnLiftPlatform));
    }
};

/// A lift platform record the ride and the arrow knew of before a move.
Movra::Scenes::SceneCollider KnownPlatform() {
    return {
        {0,
         {Position(0, 0), Movra::Colliders::Collider("lift.platform.up.down", Rect(0, 0, 20, 8))}},
        99};
}

/// The name of the platform the ride knows of: "before" for KnownPlatform, empty for none.
std::optional<std::string> RidePlatform(const Game& game) {
    if (!game.liftRide.platform.has_value()) {
        return std::nullopt;
    }
    if (game.liftRide.platform->layerIndex == 99) {
        return "before";
    }
    return game.liftRide.platform->placed.collider.GetName();
}

const Position kHero(300000, 200000);
const Position kFall(0, 12000);

/// The hero stands in the air with his feet 4 pixels above y 240 and his sides at x 295 and
/// 304 (thousandths 295000 to 304999); a fall of 12 pixels lands there after 4.
// clang-format off
const std::vector<Case> kCases = {
    // what, colliders, hero, desired, resolved, lift known before, after, platform after,
    // keys, mirrored left to right, top to bottom
    {"a zero move", {{"ground", Rect(280, 240, 40, 20)}}, kHero, {0, 0}, {0, 0},
     true, true, "before", 0, true, true},
    {"falling onto ground", {{"ground", Rect(280, 240, 40, 20)}}, kHero, kFall, {0, 4000},
     true, false, std::nullopt, 0, true, true},
    {"walking into stone", {{"stone", Rect(306, 150, 20, 100)}}, {300500, 200000}, {960, 1920},
     {500, 1920}, true, false, std::nullopt, 0, true, true},
    {"a walk from the corner of the next tile", {{"ground", Rect(285, 240, 20, 20)},
     {"ground", Rect(305, 240, 20, 20)}}, {300000, 204000}, {960, 1920}, {960, 0},
     true, false, std::nullopt, 0, true},
    {"a platform from below", {{"platform", Seg(280, 200, 330, 200)}}, kHero, {0, -12000},
     {0, -12000}, true, true},
    {"a platform from above", {{"platform", Seg(280, 240, 330, 240)}}, kHero, kFall, {0, 4000},
     true, false, std::nullopt},
    {"a platform above the feet", {{"platform", Seg(280, 230, 330, 230)}}, kHero, kFall, kFall},
    {"a diagonal segment", {{"stone", Seg(280, 240, 330, 250)}}, kHero, kFall, kFall},
    {"a circle", {{"stone", Movra::Circle(Position(300, 245), 10)}}, kHero, kFall, kFall},
    {"a polygon", {{"stone", Movra::Polygon{Position(280, 238), Position(330, 238),
                                            Position(330, 260)}}}, kHero, kFall, kFall},
    {"a door without a key", {{"door", Rect(306, 150, 20, 100)}}, {300500, 200000},
     {960, 1920}, {500, 1920}, true, false, std::nullopt, 0, true, true},
    {"a door with a key", {{"door", Rect(306, 150, 20, 100)}}, {300500, 200000},
     {960, 1920}, {960, 1920}, true, true, "before", 1, true, true},
    {"a lift under x 407", {{"lift.platform.up", Rect(400, 240, 20, 8)}}, {407000, 200000},
     kFall, {0, 4000}, false, true, "lift.platform.up"},
    {"a lift under x 414", {{"lift.platform.up", Rect(400, 240, 20, 8)}}, {414000, 200000},
     kFall, {0, 4000}, true, false, std::nullopt},
    {"a lift under x -7", {{"lift.platform.up", Rect(-20, 240, 20, 8)}}, {-7000, 200000},
     kFall, {0, 4000}, true, false, std::nullopt, 0, false},
    {"a robot in a background", {{"robot", Rect(280, 240, 40, 20)}}, kHero, kFall, kFall},
    {"a key in a background", {{"key", Rect(280, 240, 40, 20)}}, kHero, kFall, kFall},
    {"stone in the playfield", {{"stone", Rect(280, 240, 40, 20), Group::Playfield}}, kHero,
     kFall, kFall},
    {"stone in a foreground", {{"stone", Rect(280, 240, 40, 20), Group::Foreground}}, kHero,
     kFall, {0, 4000}, true, false, std::nullopt},
    {"a free fall", {}, kHero, {0, 1920}, {0, 1920}, true, true},
    // Landing on a corner, he slides off its edge and drops into the gap beyond, where the
    // side of the next stone stops him: the slide along the top is as long either way.
    {"sliding off an edge", {{"stone", Rect(300, 240, 40, 20)}, {"stone", Rect(248, 240, 40, 20)}},
     {299000, 200000}, {-8000, 12000}, {-6000, 12000}, true, false, std::nullopt},
};
// clang-format on

TEST_F(MoveResolutionTest, CollidersCutTheMoveAsTheirNameAndShapeSay) {
    TestSupport::StreamCapture errors(std::cerr);
    for (const Case& original : kCases) {
        std::vector<std::pair<std::string, Case>> variants = {{"", original}};
        if (original.mirrorX) {
            variants.emplace_back(" mirrored", Mirror(original, true));
        }
        if (original.mirrorY) {
            variants.emplace_back(" upside down", Mirror(original, false));
        }
        for (const auto& [how, c] : variants) {
            SCOPED_TRACE(std::string(c.what) + how);
            auto game = GameAmong(c.colliders);
            game->status.keys = c.keys;
            game->stateMachine.setVariable(VariableName::OnLiftPlatform, c.onLiftBefore);
            game->liftRide.platform = KnownPlatform();
            game->liftIndicator.platform = KnownPlatform();
            game->liftIndicator.onLift = c.onLiftBefore;
            const std::size_t first = caseScene.objects.size() - c.colliders.size() - 2;

            EXPECT_EQ(game->ResolveMove(c.hero, c.desired), c.resolved);
            EXPECT_EQ(OnLift(*game), c.onLiftAfter);
            EXPECT_EQ(RidePlatform(*game), c.platformAfter);
            EXPECT_EQ(game->liftIndicator.onLift, c.onLiftAfter);
            EXPECT_EQ(game->liftIndicator.platform.has_value(), c.platformAfter.has_value());
            if (c.desired == Position(0, 0)) {
                for (std::size_t i = first; i < first + c.colliders.size(); ++i) {
                    EXPECT_EQ(static_cast<TestSupport::ShapeObject&>(*caseScene.objects[i]).queries,
                              0);
                }
            }
        }
    }
}

TEST_F(MoveResolutionTest, TheFoundPlatformIsTheRecordOfItsObject) {
    auto game =
        GameAmong({{"robot", Rect(0, 0, 5, 5)}, {"lift.platform.down", Rect(400, 240, 20, 8)}});
    game->ResolveMove({410000, 200000}, kFall);
    ASSERT_TRUE(game->liftRide.platform.has_value());
    EXPECT_EQ(game->liftRide.platform->layerIndex, 3U);
    EXPECT_EQ(game->liftRide.platform->objectIndex, 1U);
    EXPECT_EQ(game->liftIndicator.platform->placed.collider.GetName(), "lift.platform.down");
}

TEST_F(MoveResolutionTest, AMoveThatKeepsSlidingIsGivenUpAfter64Passes) {
    // A staircase of 200 steps, each two pixels wide and one high: every step takes a pass.
    std::vector<Placed> steps;
    for (int k = 0; k < 200; ++k) {
        steps.push_back({"stone", Rect(298 - 2 * k, 240 + k, 2, 1)});
    }
    auto game = GameAmong(steps);
    TestSupport::StreamCapture errors(std::cerr);
    const Position moved = game->ResolveMove(kHero, {-200000, 120000});
    EXPECT_EQ(errors.Text(),
              "Movra::Position Game::ResolveMoveSteps(const Movra::Position&, const "
              "Movra::Position&) gave up after 64 passes: position (x:300.000, y:200.000), move "
              "(x:-200.000, y:120.000)\n");
    EXPECT_GT(moved.x, -200000);
    EXPECT_LT(moved.x, 0);

    // A shorter move down the same stairs takes fewer passes and is made in full.
    const std::string once = errors.Text();
    EXPECT_EQ(game->ResolveMove(kHero, {-40000, 24000}).x, -40000);
    EXPECT_EQ(errors.Text(), once);
}

TEST_F(MoveResolutionTest, TheHeroNeedsARectangleCollider) {
    auto game = GameAmong({});
    game->animator.player = Movra::Animators::Animator({{"idle.left", Named("bullet.hit")}});
    game->animator.player.Switch("idle.left", 0, Movra::Resources::AnimationPlaybackMode::Default);
    EXPECT_THROW(game->ResolveMove(kHero, kFall), std::bad_optional_access);
    EXPECT_EQ(game->ResolveMove(kHero, {0, 0}), Position(0, 0));

    dir.Write("round.json", R"({"gfx": {"animations": [{"name.id": "round", "width": 10, "fps": 1,
        "height": 10, "frames": [{"x": 0, "y": 0}],
        "collider": {"name": "hero", "circle": {"offset": {"x": 5, "y": 5}, "radius": 5}}}]}})");
    TestSupport::WritePng(dir.Path() / "round.png", 10, 10);
    Movra::Resources::ResourceManager::Instance().parseGraphicsJson(
        *renderer, (dir.Path() / "round.png").string(), (dir.Path() / "round.json").string(), {});
    game->animator.player = Movra::Animators::Animator({{"idle.left", Named("round")}});
    game->animator.player.Switch("idle.left", 0, Movra::Resources::AnimationPlaybackMode::Default);
    try {
        game->ResolveMove(kHero, kFall);
        ADD_FAILURE() << "a round hero moved";
    } catch (const std::bad_variant_access& e) {
        EXPECT_STREQ(e.what(), "Unexpected index");
    }
}

TEST_F(MoveResolutionTest, GodModeFliesThroughEverythingAndSaysSoEveryFrame) {
    auto game = GameAmong({{"stone", Rect(250, 150, 200, 200)}});
    game->BeforeFirstFrame();
    // The first frame spans the 100 ms before it; the frames after it 16 ms each.
    ASSERT_EQ(game->Frame(), Game::FrameResult::Continue);
    game->position = kHero;
    game->debugState.godMode = true;
    Press(*game, SDLK_RIGHT);
    Press(*game, SDLK_DOWN);
    const auto& stone = static_cast<const TestSupport::ShapeObject&>(*caseScene.objects.front());
    const int sweepsBefore = stone.sweeps;

    TestSupport::StreamCapture out(std::cout);
    ASSERT_EQ(Frames(*game, 3), Game::FrameResult::Continue);
    EXPECT_EQ(game->position, Position(300000 + 3 * 12480, 200000 + 3 * 12480));
    EXPECT_EQ(stone.sweeps, sweepsBefore);
    const std::string line = "God mode translation (12.48, 12.48): (x:12.480, y:12.480)\n";
    EXPECT_EQ(out.Text(), line + line + line);
}

}  // namespace
