/*
 * Loads the prefab folders and then the scene folders, turning each scene file's JSON into a Scene
 * with its camera, move zone, start position and layers. LoadAssets hands the declared variables
 * to the prefab manager, whose load resets the shared budget; the scene files then go through the
 * derived class's ParseJson, which reaches ParseScene. ParseScene reads the camera and zones, then
 * the background, playfield and foreground layers in that order. Each entry of a layer becomes
 * either a resource or a prefab placement; both count against the prefab manager's budget and pass
 * its loading check before the factory makes their objects. Positions, zones and multipliers are
 * checked with WorldRange as they are read.
 */
#include "engine/scenes/loading/scene_manager_base.hpp"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/resources/catalogue/load_failure.hpp"
#include "engine/resources/catalogue/loading_stopped.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/scenes/loading/description_copies.hpp"
#include "engine/scenes/loading/world_range.hpp"

namespace Movra::Scenes {

namespace {

constexpr const char* kLoadAssets =
    "void Movra::Scenes::SceneManagerBase::LoadAssets(const "
    "std::initializer_list<std::__cxx11::basic_string<char> >&, const "
    "std::initializer_list<std::__cxx11::basic_string<char> >&)";
constexpr const char* kParseSceneLayer =
    "Movra::Scenes::Layer Movra::Scenes::SceneManagerBase::ParseSceneLayer(const json&)";
constexpr const char* kParseScene =
    "Movra::Scenes::Scene Movra::Scenes::SceneManagerBase::ParseScene(const json&)";
constexpr const char* kParseCamera =
    "Movra::Scenes::Camera Movra::Scenes::SceneManagerBase::ParseCamera(const json&) const";
constexpr const char* kGetLayerDrawOrder =
    "std::optional<Movra::Scenes::LayerDrawOrder> "
    "Movra::Scenes::SceneManagerBase::GetLayerDrawOrder(const json&) const";

/// The layers of a group: each element of value when it is an array; any other value is no
/// group at all.
template <class ReadLayer>
std::vector<Layer> ParseLayerGroup(const json& scene, const char* key, ReadLayer&& read) {
    // A missing key or a value that is not an array gives no layers rather than an error, so
    // "backgrounds" and "foregrounds" are optional while "playfield" is read with at() and is
    // required.
    std::vector<Layer> layers;
    const auto group = scene.find(key);
    if (group != scene.end() && group->is_array()) {
        for (const json& layer : *group) {
            layers.push_back(read(layer));
        }
    }
    return layers;
}

}  // namespace

SceneManagerBase::SceneManagerBase()
    : drawOrderNames{"default", "left.to.right", "right.to.left"} {}

void SceneManagerBase::LoadAssets(const std::initializer_list<std::string>& prefabFolders,
                                  const std::initializer_list<std::string>& sceneFolders) {
    try {
        // Copied before any prefab file is read, so the prefab files are read with the same
        // variables as the scene files.
        prefabManager.declaredVariables = declaredVariables;
        // The prefab manager names its own failed file.
        prefabManager.LoadAssets(prefabFolders);
    } catch (const Resources::LoadingStopped&) {
        throw;
    } catch (...) {
        // The prefab manager has already named the failed file; this line names the load it broke.
        std::cerr << kLoadAssets << " failed!" << std::endl;
        throw;
    }
    Resources::ReadEachJsonFile(
        *this, sceneFolders,
        [this](const std::string& path) {
            // This is the same check the prefab files used, so one stop function covers both
            // phases, and each scene file restarts the description count.
            prefabManager.loadingCheck.BeforeFile();
            ParseJson(path);
        },
        kLoadAssets);
}

Scene SceneManagerBase::ParseScene(const json& root) {
    // The name comes from the root and everything else from "scene"; a missing key throws from
    // at().
    auto name = root.at("name").get<std::string>();
    const json& scene = root.at("scene");

    const json& moveZoneValue = scene.at("move.zone");
    // The move zone's rectangle is read against its own "grid.definition", not against the
    // camera's grid or a layer's.
    const Size moveZoneGrid = ParsePixelSize(moveZoneValue.at("grid.definition"));
    const Zone moveZone(ParseRectangle(moveZoneValue, moveZoneGrid));
    WorldRange::CheckRectangle(kParseScene, "move.zone", moveZone);
    const Camera camera = ParseCamera(scene.at("camera"));
    const Position playerInitPosition = ParsePixelPosition(scene.at("player.init.position"));
    WorldRange::CheckPosition(kParseScene, "player.init.position", playerInitPosition);

    // The lambda captures this so that the free helper can call the member ParseSceneLayer.
    const auto read = [this](const json& layer) { return ParseSceneLayer(layer); };
    const std::vector<Layer> backgrounds = ParseLayerGroup(scene, "backgrounds", read);
    // Layers are read in draw order, so objects are made and counted against the budget for the
    // backgrounds first, then the playfield, then the foregrounds.
    const Layer playfield = ParseSceneLayer(scene.at("playfield"));
    const std::vector<Layer> foregrounds = ParseLayerGroup(scene, "foregrounds", read);

    // Indexes follow the stored order. With backgrounds "sky" and "hills" and the playfield
    // "main", main gets 2; a repeated name, such as several null layers all called "empty", keeps
    // the index of the last one.
    std::map<std::string, unsigned> indexes;
    unsigned index = 0;
    for (const Layer& layer : backgrounds) {
        indexes[layer.name] = index++;
    }
    indexes[playfield.name] = index++;
    for (const Layer& layer : foregrounds) {
        indexes[layer.name] = index++;
    }
    return Scene(std::move(name), camera, moveZone, playerInitPosition, backgrounds, playfield,
                 foregrounds, indexes);
}

Camera SceneManagerBase::ParseCamera(const json& camera) const {
    const Size grid = ParsePixelSize(camera.at("grid.definition"));
    const Position zeroPosition = ParsePixelPosition(camera.at("zero.position"));
    // The zero position is read in pixels, while position and both zones use the camera's grid.
    const Position position = ParsePosition(camera.at("position"), grid, true);
    const Zone limitZone(ParseRectangle(camera.at("limit.zone"), grid));
    const Zone innerMoveZone(ParseRectangle(camera.at("inner.move.zone"), grid));
    // All four values are read before any is checked, so a malformed key throws before any range
    // failure is reported.
    WorldRange::CheckPosition(kParseCamera, "zero.position", zeroPosition);
    WorldRange::CheckPosition(kParseCamera, "position", position);
    WorldRange::CheckRectangle(kParseCamera, "limit.zone", limitZone);
    WorldRange::CheckRectangle(kParseCamera, "inner.move.zone", innerMoveZone);
    return Camera(zeroPosition, position, limitZone, innerMoveZone);
}

Layer SceneManagerBase::ParseSceneLayer(const json& layer) {
    // A null layer becomes an object-free layer named "empty" with a zero multiplier and still
    // takes its slot in the index order.
    if (layer.is_null()) {
        return Layer("empty", Position(0, 0), {}, std::nullopt);
    }
    if (!layer.is_object() || !layer.contains("name.id")) {
        throw std::runtime_error(std::string(kParseSceneLayer) + " missing name.id");
    }
    const auto name = layer.at("name.id").get<std::string>();
    if (const auto description = layer.find("description"); description != layer.end()) {
        // Free text for the file's readers; only its type is checked.
        (void)description->get<std::string>();
    }
    // The multiplier is checked before any objects are read, so a bad value fails the layer
    // without making a single object.
    const Position multiplier = ParsePixelPosition(layer.at("direction.multiplier"));
    WorldRange::CheckMultiplier(kParseSceneLayer, multiplier);
    const auto objects = layer.find("objects");
    // Without "objects", the layer needs neither "grid.definition" nor "draw.order", and its draw
    // order stays empty.
    if (objects == layer.end()) {
        return Layer(name, multiplier, {}, std::nullopt);
    }
    const std::optional<LayerDrawOrder> drawOrder = GetLayerDrawOrder(layer);
    const Size grid = ParsePixelSize(layer.at("grid.definition"));
    std::vector<Entry> entries;
    for (const json& description : *objects) {
        // Each entry passes the description point before it is read, so a long "objects" array can
        // be stopped between entries.
        prefabManager.loadingCheck.BeforeDescription();
        ParseLayerObject(description, grid, entries);
    }
    return Layer(name, multiplier, entries, drawOrder);
}

std::optional<LayerDrawOrder> SceneManagerBase::GetLayerDrawOrder(const json& layer) const {
    if (!layer.is_object()) {
        return std::nullopt;
    }
    const auto found = layer.find("draw.order");
    if (found == layer.end()) {
        return std::nullopt;
    }
    // A "draw.order" that is not a string throws from get; "default" maps to LeftToRight, the same
    // as "left.to.right".
    const auto order = found->get<std::string>();
    if (order == drawOrderNames[0] || order == drawOrderNames[1]) {
        return LayerDrawOrder::LeftToRight;
    }
    if (order == drawOrderNames[2]) {
        return LayerDrawOrder::RightToLeft;
    }
    throw std::runtime_error(std::string(kGetLayerDrawOrder) +
                             " unknown draw.order type: " + order);
}

void SceneManagerBase::ReleasePrefabsAndObjects() {
    // The budget is reset along with the prefabs, so a later LoadAssets counts from zero and not
    // on top of released objects.
    prefabManager.prefabs.clear();
    prefabManager.Budget().Reset();
    objectsFactory.Release();
}

void SceneManagerBase::ParseLayerObject(const json& description, const Size& grid,
                                        std::vector<Entry>& entries) {
    const auto name = description.at("resource.ref.id").get<std::string>();
    const Resources::ResourceManagerCore& catalogue = Resources::ResourceManager::Instance();
    // A name that is both a resource and a prefab is the resource.
    if (catalogue.HasNameId(name)) {
        const Resources::Object& resource =
            catalogue.GetResource(catalogue.CheckNameId(name)).object();
        ParseResourceObject(description, resource, grid, entries);
        return;
    }
    // The catalogue is checked first, so only names it does not know reach this map; the map
    // already holds every prefab of the load, because the prefab folders are read before any
    // scene.
    const auto prefab = prefabManager.prefabs.find(name);
    if (prefab == prefabManager.prefabs.end()) {
        throw std::runtime_error(std::string(kParseSceneLayer) +
                                 " unknown resource.ref.id, not a resource not a scene prefab");
    }
    ParsePrefabPlacement(description, *prefab->second, grid, entries);
}

void SceneManagerBase::ParseResourceObject(const json& description,
                                           const Resources::Object& resource, const Size& grid,
                                           std::vector<Entry>& entries) {
    // The budget is passed in, so the description's copies are counted before ForEachCopy makes
    // any object.
    ResourceDescription read =
        ParseResourceDescription(description, resource, grid, DescriptionPlace::Layer,
                                 kParseSceneLayer, prefabManager.Budget());
    // Layer resources use LineOffset::Applied, unlike prefab members and prefab placements.
    ForEachCopy(
        kParseSceneLayer, read.positions, read.loop, LineOffset::Applied,
        [&](std::size_t k, const Position& place) {
            const ModifierList& modifiers = read.modifiers[k];
            // Tile sets take their tiles and fonts take their text. Every other type goes through
            // the overload with attributes, radius and alpha, and here the radius stays optional,
            // whereas prefab members default it to 0.
            switch (resource.GetType()) {
                case Resources::Type::TileSet:
                    entries.emplace_back(
                        objectsFactory.newObject(resource, place, read.tiles, modifiers));
                    break;
                case Resources::Type::Font:
                    entries.emplace_back(
                        objectsFactory.newObject(resource, place, read.text, modifiers));
                    break;
                default:
                    entries.emplace_back(objectsFactory.newObject(
                        resource, place, read.attributes, read.radius, read.alpha, modifiers));
            }
        });
}

void SceneManagerBase::ParsePrefabPlacement(const json& description, const Prefab& prefab,
                                            const Size& grid, std::vector<Entry>& entries) {
    const std::vector<Position> positions = ParsePositions(description, grid);
    // A placement with no positions throws before anything is counted against the budget.
    if (positions.empty()) {
        throw std::runtime_error(std::string(kParseSceneLayer) + " missing position(s)");
    }
    const std::optional<ObjectAttributes> attributes = ParseObjectAttributes(description);
    // Without step keys the copies of a placement stack on one point.
    const LoopDefinition loop = ParseOptionalLoopDefinition(description, Size(0, 0), grid);
    // A placement copies every member; an empty prefab still makes its placement.
    const std::uint64_t objects = ObjectBudget::Count(
        positions.size(), loop, std::max<std::size_t>(1, prefab.objects.size()));
    // This is the number of placements alone, 6 in that example, which multiplies the parts of
    // each placement.
    const std::uint64_t copies = ObjectBudget::Count(positions.size(), loop, 1);
    const ModifierLists modifiers = DetectAndParsePrefabModifiers(
        description, grid, positions, attributes,
        [&](std::uint64_t handles, std::uint64_t modifierParts) {
            // Members are walked only for placements that copy them.
            const std::uint64_t each =
                copies == 0 ? 0 : ObjectBudget::PlacementParts(prefab, handles);
            // Parts add each copy's placement parts to one modifier list per position: 6 copies of
            // 10 parts over 3 positions of 4 modifier parts give 60 + 12 = 72.
            prefabManager.Budget().Take(
                kParseSceneLayer, objects,
                ObjectBudget::Parts(copies, each, positions.size(), modifierParts));
        });
    // The placement's objects are made only after DetectAndParsePrefabModifiers has returned, so
    // any throw it passes on leaves entries without a single one of them.
    ForEachCopy(
        kParseSceneLayer, positions, loop, LineOffset::Ignored,
        [&](std::size_t k, const Position& place) {
            entries.emplace_back(objectsFactory.newObject(place, prefab, attributes, modifiers[k]));
        });
}

}  // namespace Movra::Scenes
