/*
 * Tests Layer, an ordered list of entries referring to scene objects, with a parallax multiplier
 * in tenths and an optional draw order fixed at construction. Recording doubles log each draw,
 * start and stop and keep the last view, screen position and query they got, so order and scaling
 * are checked without pixels, except for one real image. Draw callbacks are interleaved by y,
 * collider queries are scaled like the view, copies share objects but not lists, and bad indexes
 * throw out_of_range.
 */
#include "engine/scenes/scene/layer.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scenes/objects/image_object.hpp"
#include "support/scene_doubles.hpp"
#include "support/scene_fixture.hpp"
#include "support/shapes.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Position;
using Movra::Scenes::Entry;
using Movra::Scenes::Layer;
using Movra::Scenes::LayerDrawCallback;
using Movra::Scenes::LayerDrawOrder;
using TestSupport::RecordingObject;
using TestSupport::Rect;

// The full screen at the origin, used wherever the view itself is not under test.
const Movra::Rectangle kView = Rect(0, 0, 320, 200);

class LayerTest : public TestSupport::SceneObjectsTest {
  protected:
    /// A recording object owned by the test, as the factory owns the real ones.
    RecordingObject& Make(const std::string& name, const Position& position) {
        // A deque keeps earlier elements in place when it grows at the back, so references already
        // handed out by Make and held in entries stay valid.
        return objects.emplace_back(log, name, position);
    }

    /// Entries of the objects made so far at the given indexes, in that order.
    std::vector<Entry> Entries(std::initializer_list<int> indexes) {
        std::vector<Entry> entries;
        for (int i : indexes) {
            // The same object can go into several layers this way; the copies test shows such
            // entries share it.
            entries.emplace_back(objects[i]);
        }
        return entries;
    }

    std::vector<std::string> log;
    std::deque<RecordingObject> objects;
};

