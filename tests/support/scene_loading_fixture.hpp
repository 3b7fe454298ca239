#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/scenes/loading/scene_manager.hpp"
#include "engine/scenes/objects/objects_factory.hpp"
#include "support/wav_file.hpp"
#include "support/with_mixer.hpp"
#include "tests/support/variables_fixture.hpp"

namespace TestSupport {

/// The scene ids of the loading tests.
enum class LoadingScene : int { Main = 0, Other = 1 };
using LoadingManager = Movra::Scenes::SceneManagerCore<LoadingScene>;

/// The lines with which the loaders pass a failure on.
inline constexpr const char* kScenesLoadFailed =
    "void Movra::Scenes::SceneManagerBase::LoadAssets(const "
    "std::initializer_list<std::__cxx11::basic_string<char> >&, const "
    "std::initializer_list<std::__cxx11::basic_string<char> >&) failed!\n";
inline constexpr const char* kPrefabsLoadFailed =
    "void Movra::Scenes::PrefabManager::LoadAssets(const "
    "std::initializer_list<std::__cxx11::basic_string<char> >&) failed!\n";

/// The signatures that begin the loaders' own messages.
inline const std::string kParseSceneLayer =
    "Movra::Scenes::Layer Movra::Scenes::SceneManagerBase::ParseSceneLayer(const json&)";
inline const std::string kParsePrefab =
    "std::shared_ptr<Movra::Scenes::Prefab> Movra::Scenes::PrefabManager::ParsePrefab(const "
    "json&)";
inline const std::string kResourceModifiers =
    "std::vector<std::vector<std::shared_ptr<Movra::Scenes::Modifier> > > "
    "Movra::Scenes::JsonBase::DetectAndParseResourceModifiers(const json&, const Movra::Size&, "
    "std::vector<Movra::Position, std::allocator<Movra::Position> >&, "
    "std::optional<Movra::Scenes::ObjectAttributes>&, Movra::Resources::Object&) const";
inline const std::string kPrefabModifiers =
    "std::vector<std::vector<std::shared_ptr<Movra::Scenes::Modifier> > > "
    "Movra::Scenes::JsonBase::DetectAndParsePrefabModifiers(const json&, const Movra::Size&, "
    "std::vector<Movra::Position, std::allocator<Movra::Position> >&, "
    "std::optional<Movra::Scenes::ObjectAttributes>&) const";

/// The sizes of a factory's eight lists: images, animations, sounds, musics, tiles matrices,
/// images matrices, texts, prefab placements.
inline std::array<std::size_t, 8> FactorySizes(const Movra::Scenes::ObjectsFactory& factory) {
    return {factory.GetImageObjects().size(),       factory.GetAnimationObjects().size(),
            factory.GetSoundObjects().size(),       factory.GetMusicObjects().size(),
            factory.GetTilesMatrixObjects().size(), factory.GetImagesMatrixObjects().size(),
            factory.GetTextObjects().size(),        factory.GetPrefabObjects().size()};
}

/// Which modifier instances a run of objects share: each object's list with every instance
/// numbered by its first appearance, so {{0}, {0}, {1}} says the first two share one.
inline std::vector<std::vector<int>> SharingPattern(
    const std::vector<Movra::Scenes::ModifierList>& lists) {
    std::map<const Movra::Scenes::Modifier*, int> numbers;
    std::vector<std::vector<int>> pattern;
    for (const Movra::Scenes::ModifierList& list : lists) {
        std::vector<int>& numbered = pattern.emplace_back();
        for (const auto& modifier : list) {
            const auto found = numbers.try_emplace(modifier.get(), int(numbers.size())).first;
            numbered.push_back(found->second);
        }
    }
    return pattern;
}

/// The position of a prefab member, whatever its class.
inline Movra::Position MemberPosition(const Movra::Scenes::ObjectVariant& member) {
    return std::visit([](const auto& object) { return object.position; }, member);
}

/// The modifiers of a prefab member, whatever its class.
inline const Movra::Scenes::ModifierList& MemberModifiers(
    const Movra::Scenes::ObjectVariant& member) {
    return std::visit(
        [](const auto& object) -> const Movra::Scenes::ModifierList& {
            return object.GetModifiers();
        },
        member);
}

/// The scene objects' resources and the game's two variables with an open mixer, plus the
/// sound "hum" (a tone that loops forever and fades out over 5 s), the music "tune", the cursor
/// "hand" and the 16 by 16 image "wide"; and a fresh scene manager that knows "test.scene" (Main)
/// and "other.scene" (Other). A test's prefab and scene files go to the folders PrefabFolder and
/// SceneFolder.
class SceneLoadingTest : public WithMixer<SceneVariablesTest> {
  protected:
    using json = nlohmann::json;

