/*
 * Reads prefab files into the manager's map of prefabs by name, building each prefab's members
 * directly as ObjectVariant values. LoadAssets resets the budget and walks the folders with
 * ReadEachJsonFile, which calls parseJson for each file after the loading check's file point.
 * parseJson walks the "prefabs" array and hands each definition to ParsePrefab. ParsePrefab
 * charges the shared budget before it reads anything and passes the budget on to
 * ParseResourceDescription for each member. Every definition and every member passes the check's
 * description point, so a stop can land between any two of them.
 */
#include "engine/scenes/loading/prefab_manager.hpp"

#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/files/regular_file.hpp"
#include "engine/resources/catalogue/description_file.hpp"
#include "engine/resources/catalogue/load_failure.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/scenes/loading/description_copies.hpp"

namespace Movra::Scenes {

namespace {

constexpr const char* kLoadAssets =
    "void Movra::Scenes::PrefabManager::LoadAssets(const "
    "std::initializer_list<std::__cxx11::basic_string<char> >&)";
constexpr const char* kParsePrefab =
    "std::shared_ptr<Movra::Scenes::Prefab> Movra::Scenes::PrefabManager::ParsePrefab(const "
    "json&)";

/// One member of a prefab at place, of the class that its resource's type asks for.
ObjectVariant MakeMember(const Resources::Object& resource, const Position& place,
                         const ResourceDescription& read, const ModifierList& modifiers) {
    // The resource's type picks the member class. Only images and sounds take a radius, defaulting
    // to 0 when the description has none, and any type outside the switch fails the whole prefab.
    const Resources::Id id = resource.GetId();
    switch (resource.GetType()) {
        case Resources::Type::Image:
            return ObjectVariant(std::in_place_type<ImageObject>, id, place, read.attributes,
                                 read.radius.value_or(0), read.alpha, modifiers);
        case Resources::Type::Font:
            return ObjectVariant(std::in_place_type<TextObject>, id, place, read.text, modifiers);
        case Resources::Type::Animation:
            return ObjectVariant(std::in_place_type<AnimationObject>, id, place, read.attributes,
                                 read.alpha, modifiers);
        case Resources::Type::Sound:
            return ObjectVariant(std::in_place_type<SoundObject>, id, place,
                                 read.radius.value_or(0), modifiers);
        case Resources::Type::Music:
            return ObjectVariant(std::in_place_type<MusicObject>, id, place, modifiers);
        case Resources::Type::TileSet:
            return ObjectVariant(std::in_place_type<TilesMatrixObject>, id, place, read.tiles,
                                 modifiers);
        case Resources::Type::ImagesMatrix:
            return ObjectVariant(std::in_place_type<ImagesMatrixObject>, id, place, modifiers);
        default:
            throw std::runtime_error(std::string(kParsePrefab) + " unsupported resource type");
    }
}

}  // namespace

void PrefabManager::LoadAssets(const std::initializer_list<std::string>& folders) {
    // The budget's totals span every file of this load and would otherwise carry on from the
    // previous load.
    budget_.Reset();
    Resources::ReadEachJsonFile(
        *this, folders,
        [this](const std::string& path) {
            // The file point comes before the file is opened, so a stop here never opens the next
            // file.
            loadingCheck.BeforeFile();
            parseJson(path);
        },
        kLoadAssets);
}

void PrefabManager::parseJson(const std::string& path) {
    Platform::RegularFile file(path);
    if (!file.IsOpen()) {
        throw Resources::DetailedError<std::runtime_error>(file.Failure(),
                                                           "Could not open file: " + path);
    }
    const json root = Resources::ParseDescription(file);
    // A root that is not an object, or has no "prefabs", is skipped without an error and adds
    // nothing.
    if (!root.is_object() || !root.contains("prefabs")) {
        return;
    }
    const json& definitions = root.at("prefabs");
    if (!definitions.is_array()) {
        throw std::runtime_error("Prefabs must be an array in: " + path);
    }
    for (const json& definition : definitions) {
        loadingCheck.BeforeDescription();
        // A definition without "name.id" throws here, before ParsePrefab charges anything to the
        // budget.
        auto name = definition.at("name.id").get<std::string>();
        std::shared_ptr<Prefab> prefab = ParsePrefab(definition);
        // An empty result is a definition without "objects": it was counted, but it stores nothing
        // and leaves any earlier prefab of that name in place.
        if (prefab == nullptr) {
            continue;
        }
        if (prefabs.contains(name)) {
            // The last definition wins; say so, as the earlier one was meant to be placed.
            std::cerr << "Warning: prefab '" << name << "' of " << path
                      << " replaces an earlier definition" << std::endl;
        }
        // insert_or_assign, unlike insert, lets the later definition replace the stored one.
        prefabs.insert_or_assign(std::move(name), std::move(prefab));
    }
}

std::shared_ptr<Prefab> PrefabManager::ParsePrefab(const json& definition) {
    // Even a definition that stores nothing costs its reading; uncounted, a few files of them
    // would take seconds and hundreds of megabytes unbounded.
    budget_.Take(kParsePrefab, 1, 1);
    if (!definition.is_object() || !definition.contains("objects")) {
        return nullptr;
    }
    const json& members = definition.at("objects");
    if (!members.is_array()) {
        throw std::runtime_error("Objects must be an array in prefab");
    }
    const Resources::ResourceManagerCore& catalogue = Resources::ResourceManager::Instance();
    // Inside a prefab lengths are pixels: "x.g" equals "x".
    const Size grid(1, 1);
    std::vector<ObjectVariant> made;
    for (const json& member : members) {
        // Each member passes the description point, so a prefab with many members can be stopped
        // partway through; the members built so far are dropped with made, and no prefab is
        // stored.
        loadingCheck.BeforeDescription();
        const Resources::Id id =
            catalogue.CheckNameId(member.at("resource.ref.id").get<std::string>());
        const Resources::Object& resource = catalogue.GetResource(id).object();
        // The budget is passed in, so this member's copies are counted before ForEachCopy makes
        // any of them.
        const ResourceDescription read = ParseResourceDescription(
            member, resource, grid, DescriptionPlace::Prefab, kParsePrefab, budget_);
        // Members are placed with LineOffset::Ignored, whereas layer resources use
        // LineOffset::Applied; each copy takes the entry of read.modifiers at the index
        // ForEachCopy passes with its place.
        ForEachCopy(kParsePrefab, read.positions, read.loop, LineOffset::Ignored,
                    [&](std::size_t k, const Position& place) {
                        made.push_back(MakeMember(resource, place, read, read.modifiers[k]));
                    });
    }
    return std::make_shared<Prefab>(Prefab{std::move(made)});
}

}  // namespace Movra::Scenes