TEST_F(LayerTest, ObjectsAreDrawnInFileOrderOrSortedOnceByPosition) {
    Make("a", {30, 10});
    Make("b", {10, 10});
    Make("c", {20, 5});
    Make("d", {10, 10});  // at b's place: ties keep the file order
    struct Row {
        const char* what;
        std::optional<LayerDrawOrder> order;
        std::vector<std::string> drawn;
    };
    // Sorting is by y, then by x, rising for LeftToRight and falling for RightToLeft: c at y 5
    // comes first either way, and b stays ahead of d at the same place.
    const Row rows[] = {
        {"file order", std::nullopt, {"a draw", "b draw", "c draw", "d draw"}},
        {"left to right", LayerDrawOrder::LeftToRight, {"c draw", "b draw", "d draw", "a draw"}},
        {"right to left", LayerDrawOrder::RightToLeft, {"c draw", "a draw", "b draw", "d draw"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Layer layer("layer", {10, 10}, Entries({0, 1, 2, 3}), row.order);
        log.clear();
        layer.Draw(*renderer, kView, {});
        EXPECT_EQ(log, row.drawn);
    }

    // The order is fixed when the layer is made, not when objects move.
    Layer sorted("layer", {10, 10}, Entries({0, 1, 2, 3}), LayerDrawOrder::LeftToRight);
    // Moving c below every other object does not re-sort the layer.
    objects[2].position = {0, 100};
    log.clear();
    sorted.Draw(*renderer, kView, {});
    EXPECT_EQ(log.front(), "c draw");
}

TEST_F(LayerTest, CallbacksRunBeforeTheFirstObjectBelowThem) {
    Make("obj20", {0, 20});
    Make("obj50", {0, 50});
    const auto callback = [this](int y) {
        return LayerDrawCallback{{999, y}, [this, y] { log.push_back("cb" + std::to_string(y)); }};
    };
    Layer layer("layer", {10, 10}, Entries({0, 1}), std::nullopt);
    // A callback runs ahead of the first object whose y is greater than its own: cb10 precedes
    // obj20, while cb50 ties obj50, so it runs after it, at the end once no object is left.
    layer.Draw(*renderer, kView, {callback(10), callback(50)});
    EXPECT_EQ(log, (std::vector<std::string>{"cb10", "obj20 draw", "obj50 draw", "cb50"}));

    log.clear();
    Layer empty("empty", {10, 10}, {}, std::nullopt);
    // With no objects the callbacks run in the order given, without sorting by y.
    empty.Draw(*renderer, kView, {callback(60), callback(5)});
    EXPECT_EQ(log, (std::vector<std::string>{"cb60", "cb5"}));

    // A callback without a target fails when its turn comes, after what came before it.
    log.clear();
    // The empty callback at y 30 comes up after obj20 and before obj50, so only the two earlier
    // entries are logged and obj50 never draws.
    EXPECT_THROW(layer.Draw(*renderer, kView, {callback(10), {{0, 30}, nullptr}}),
                 std::bad_function_call);
    EXPECT_EQ(log, (std::vector<std::string>{"cb10", "obj20 draw"}));
}

TEST_F(LayerTest, TheViewIsScaledByTheMultiplierInTenths) {
    RecordingObject& object = Make("o", {100, 50});
    struct Row {
        Position multiplier;
        Movra::Rectangle view;
        Movra::Rectangle layerView;
    };
    // Each view coordinate becomes coordinate * multiplier / 10, cut toward zero: -15 * 5 / 10 =
    // -7.5 gives -7 and -7 * 5 / 10 gives -3. A multiplier of 0 pins the view at the origin, and
    // the size never changes.
    const Row rows[] = {
        {{10, 10}, Rect(-15, 30, 320, 200), Rect(-15, 30, 320, 200)},
        {{5, 5}, Rect(-15, 30, 320, 200), Rect(-7, 15, 320, 200)},
        {{0, 0}, Rect(-15, 30, 320, 200), Rect(0, 0, 320, 200)},
        {{20, 5}, Rect(7, -7, 320, 200), Rect(14, -3, 320, 200)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.multiplier.ToString());
        Layer layer("layer", row.multiplier, Entries({0}), std::nullopt);
        layer.Draw(*renderer, row.view, {});
        EXPECT_EQ(object.lastView, row.layerView);
        layer.DrawColliders(*renderer, row.view);
        EXPECT_EQ(object.lastView, row.layerView);
        // The two conversions undo each other at the layer's scale, and Draw hands the object the
        // same screen position.
        const Position screen = layer.ToScreenPosition(object.position, row.view);
        EXPECT_EQ(object.lastScreen, screen);
        EXPECT_EQ(layer.ToWorldPosition(screen, row.view), object.position);
    }
}

TEST_F(LayerTest, AHalfSpeedLayerDrawsItsImageWhereTheParallaxPutsIt) {
    Movra::Scenes::ImageObject image(IdOf("red"), {100, 50}, std::nullopt, 0, std::nullopt, {});
    Layer layer("far", {5, 5}, {Entry(image)}, std::nullopt);
    // At half speed the view (-15, 30) becomes (-7, 15), so the image at (100, 50) lands at (107,
    // 35); the probes one pixel left and above find its top-left corner.
    layer.Draw(*renderer, Rect(-15, 30, 320, 200), {});
    EXPECT_EQ(PixelAt(107, 35), TestSupport::kRed);
    EXPECT_EQ(PixelAt(106, 35), TestSupport::kBlack);
    EXPECT_EQ(PixelAt(107, 34), TestSupport::kBlack);
}

TEST_F(LayerTest, CollidersCarryTheirObjectsIndexAndAScaledQuery) {
    Make("a", {20, 20});
    Make("far", {200, 200});
    Make("c", {22, 22});
    Layer layer("layer", {5, 5}, Entries({0, 1, 2}), std::nullopt);
    // The query scales to (20, 20, 8, 8) and the from position (20, 21) to (10, 10), 10.5 cut to
    // 10; every object is asked, far included, though it finds nothing.
    const auto found = layer.GetColliders(Rect(40, 40, 8, 8), Position(20, 21));
    ASSERT_EQ(found.size(), 2u);
    // objectIndex is the object's place in this layer's list, so c reports 2 even though far
    // returned nothing.
    EXPECT_EQ(found[0].objectIndex, 0u);
    EXPECT_EQ(found[0].placed.collider.GetName(), "a");
    EXPECT_EQ(found[1].objectIndex, 2u);
    EXPECT_EQ(found[1].placed.position, Position(22, 22));
    EXPECT_EQ(objects[1].lastQuery, Rect(20, 20, 8, 8));
    EXPECT_EQ(objects[1].lastFrom, Position(10, 10));

    EXPECT_TRUE(Layer("empty", {10, 10}, {}, std::nullopt).GetColliders(kView, {}).empty());
}

TEST_F(LayerTest, StartAndStopReachEveryObjectInOrder) {
    Make("a", {0, 0});
    Make("b", {0, 0});
    // Entries are b then a: start and stop follow the list, not the order the objects were made.
    Layer layer("layer", {10, 10}, Entries({1, 0}), std::nullopt);
    layer.Start();
    layer.Stop();
    EXPECT_EQ(log, (std::vector<std::string>{"b start", "a start", "b stop", "a stop"}));
}

TEST_F(LayerTest, CopiesShareObjectsButNotTheirLists) {
    Make("a", {0, 0});
    Make("b", {10, 0});
    Make("c", {20, 0});
    Layer original("layer", {10, 10}, Entries({0, 1, 2}), std::nullopt);
    Layer copy = original;

    // Both layers hold the same object b, so moving it through the copy moves it for the original
    // too.
    copy.SetObjectPosition(1, {15, 40});
    EXPECT_EQ(original.GetObjectPosition(1), Position(15, 40));
    // Removing from the copy shifts only the copy's indexes: b becomes its index 0, while the
    // original still has a there.
    copy.RemoveObject(0);
    EXPECT_EQ(copy.GetObjectPosition(0), Position(15, 40));
    EXPECT_EQ(original.objects.size(), 3u);
    EXPECT_EQ(original.GetObjectPosition(0), Position(0, 0));

    log.clear();
    copy.Draw(*renderer, kView, {});
    EXPECT_EQ(log, (std::vector<std::string>{"b draw", "c draw"}));
}

TEST_F(LayerTest, IndexesPastTheEndAreRefused) {
    Make("a", {0, 0});
    Layer layer("layer", {10, 10}, Entries({0}), std::nullopt);
    const std::vector<std::pair<std::function<void()>, std::string>> calls = {
        {[&] { layer.GetObjectPosition(1); },
         "Movra::Position Movra::Scenes::Layer::GetObjectPosition(unsigned int) const invalid "
         "index (1), required < 1"},
        {[&] {
             layer.SetObjectPosition(7, {1, 1});
         },
         "void Movra::Scenes::Layer::SetObjectPosition(unsigned int, const Movra::Position&) "
         "invalid index (7), required < 1"},
        {[&] { layer.RemoveObject(1); },
         "void Movra::Scenes::Layer::RemoveObject(unsigned int) invalid index (1), required < 1"},
    };
    for (const auto& [call, message] : calls) {
        // Each refused call throws out_of_range naming itself and the current object count, and
        // changes nothing, as the checks after the loop confirm.
        EXPECT_EQ(TestSupport::ThrownMessage<std::out_of_range>(call), message);
    }
    EXPECT_EQ(layer.objects.size(), 1u);
    EXPECT_EQ(objects[0].position, Position(0, 0));
}

}  // namespace
