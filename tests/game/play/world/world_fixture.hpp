#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scenes/objects/tiles_matrix_object.hpp"
#include "engine/scenes/scene/scene.hpp"
#include "support/scene_doubles.hpp"
#include "support/scene_fixture.hpp"
#include "support/shapes.hpp"
#include "support/wav_file.hpp"
#include "support/with_mixer.hpp"

namespace WorldTests {

/// A layer of the scene under test: its name and its objects, in order.
struct LayerContents {
    std::string name;
    std::vector<Movra::Scenes::Object*> objects;
};

/// The scene objects fixture with an open mixer and the resources of the lifts: a long
/// "lift.sound" without fades, 4 by 4 arrows "arrow.up" red, "arrow.down" green and
/// "arrow.both" blue, and a 25 pixels wide animation "tiber.idle.left". The tile set "map.tiles"
/// has 60 tiles of one pixel. Objects made here live until the test ends.
class WorldTest : public TestSupport::WithMixer<TestSupport::SceneObjectsTest> {
  protected:
    void SetUp() override {
        WithMixer::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::WriteToneWav(dir.Path() / "tone.wav", 5000);
        catalogue.parseSampleJson(
            (dir.Path() / "tone.wav").string(),
            dir.Write("lift.sound.json",
                      R"({"sfx": {"sounds": [{"name.id": "lift.sound", "loop": 0}]}})")
                .string(),
            {});
        LoadGraphics("arrows", 12, 4, R"({"gfx": {"images": [
            {"name.id": "arrow.up", "width": 4, "height": 4},
            {"name.id": "arrow.down", "offset.x": 4, "width": 4, "height": 4},
            {"name.id": "arrow.both", "offset.x": 8, "width": 4, "height": 4}]}})",
                     {{0, 0, 4, 4, TestSupport::kRed},
                      {4, 0, 4, 4, TestSupport::kGreen},
                      {8, 0, 4, 4, TestSupport::kBlue}});
        LoadGraphics("hero", 50, 30, R"({"gfx": {"animations": [
            {"name.id": "tiber.idle.left", "width": 25, "height": 30, "fps": 2,
             "frames": {"first": {"x": 0, "y": 0}, "count": 2}}]}})");
        LoadGraphics("map.tiles", 60, 1, R"({"gfx": {"tilesets": [
            {"name.id": "map.tiles", "offset": {"x": 0, "y": 0},
             "tile.size": {"width": 1, "height": 1}, "columns": 60, "rows": 1}]}})");
    }
    void TearDown() override {
        scenes.clear();
        objects.clear();
        WithMixer::TearDown();
    }

    /// A recording object at position, kept by the fixture.
    Movra::Scenes::Object& Thing(const std::string& name, const Movra::Position& position) {
        objects.push_back(std::make_unique<TestSupport::RecordingObject>(log, name, position));
        return *objects.back();
    }
    /// A tile map of "map.tiles" at the origin, kept by the fixture.
    Movra::Scenes::Object& TileMap(const Movra::Scenes::TilesMatrixObject::Tiles& tiles) {
        objects.push_back(std::make_unique<Movra::Scenes::TilesMatrixObject>(
            catalogue.CheckNameId("map.tiles"), Movra::Position(0, 0), tiles,
            Movra::Scenes::ModifierList{}));
        return *objects.back();
    }
    /// A scene whose backgrounds are the given layers, in order, each indexed by its name, with
    /// an empty playfield; kept by the fixture.
    Movra::Scenes::Scene& SceneOf(const std::vector<LayerContents>& backgrounds) {
        std::vector<Movra::Scenes::Layer> layers;
        std::map<std::string, unsigned> indexes;
        for (const LayerContents& background : backgrounds) {
            std::vector<Movra::Scenes::Entry> entries;
            for (Movra::Scenes::Object* object : background.objects) {
                entries.emplace_back(*object);
            }
            indexes[background.name] = static_cast<unsigned>(layers.size());
            layers.emplace_back(background.name, Movra::Position(10, 10), entries, std::nullopt);
        }
        const Movra::Zone world(TestSupport::Rect(0, 0, 4000, 2000));
        const Movra::Zone inner(TestSupport::Rect(100, 60, 120, 80));
        scenes.push_back(std::make_unique<Movra::Scenes::Scene>(
            "world", Movra::Scenes::Camera({0, 0}, {0, 0}, world, inner), world,
            Movra::Position(0, 0), layers,
            Movra::Scenes::Layer("playfield", {10, 10}, {}, std::nullopt),
            std::vector<Movra::Scenes::Layer>{}, indexes));
        return *scenes.back();
    }

    /// The record the movement code writes for a platform collider.
    static Movra::Scenes::SceneCollider Platform(const std::string& name, unsigned layerIndex,
                                                 unsigned objectIndex) {
        return Movra::Scenes::SceneCollider{
            {objectIndex,
             {Movra::Position(0, 0),
              Movra::Colliders::Collider(name, TestSupport::Rect(0, 0, 20, 4))}},
            layerIndex};
    }

    std::vector<std::string> log;
    std::vector<std::unique_ptr<Movra::Scenes::Object>> objects;
    std::vector<std::unique_ptr<Movra::Scenes::Scene>> scenes;
};

}  // namespace WorldTests
