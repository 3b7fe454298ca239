/*
 * Tests Scene, which stacks background layers, one playfield layer and foreground layers into a
 * single list, draws each group through a camera and gathers colliders tagged with their layer and
 * object indexes. Construction checks that the camera's inner zone fits the move zone and that the
 * move zone fits the camera limit. Collider queries can refill a caller's buffer, which must then
 * hold the same records as a fresh query. Scene copies share objects and stop them when destroyed,
 * moves hand layers on, and camera following and move-zone clamping also work in thousandths of a
 * pixel.
 */
#include "engine/scenes/scene/scene.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scenes/objects/image_object.hpp"
#include "engine/scenes/objects/tiles_matrix_object.hpp"
#include "support/scene_doubles.hpp"
#include "support/scene_fixture.hpp"
#include "support/shapes.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Position;
using Movra::Zone;
using Movra::Scenes::Camera;
using Movra::Scenes::Entry;
using Movra::Scenes::ImageObject;
using Movra::Scenes::Layer;
using Movra::Scenes::Scene;
using Movra::Scenes::SceneCollider;
using TestSupport::kBlack;
using TestSupport::kBlue;
using TestSupport::kGreen;
using TestSupport::kRed;
using TestSupport::kWhite;
using TestSupport::Rect;

// Prefix of the constructor's zone error messages compared in ZonesMustNestInnerInMoveInLimit.
const std::string kConstructor =
    "Movra::Scenes::Scene::Scene(std::string, const Movra::Scenes::Camera&, const Movra::Zone&, "
    "const Movra::Position&, const std::vector<Movra::Scenes::Layer>&, const "
    "Movra::Scenes::Layer&, const std::vector<Movra::Scenes::Layer>&, const "
    "std::map<std::__cxx11::basic_string<char>, unsigned int>&)";

// Inner zone 100 to 219 across and 60 to 139 down, shared by every camera here.
const Zone kInner(Rect(100, 60, 120, 80));
// Serves as both the camera limit and the move zone in SceneOf, so its zones nest.
const Zone kWorld(Rect(0, 0, 1000, 400));

// Objects keep file order, with no draw order, and the entries refer to the given objects, which
// must outlive the layer and any scene made from it.
Layer LayerOf(const std::string& name, const Position& multiplier,
              const std::vector<Movra::Scenes::Object*>& objects) {
    std::vector<Entry> entries;
    for (Movra::Scenes::Object* object : objects) {
        entries.emplace_back(*object);
    }
    return Layer(name, multiplier, entries, std::nullopt);
}

/// A scene of the given layers in a 1000 by 400 world, its camera at the origin.
Scene SceneOf(const std::vector<Layer>& backgrounds, const Layer& playfield,
              const std::vector<Layer>& foregrounds) {
    return Scene("test", Camera({0, 0}, {0, 0}, kWorld, kInner), kWorld, {10, 20}, backgrounds,
                 playfield, foregrounds, {});
}

/// What identifies a scene collider: its layer, its object and its name.
struct Record {
    // Index into the scene's single layer list: backgrounds first, then the playfield, then the
    // foregrounds.
    unsigned layer;
    unsigned object;
    std::string name;
    friend bool operator==(const Record&, const Record&) = default;
    // Lets gtest print records when a comparison of vectors fails.
    friend std::ostream& operator<<(std::ostream& out, const Record& r) {
        return out << "{" << r.layer << ", " << r.object << ", " << r.name << "}";
    }
};

std::vector<Record> Records(const std::vector<SceneCollider>& found) {
    std::vector<Record> result;
    for (const SceneCollider& c : found) {
        // Keeps only layer, object and name, dropping position and shape.
        result.push_back({c.layerIndex, c.objectIndex, c.placed.collider.GetName()});
    }
    return result;
}

class SceneTest : public TestSupport::SceneObjectsTest {
  protected:
    std::vector<std::string> log;
};

