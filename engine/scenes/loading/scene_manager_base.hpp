#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/scenes/loading/json_base.hpp"
#include "engine/scenes/loading/prefab_manager.hpp"
#include "engine/scenes/objects/entry.hpp"
#include "engine/scenes/objects/objects_factory.hpp"
#include "engine/scenes/scene/camera.hpp"
#include "engine/scenes/scene/layer.hpp"
#include "engine/scenes/scene/scene.hpp"

namespace Movra::Scenes {

/// The engine's part of the scene manager: it reads the prefab folders, then every scene file,
/// and turns the JSON of a scene into its camera, layers and objects, which its factory owns
/// for as long as the manager lives. Which scene ids exist and where scenes go is the derived
/// class's choice, through ParseJson.
class SceneManagerBase : public JsonBase {
  public:
    SceneManagerBase(const SceneManagerBase&) = delete;
    SceneManagerBase& operator=(const SceneManagerBase&) = delete;

    /// Reads the prefabs of prefabFolders, then every ".json" file of sceneFolders with
    /// ParseJson, in order, all of them counting against one budget (ObjectBudget) and checked
    /// through the prefab manager's loading check; the prefab manager reads with this manager's
    /// declared variables. A failure names the file and is reported on standard error, then
    /// passed on unchanged; LoadingStopped from the check is passed on without a report.
    void LoadAssets(const std::initializer_list<std::string>& prefabFolders,
                    const std::initializer_list<std::string>& sceneFolders);
    /// Reads one scene file and stores its scene.
    virtual void ParseJson(const std::string& path) = 0;

    /// The scene of a scene file's root, its objects made in the order backgrounds, playfield,
    /// foregrounds. A name shared by two layers indexes the later one.
    Scene ParseScene(const json& root);
    /// The camera of a scene's "camera".
    Camera ParseCamera(const json& camera) const;
    /// A layer with its objects, made through the factory; null gives the empty layer "empty".
    Layer ParseSceneLayer(const json& layer);
    /// The layer's "draw.order"; empty without one.
    std::optional<LayerDrawOrder> GetLayerDrawOrder(const json& layer) const;

    /// "default", "left.to.right" and "right.to.left".
    const std::array<std::string, 3> drawOrderNames;
    PrefabManager prefabManager;
    ObjectsFactory objectsFactory;

  protected:
    SceneManagerBase();
    ~SceneManagerBase() = default;

    /// Drops the prefabs, then every scene object, and starts a new budget; for the release
    /// step, once no scene refers to the objects any more. Harmless when run again.
    void ReleasePrefabsAndObjects();

  private:
    /// Reads one entry of a layer's "objects" and appends its objects to entries.
    void ParseLayerObject(const json& description, const Size& grid, std::vector<Entry>& entries);
    /// A description of a resource: one object per copy, through the factory.
    void ParseResourceObject(const json& description, const Resources::Object& resource,
                             const Size& grid, std::vector<Entry>& entries);
    /// A description that places a prefab: one prefab object per copy.
    void ParsePrefabPlacement(const json& description, const Prefab& prefab, const Size& grid,
                              std::vector<Entry>& entries);
};

}  // namespace Movra::Scenes
