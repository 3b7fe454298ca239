#pragma once

#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/platform/app/release_order.hpp"
#include "engine/resources/catalogue/description_file.hpp"
#include "engine/scenes/loading/scene_manager_base.hpp"
#include "engine/scenes/scene/scene.hpp"

namespace Movra::Scenes {

/// The scene manager of a game whose scenes are named by T: the scene files' "name.id"s map to
/// T through nameIds, and every scene is kept in scenes under its id. The release sequence drops
/// the scenes, which stops their objects, then the prefabs, then the objects themselves, while
/// the mixer and the renderer still exist.
template <class T>
class SceneManagerCore final : public SceneManagerBase {
  public:
    SceneManagerCore() : release_(Platform::ReleaseStage::Scenes, [this] { Release(); }) {}

    /// Reads one scene file; the id is checked before anything else of the file is read. The
    /// first scene of an id stays: a later one is built, stopped and dropped with a warning.
    /// A scene to be stored passes checkScene first.
    void ParseJson(const std::string& path) override {
        const json root = Resources::ReadDescriptionFile(kParseJson, path);
        const json& scene = root.at("scene");
        const T id = checkNameId(scene);
        Scene parsed = ParseScene(root);
        if (scenes.contains(id)) {
            std::cerr << "Warning: scene '" << scene.at("name.id").template get<std::string>()
                      << "' of " << path << " dropped, the id is loaded already" << std::endl;
            return;
        }
        if (checkScene) {
            checkScene(id, parsed);
        }
        // Moved, not copied: a stray copy would stop the shared objects as it ends.
        scenes.emplace(id, std::move(parsed));
    }

    /// The id of a scene object's "name.id"; a name without an id throws std::runtime_error.
    T checkNameId(const json& scene) const {
        const auto name = scene.at("name.id").template get<std::string>();
        const auto found = nameIds.find(name);
        if (found == nameIds.end()) {
            throw std::runtime_error(std::string(kCheckNameId) + " undefined name.id=" + name);
        }
        return found->second;
    }

    /// Drops the scenes, then the prefabs and every scene object; harmless when run again.
    void Release() {
        scenes.clear();
        ReleasePrefabsAndObjects();
    }

    /// Scene "name.id" to id, assigned by the game before loading.
    std::map<std::string, T> nameIds;
    /// What the game needs of a scene of its id, set before loading: a throw fails the scene's
    /// file, which the load names, instead of the game when it starts.
    std::function<void(T, const Scene&)> checkScene;
    /// One scene per id; users copy the scene they play.
    std::map<T, Scene> scenes;

  private:
    // The game's SceneId is the one instantiation, and the texts name it.
    static constexpr const char* kParseJson =
        "void Movra::Scenes::SceneManagerCore<T>::ParseJson(const string&) [with T = SceneId; "
        "std::string = std::__cxx11::basic_string<char>]";
    static constexpr const char* kCheckNameId =
        "T Movra::Scenes::SceneManagerCore<T>::checkNameId(const json&) const [with T = SceneId; "
        "json = nlohmann::json_abi_v3_11_3::basic_json<>]";

    Platform::ReleaseRegistration release_;
};

/// The accessor of the single scene manager of a game.
template <class T>
class SceneManager {
  public:
    /// The manager, created empty on first use.
    static SceneManagerCore<T>& Instance() {
        static SceneManagerCore<T> manager;
        return manager;
    }
};

}  // namespace Movra::Scenes