TEST_F(SceneTest, ZonesMustNestInnerInMoveInLimit) {
    struct Row {
        const char* what;
        Zone limit;
        Zone move;
        std::string message;
    };
    // The inner zone is checked against the move zone before the move zone against the limit: in
    // the first case both fail, and the inner zone's message is thrown. The second fails though
    // the move zone is wider, since its left edge 110 lies right of the inner zone's 100. A width
    // of 1001 puts the move zone's right edge at 1000, one past the limit's 999.
    const Row rows[] = {
        {"inner zone wider than the move zone, checked before the limit",
         Zone(Rect(0, 0, 100, 100)), Zone(Rect(0, 0, 200, 100)),
         kConstructor +
             " inner.move.zone (100,60)-(219,139)[w:120, h:80] dimensions are greater than "
             "outside move.zone (0,0)-(199,99)[w:200, h:100]"},
        {"inner zone left of the move zone", kWorld, Zone(Rect(110, 0, 800, 400)),
         kConstructor +
             " inner.move.zone (100,60)-(219,139)[w:120, h:80] dimensions are greater than "
             "outside move.zone (110,0)-(909,399)[w:800, h:400]"},
        {"move zone past the limit", kWorld, Zone(Rect(0, 0, 1001, 400)),
         kConstructor +
             " move.zone (0,0)-(1000,399)[w:1001, h:400] is not inside camera limit.zone "
             "(0,0)-(999,399)[w:1000, h:400]"},
        {"move zone above the limit", kWorld, Zone(Rect(0, -1, 1000, 400)),
         kConstructor +
             " move.zone (0,-1)-(999,398)[w:1000, h:400] is not inside camera limit.zone "
             "(0,0)-(999,399)[w:1000, h:400]"},
        {"move zone equal to the limit", kWorld, kWorld, "no throw"},
    };
    Layer playfield("playfield", {10, 10}, {}, std::nullopt);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(TestSupport::MessageOrNoThrow<std::invalid_argument>([&] {
                      Scene("s", Camera({0, 0}, {0, 0}, row.limit, kInner), row.move, {0, 0}, {},
                            playfield, {}, {});
                  }),
                  row.message);
    }
}