    void SetUp() override {
        WithMixer::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        const std::string wav = (dir.Path() / "tone.wav").string();
        WriteToneWav(wav, 200);
        catalogue.parseSampleJson(wav,
                                  dir.Write("hum.json", R"({"sfx": {"sounds": [
                          {"name.id": "hum", "loop": -1, "fade.out": 5000}]}})")
                                      .string(),
                                  {});
        catalogue.parseMusicJson(
            wav,
            dir.Write("tune.json", R"({"msx": {"musics": [{"name.id": "tune", "loop": 0}]}})")
                .string(),
            {});
        const std::string cursor =
            WriteGraphics("hand", 4, 4, R"({"cursor": {"name.id": "hand"}})");
        catalogue.parseMouseCursorJson(cursor, (dir.Path() / "hand.json").string(), {});
        LoadGraphics("wide", 16, 16,
                     R"({"gfx": {"images": [{"name.id": "wide", "width": 16, "height": 16}]}})",
                     {{0, 0, 16, 16, kBlue}});
        std::filesystem::create_directories(PrefabFolder());
        std::filesystem::create_directories(SceneFolder());
        manager = std::make_unique<LoadingManager>();
        manager->nameIds = {{"test.scene", LoadingScene::Main},
                            {"other.scene", LoadingScene::Other}};
    }
    void TearDown() override {
        manager.reset();
        WithMixer::TearDown();
    }

    std::string PrefabFolder() const { return (dir.Path() / "prefabs").string(); }
    std::string SceneFolder() const { return (dir.Path() / "scenes").string(); }
    /// Writes a prefab file of the prefab folder and returns its path.
    std::string WritePrefabs(const std::string& name, const std::string& text) const {
        return dir.Write("prefabs/" + name, text).string();
    }
    /// Writes a scene file of the scene folder and returns its path.
    std::string WriteScene(const std::string& name, const std::string& text) const {
        return dir.Write("scenes/" + name, text).string();
    }
    /// Loads the test's prefab and scene folders.
    void Load() { manager->LoadAssets({PrefabFolder()}, {SceneFolder()}); }

    /// A valid scene "test.scene" of 640 by 400 pixels, whose one background layer "back" on an
    /// 8 by 8 grid holds objects, with an empty playfield.
    static json SceneJson(const json& objects = json::array()) {
        json scene = json::parse(R"({"name": "Test scene", "scene": {
            "name.id": "test.scene",
            "move.zone": {"grid.definition": {"width": 16, "height": 16},
                          "offset": {"x": 0, "y": 0}, "size": {"width.g": 40, "height.g": 25}},
            "camera": {"grid.definition": {"width": 16, "height": 16},
                       "zero.position": {"x": 0, "y": 0}, "position": {"x": 0, "y": 0},
                       "limit.zone": {"offset": {"x": 0, "y": 0},
                                      "size": {"width.g": 40, "height.g": 25}},
                       "inner.move.zone": {"offset": {"x": 100, "y": 60},
                                           "size": {"width": 120, "height": 80}}},
            "player.init.position": {"x": 40, "y": 100},
            "backgrounds": [{"name.id": "back", "direction.multiplier": {"x": 10, "y": 10},
                             "grid.definition": {"width": 8, "height": 8}}],
            "playfield": null}})");
        scene["scene"]["backgrounds"][0]["objects"] = objects;
        return scene;
    }
    /// The text of SceneJson with the objects given as JSON text.
    static std::string SceneWithObjects(const std::string& objects) {
        return SceneJson(json::parse(objects)).dump();
    }
    /// A layer "l" with a multiplier of 10, an 8 by 8 grid and the objects given as JSON text.
    static json LayerJson(const std::string& objects) {
        json layer = json::parse(R"({"name.id": "l", "direction.multiplier": {"x": 10, "y": 10},
                                     "grid.definition": {"width": 8, "height": 8}})");
        layer["objects"] = json::parse(objects);
        return layer;
    }

    std::unique_ptr<LoadingManager> manager;
};

}  // namespace TestSupport
