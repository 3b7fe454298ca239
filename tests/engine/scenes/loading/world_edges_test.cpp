// Scenes whose every place, zone and factor lies at the edge of what loading accepts are played
// the way the game plays them: the hero's place in thousandths of a pixel, the camera following
// him to the move zone's far corners, every layer drawn and asked for colliders. Under the
// undefined-behaviour sanitizer any sum or product that leaves 32 bits fails the test, so the
// range that loading enforces is shown to be one that play can compute in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/scene_loading_fixture.hpp"

namespace {

using json = nlohmann::json;
using Movra::Position;

class WorldEdgesTest : public TestSupport::SceneLoadingTest {
  protected:
    /// A scene whose places all lie at edge (a million pixels one way or the other) and whose
    /// layers move sign × a hundred times as fast as the camera.
    static json EdgeScene(int sign) {
        const int edge = sign * 1000000;
        const json place = {{"x", edge}, {"y", edge}};
        const json zone = {{"offset", place}, {"size", {{"width", 1000000}, {"height", 1000000}}}};
        json scene = {{"name", "Edges"},
                      {"scene",
                       {{"name.id", "test.scene"},
                        {"move.zone", zone},
                        {"camera",
                         {{"grid.definition", {{"width", 1}, {"height", 1}}},
                          {"zero.position", place},
                          {"position", place},
                          {"limit.zone", zone},
                          {"inner.move.zone", zone}}},
                        {"player.init.position", place},
                        {"playfield", nullptr}}}};
        scene["scene"]["move.zone"]["grid.definition"] = {{"width", 1}, {"height", 1}};
        json objects = json::array();
        objects.push_back({{"resource.ref.id", "red"}, {"positions", {place, {{"x", -edge}}}}});
        objects.push_back({{"resource.ref.id", "walk"},
                           {"x", edge},
                           {"y", -edge},
                           {"modifiers",
                            {{{"type", "position"},
                              {"mode", "pingpong.loop"},
                              {"time", 40},
                              {"target", {{"x", -edge}}}}}}});
        objects.push_back({{"resource.ref.id", "hum"}, {"x", edge}, {"y", edge}, {"r", 1000000}});
        objects.push_back({{"resource.ref.id", "pair"}, {"x", edge}, {"y", edge}});
        objects.push_back({{"resource.ref.id", "far"}, {"x", edge}, {"y", edge}});
        json tiles = {{"resource.ref.id", "tiles"}, {"x", edge}, {"y", edge}};
        // As wide as the world allows: 62 500 tiles of 16 pixels.
        tiles["data"] = json::array({json(62500, 0), json(62500, 3)});
        objects.push_back(tiles);
        json text = {{"resource.ref.id", "mono"}, {"x", edge}, {"y", edge}};
        text["text"] = std::string(125000, 'A');
        objects.push_back(text);
        for (const int factor : {1000, -1000, 0}) {
            scene["scene"]["backgrounds"].push_back(
                {{"name.id", "x" + std::to_string(factor)},
                 {"direction.multiplier", {{"x", sign * factor}, {"y", -sign * factor}}},
                 {"grid.definition", {{"width", 1}, {"height", 1}}},
                 {"objects", objects}});
        }
        return scene;
    }

    /// value in thousandths kept between a zone's start and one pixel past its end.
    static int Clamped(int value, int start, int length) {
        const std::int64_t low = std::int64_t{start} * 1000;
        return static_cast<int>(
            std::clamp<std::int64_t>(value, low, low + std::int64_t{length} * 1000));
    }

    /// Follows a hero from his start to each corner of the move zone and back, as the game does
    /// every frame, drawing and asking every group for colliders on the way.
    void Play(const Movra::Scenes::Scene& loaded) {
        Movra::Scenes::Scene scene = loaded;
        scene.Start();
        // The game's own start: the place in thousandths, clamped into the move zone.
        Position hero(scene.playerInitPosition.x * 1000, scene.playerInitPosition.y * 1000);
        const Movra::Zone& zone = scene.moveZone;
        const std::vector<Position> corners = {
            {zone.x * 1000, zone.y * 1000},
            {(zone.x + zone.width) * 1000, (zone.y + zone.height) * 1000},
            {(zone.x + zone.width) * 1000 + 999, zone.y * 1000 - 999},
            hero};
        Position from = hero;
        for (Position target : corners) {
            const Position wanted(Clamped(target.x, zone.x, zone.width),
                                  Clamped(target.y, zone.y, zone.height));
            scene.ClampToMoveZone(target, false);
            EXPECT_EQ(target, wanted);
            (void)scene.FollowCameraPrecise(target, false);
            const Position pixel(target.x / 1000, target.y / 1000);
            (void)scene.ToScreenPosition(pixel);
            (void)scene.ToWorldPosition(pixel);
            scene.DrawBackgrounds(*renderer);
            scene.DrawPlayfield(*renderer, {{pixel, [] {}}});
            scene.DrawForegrounds(*renderer);
            scene.DrawBackgroundsColliders(*renderer);
            const Movra::Rectangle query(pixel, Movra::Size(20, 40));
            const Position origin(from.x / 1000, from.y / 1000);
            (void)scene.GetBackgroundsColliders(query, origin);
            (void)scene.GetPlayfieldColliders(query, origin);
            (void)scene.GetForegroundsColliders(query, std::nullopt);
            from = target;
            Time().Advance(25);
        }
        scene.Stop();
    }
};

TEST_F(WorldEdgesTest, ScenesAtTheWorldsEdgesPlayWithinThirtyTwoBits) {
    LoadGraphics("far", 8, 8, R"({"gfx": {"images": [{"name.id": "far", "width": 8,
        "height": 8, "collider": {"name": "wall", "type": "rectangle"}}]}})",
                 {});
    // A prefab whose member stands at the world's edge, placed at the edge: a million pixels
    // beyond it.
    WritePrefabs("edges.json", R"({"prefabs": [{"name.id": "corner", "objects": [
        {"resource.ref.id": "far", "x": 1000000, "y": -1000000},
        {"resource.ref.id": "red", "x": -1000000, "y": 1000000}]}]})");
    for (const int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        json scene = EdgeScene(sign);
        scene["scene"]["foregrounds"] = {
            {{"name.id", "placed"},
             {"direction.multiplier", {{"x", 1000}, {"y", 1000}}},
             {"grid.definition", {{"width", 1}, {"height", 1}}},
             {"objects",
              {{{"resource.ref.id", "corner"},
                {"positions",
                 {{{"x", sign * 1000000}, {"y", sign * 1000000}},
                  {{"x", -sign * 1000000}, {"y", sign * 1000000}}}}}}}}};
        WriteScene("edges.json", scene.dump());
        manager = std::make_unique<TestSupport::LoadingManager>();
        manager->nameIds = {{"test.scene", TestSupport::LoadingScene::Main}};
        Load();
        Play(manager->scenes.at(TestSupport::LoadingScene::Main));
    }
}

}  // namespace