TEST_F(SceneTest, DrawsItsGroupsInTurnThroughTheCamera) {
    // Backgrounds: blue tile at (40, 40); red at (100, 50) scrolling at half speed. Playfield:
    // white at (44, 44) over the tile. Foreground: green at (48, 48) over the white.
    Movra::Scenes::TilesMatrixObject tile(IdOf("tiles"), {40, 40}, {{2}}, {});
    ImageObject red(IdOf("red"), {100, 50}, std::nullopt, 0, std::nullopt, {});
    ImageObject white(IdOf("white"), {44, 44}, std::nullopt, 0, std::nullopt, {});
    ImageObject green(IdOf("green"), {48, 48}, std::nullopt, 0, std::nullopt, {});
    Scene scene =
        SceneOf({LayerOf("near", {10, 10}, {&tile}), LayerOf("far", {5, 5}, {&red})},
                LayerOf("playfield", {10, 10}, {&white}), {LayerOf("front", {10, 10}, {&green})});
    struct Row {
        const char* what;
        Position zero;
        Position view;
        Position shift;     // where the world's origin lands on the screen
        Position farShift;  // the same for the half-speed layer
    };
    // The view used is viewPosition + zeroPosition: (16, 10) + (4, 0) = (20, 10) shifts the world
    // by (-20, -10), and the half-speed layer by 20 * 5 / 10 and 10 * 5 / 10, giving (-10, -5).
    const Row rows[] = {
        {"at the origin", {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {"moved and shifted by the zero position", {4, 0}, {16, 10}, {-20, -10}, {-10, -5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        scene.camera.zeroPosition = row.zero;
        scene.camera.viewPosition = row.view;
        ClearFrame();
        scene.DrawBackgrounds(*renderer);
        scene.DrawPlayfield(*renderer, {});
        scene.DrawForegrounds(*renderer);
        const auto at = [&](int x, int y) { return PixelAt(x + row.shift.x, y + row.shift.y); };
        // White over the tile at (44, 44) shows the playfield drawn after the backgrounds.
        EXPECT_EQ(at(40, 40), kBlue);
        EXPECT_EQ(at(55, 40), kBlue);
        EXPECT_EQ(at(40, 55), kBlue);
        EXPECT_EQ(at(44, 44), kWhite);
        EXPECT_EQ(at(48, 48), kGreen);
        EXPECT_EQ(at(56, 56), kBlack);
        EXPECT_EQ(PixelAt(100 + row.farShift.x, 50 + row.farShift.y), kRed);
        // The scene's conversions use the playfield's full-speed shift, the same as the pixels
        // above.
        EXPECT_EQ(scene.ToScreenPosition({44, 44}), Position(44 + row.shift.x, 44 + row.shift.y));
        EXPECT_EQ(scene.ToWorldPosition({44 + row.shift.x, 44 + row.shift.y}), Position(44, 44));
    }
}

TEST_F(SceneTest, CollidersNameTheirLayerAndObject) {
    Movra::Scenes::TilesMatrixObject tile(IdOf("tiles"), {40, 40}, {{2}}, {});
    ImageObject red(IdOf("red"), {100, 50}, std::nullopt, 0, std::nullopt, {});
    ImageObject white(IdOf("white"), {44, 44}, std::nullopt, 0, std::nullopt, {});
    ImageObject block(IdOf("red"), {150, 20}, std::nullopt, 0, std::nullopt, {});
    ImageObject green(IdOf("green"), {48, 48}, std::nullopt, 0, std::nullopt, {});
    Scene scene = SceneOf({LayerOf("near", {10, 10}, {&tile}), LayerOf("far", {5, 5}, {&red})},
                          LayerOf("playfield", {10, 10}, {&white, &block}),
                          {LayerOf("front", {10, 10}, {&green})});
    // Two background layers put the playfield at index 2 and the foreground at 3.
    EXPECT_EQ(scene.playfieldIndex, 2u);

    const Movra::Rectangle all = Rect(0, 0, 320, 200);
    // The white image gives no collider, so the playfield's only record is block, object 1.
    EXPECT_EQ(Records(scene.GetBackgroundsColliders(all, std::nullopt)),
              (std::vector<Record>{{0, 0, "wall"}, {1, 0, "red.box"}}));
    EXPECT_EQ(Records(scene.GetPlayfieldColliders(all, std::nullopt)),
              (std::vector<Record>{{2, 1, "red.box"}}));
    EXPECT_EQ(Records(scene.GetForegroundsColliders(all, std::nullopt)),
              (std::vector<Record>{{3, 0, "green.box"}}));

    // After a removal the object that followed answers to the freed index.
    scene.layers[scene.playfieldIndex].RemoveObject(0);
    EXPECT_EQ(Records(scene.GetPlayfieldColliders(all, std::nullopt)),
              (std::vector<Record>{{2, 0, "red.box"}}));
    EXPECT_EQ(scene.layers[2].GetObjectPosition(0), Position(150, 20));
    // Only one object remains, so index 1 is now out of range.
    EXPECT_EQ(
        TestSupport::ThrownMessage<std::out_of_range>([&] { scene.layers[2].RemoveObject(1); }),
        "void Movra::Scenes::Layer::RemoveObject(unsigned int) invalid index (1), "
        "required < 1");
}

TEST_F(SceneTest, AKeptBufferHoldsExactlyTheLatestQuerysRecords) {
    // The buffer keeps the records of earlier queries for their storage: each query must show
    // exactly what a fresh query finds, whether it finds more, fewer or other colliders than
    // the one before, mirrored ones among them.
    Movra::Scenes::TilesMatrixObject tiles(IdOf("tiles"), {40, 40}, {{2, 2, 2}}, {});
    ImageObject red(IdOf("red"), {100, 50}, std::nullopt, 0, std::nullopt, {});
    ImageObject mirrored(IdOf("red"), {120, 50}, Movra::Scenes::ObjectAttributes{true, true}, 0,
                         std::nullopt, {});
    ImageObject green(IdOf("green"), {48, 48}, std::nullopt, 0, std::nullopt, {});
    // The backgrounds hold three tiles, the plain red image and the mirrored one, five colliders
    // when the whole view is queried.
    const Scene scene =
        SceneOf({LayerOf("near", {10, 10}, {&tiles, &red}), LayerOf("far", {10, 10}, {&mirrored})},
                LayerOf("playfield", {10, 10}, {}), {LayerOf("front", {10, 10}, {&green})});
    // Prints index, name, position and box, so any stale field left in a reused record would show
    // against the fresh result.
    const auto full = [](const SceneCollider& c) {
        return std::to_string(c.layerIndex) + "/" + std::to_string(c.objectIndex) + " " +
               c.placed.collider.GetName() + " at " + c.placed.position.ToString() + " " +
               std::get<Movra::Rectangle>(c.placed.collider.GetShape()).ToString();
    };
    // In the sweep the 2 by 2 box moved from x 30 to 89, covering x 30 to 90, which spans the
    // tiles at 40 to 87, while the box alone at 89 touches none. The counts go 5, 1, 3, 0 and back
    // to 5, so each buffer both shrinks and grows again.
    const struct {
        const char* what;
        Movra::Rectangle query;
        std::optional<Position> from;
        std::size_t backgrounds;
    } queries[] = {
        {"everything", Rect(0, 0, 320, 200), std::nullopt, 5},
        {"the mirrored image alone", Rect(110, 40, 4, 4), std::nullopt, 1},
        {"a sweep over the tiles from the left", Rect(89, 41, 2, 2), Position(30, 41), 3},
        {"nothing", Rect(300, 190, 4, 4), std::nullopt, 0},
        {"everything again", Rect(0, 0, 320, 200), std::nullopt, 5},
    };
    // Both buffers live across all queries, each query refilling them in place.
    Movra::Scenes::SceneColliderBuffer backgrounds;
    Movra::Scenes::SceneColliderBuffer foregrounds;
    for (const auto& query : queries) {
        SCOPED_TRACE(query.what);
        scene.GetBackgroundsColliders(query.query, query.from, backgrounds);
        scene.GetForegroundsColliders(query.query, query.from, foregrounds);
        std::vector<std::string> kept;
        std::vector<std::string> fresh;
        for (const SceneCollider& c : backgrounds) {
            kept.push_back(full(c));
        }
        for (const SceneCollider& c : foregrounds) {
            kept.push_back(full(c));
        }
        for (const SceneCollider& c : scene.GetBackgroundsColliders(query.query, query.from)) {
            fresh.push_back(full(c));
        }
        for (const SceneCollider& c : scene.GetForegroundsColliders(query.query, query.from)) {
            fresh.push_back(full(c));
        }
        EXPECT_EQ(kept, fresh);
        EXPECT_EQ(backgrounds.size(), query.backgrounds);
        // Records() and the buffer's size must agree, so no record from a longer earlier query is
        // exposed.
        EXPECT_EQ(backgrounds.Records().size(), query.backgrounds);
    }
}

TEST_F(SceneTest, APlayfieldAloneHasNoOtherGroups) {
    TestSupport::RecordingObject only(log, "only", {0, 0});
    Scene scene = SceneOf({}, LayerOf("playfield", {10, 10}, {&only}), {});
    // With no backgrounds the playfield is the first and only layer.
    EXPECT_EQ(scene.playfieldIndex, 0u);
    EXPECT_EQ(scene.layers.size(), 1u);
    const Movra::Rectangle all = Rect(0, 0, 320, 200);
    EXPECT_TRUE(scene.GetBackgroundsColliders(all, std::nullopt).empty());
    EXPECT_TRUE(scene.GetForegroundsColliders(all, std::nullopt).empty());
    EXPECT_EQ(scene.GetPlayfieldColliders(all, std::nullopt).size(), 1u);
    scene.DrawBackgrounds(*renderer);
    scene.DrawForegrounds(*renderer);
    scene.DrawBackgroundsColliders(*renderer);
    scene.DrawForegroundsColliders(*renderer);
    // Empty groups call nothing on the playfield's object.
    EXPECT_TRUE(log.empty());
    scene.DrawPlayfield(*renderer, {});
    scene.DrawPlayfieldColliders(*renderer);
    EXPECT_EQ(log, (std::vector<std::string>{"only draw", "only colliders"}));
}

TEST_F(SceneTest, CopiesShareObjectsAndAnyCopysEndStopsThem) {
    TestSupport::RecordingObject back(log, "back", {0, 0});
    TestSupport::RecordingObject lift(log, "lift", {30, 40});
    TestSupport::RecordingObject item(log, "item", {60, 40});
    TestSupport::RecordingObject front(log, "front", {0, 0});
    std::optional<Scene> original(SceneOf({LayerOf("back", {10, 10}, {&back})},
                                          LayerOf("playfield", {10, 10}, {&lift, &item}),
                                          {LayerOf("front", {10, 10}, {&front})}));
    // Start and Stop walk backgrounds, playfield and foregrounds in order, each layer in its own
    // object order.
    original->Start();
    original->Stop();
    EXPECT_EQ(log,
              (std::vector<std::string>{"back start", "lift start", "item start", "front start",
                                        "back stop", "lift stop", "item stop", "front stop"}));
    {
        // The copy refers to the same objects: item is removed from its playfield only, and lift
        // is moved through it.
        Scene game = *original;
        game.layers[game.playfieldIndex].RemoveObject(1);
        game.layers[game.playfieldIndex].SetObjectPosition(0, {30, 90});
        EXPECT_EQ(game.layers[game.playfieldIndex].objects.size(), 1u);
        log.clear();
    }
    // Leaving the block destroyed the copy, which stopped only the objects still in its layers;
    // item, removed from the copy, got no stop.
    EXPECT_EQ(log, (std::vector<std::string>{"back stop", "lift stop", "front stop"}));

    const Layer& playfield = original->layers[original->playfieldIndex];
    ASSERT_EQ(playfield.objects.size(), 2u);
    log.clear();
    // The original still lists both objects, and lift shows the move made through the copy; with
    // the camera at the origin its screen position equals its world one.
    original->DrawPlayfield(*renderer, {});
    EXPECT_EQ(log, (std::vector<std::string>{"lift draw", "item draw"}));
    EXPECT_EQ(lift.lastScreen, Position(30, 90));

    // A moved scene hands its layers on; only the last owner stops them.
    log.clear();
    // kept holds all three layers, so the move carried them whole.
    Scene kept = std::move(*original);
    original.reset();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(kept.layers.size(), 3u);
}

TEST_F(SceneTest, TheCameraFollowsInPixelsOrThousandths) {
    const Zone limit(Rect(-1000, -1000, 3000, 3000));
    // A limit of -1000 to 1999 on each axis keeps clamping out of these cases.
    Scene scene("s", Camera({0, 0}, {0, 0}, limit, kInner), limit, {0, 0}, {},
                Layer("playfield", {10, 10}, {}, std::nullopt), {}, {});
    // Targets are in thousandths: -1500 and 2999 cut to (-1, 2). That lies left of and above the
    // inner zone, so the view goes to (-1 - 100, 2 - 60) = (-101, -58), and the relative position
    // (100, 60) comes back times 1000.
    EXPECT_EQ(scene.FollowCameraPrecise({-1500, 2999}, false), Position(100000, 60000));
    EXPECT_EQ(scene.camera.lastTarget, Position(-1, 2));
    EXPECT_EQ(scene.camera.viewPosition, Position(-101, -58));
    // In pixels, 300 - (-101) = 401 passes the inner edge 219, so the view moves to 300 - 219 =
    // 81; y stays locked at -58, giving 300 + 58 = 358.
    EXPECT_EQ(scene.FollowCamera({300, 300}, true), Position(219, 358));
    EXPECT_EQ(scene.camera.viewPosition, Position(81, -58));
}

TEST_F(SceneTest, ClampToMoveZoneReachesOnePixelPastTheZone) {
    Scene scene = SceneOf({}, Layer("playfield", {10, 10}, {}, std::nullopt), {});
    // Bounds in thousandths run from x * 1000 to (x + width) * 1000, here 10000 to 110000 across
    // and 0 to 50000 down, one pixel past the zone's last column and row. keepVertical leaves y
    // alone while x is still clamped.
    scene.moveZone = Zone(Rect(10, 0, 100, 50));
    struct Row {
        Position in;
        bool keepVertical;
        Position out;
    };
    const Row rows[] = {
        {{5000, 20000}, false, {10000, 20000}},    {{110000, 50000}, false, {110000, 50000}},
        {{110001, 50001}, false, {110000, 50000}}, {{50000, -1}, false, {50000, 0}},
        {{-7, -5000}, true, {10000, -5000}},       {{200000, 90000}, true, {110000, 90000}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.in.ToString());
        Position p = row.in;
        scene.ClampToMoveZone(p, row.keepVertical);
        EXPECT_EQ(p, row.out);
    }

    // Bounds beyond the range of a coordinate are reached at its end instead of wrapping.
    scene.moveZone = Zone(Rect(3000000, 0, 10, 10));
    Position far{0, 0};
    scene.ClampToMoveZone(far, false);
    EXPECT_EQ(far.x, std::numeric_limits<int>::max());

    scene.moveZone.width = -1;
    Position any{0, 0};
    // The width is scaled to thousandths before the Size check, so -1 reaches it as -1000.
    EXPECT_EQ(
        TestSupport::ThrownMessage<std::invalid_argument>(
            [&] { scene.ClampToMoveZone(any, false); }),
        std::string(Movra::Size::kConstructorSignature) + " invalid width (-1000), required >= 0");
}

}  // namespace
