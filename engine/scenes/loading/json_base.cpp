/*
 * Reads the object descriptions of scene and prefab files from JSON into positions, loop
 * repetition, flips, texts, tile rows and modifier lists, one list per position.
 * ParseResourceDescription sets the order of the steps: positions, radius, alpha, attributes, tile
 * data or text, loop, and modifiers last, so the first fault met in that order is the one
 * reported. Each modifier entry becomes a maker that builds a new modifier for a position index.
 * All entries are read and built for the first position, then the caller's count check runs, and
 * only after it are the other positions filled. The only member state read is declaredVariables,
 * which checks variable-driven entries when it is set.
 */
#include "engine/scenes/loading/json_base.hpp"

#include <SDL.h>

#include <cfloat>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/json/json_int.hpp"
#include "engine/core/json/json_value_or.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/scenes/loading/object_budget.hpp"
#include "engine/scenes/loading/world_range.hpp"
#include "engine/scenes/modifiers/animation_modifier.hpp"
#include "engine/scenes/modifiers/image_modifier.hpp"
#include "engine/scenes/modifiers/position_modifier.hpp"
#include "engine/scenes/modifiers/show_hide_modifier.hpp"
#include "engine/scenes/modifiers/variable_check.hpp"

namespace Movra::Scenes {

namespace {

// Signature texts that begin the messages of the checks here that get no signature from their
// caller.
constexpr const char* kParseText =
    "std::string Movra::Scenes::JsonBase::ParseText(const json&) const";
constexpr const char* kParseTilesMatrix =
    "std::vector<std::vector<int> > Movra::Scenes::JsonBase::ParseTilesMatrix(const json&) const";
constexpr const char* kParseLoop =
    "Movra::Scenes::LoopDefinition Movra::Scenes::JsonBase::ParseOptionalLoopDefinition(const "
    "json&, const Movra::Size&, const Movra::Size&) const";
constexpr const char* kResourceModifiers =
    "std::vector<std::vector<std::shared_ptr<Movra::Scenes::Modifier> > > "
    "Movra::Scenes::JsonBase::DetectAndParseResourceModifiers(const json&, const Movra::Size&, "
    "std::vector<Movra::Position, std::allocator<Movra::Position> >&, "
    "std::optional<Movra::Scenes::ObjectAttributes>&, Movra::Resources::Object&) const";
constexpr const char* kPrefabModifiers =
    "std::vector<std::vector<std::shared_ptr<Movra::Scenes::Modifier> > > "
    "Movra::Scenes::JsonBase::DetectAndParsePrefabModifiers(const json&, const Movra::Size&, "
    "std::vector<Movra::Position, std::allocator<Movra::Position> >&, "
    "std::optional<Movra::Scenes::ObjectAttributes>&) const";

/// The member of an object, or null when the value is no object or lacks the key.
const json* Member(const json& value, const char* key) {
    // A value that is not an object (an array, a number, null) has no members, so every optional
    // key reads as absent instead of making the JSON library throw.
    if (!value.is_object()) {
        return nullptr;
    }
    const auto found = value.find(key);
    return found == value.end() ? nullptr : &*found;
}

/// A length under its pixel key, or under its cell key times cell, or fallback without either.
int StepOrDefault(const json& loop, const char* pixelKey, const char* cellKey, int cell,
                  int fallback) {
    const json* pixels = Member(loop, pixelKey);
    const json* cells = Member(loop, cellKey);
    // The pixel form is read first, but callers run RejectBothForms beforehand, so both forms
    // never arrive together. Example: "step.x.g": 3 with a 16-pixel cell is scaled by the cell
    // width to 48 pixels. With neither key the fallback is used: the resource's size for steps, 0
    // for the offset.
    if (pixels != nullptr) {
        return JsonToInt(*pixels);
    }
    if (cells != nullptr) {
        return ScaledJsonInt(JsonToInt(*cells), cell);
    }
    return fallback;
}

void RejectBothForms(const json& loop, const char* pixelKey, const char* cellKey) {
    if (Member(loop, pixelKey) != nullptr && Member(loop, cellKey) != nullptr) {
        throw std::runtime_error(std::string(kParseLoop) + "(..) '" + pixelKey + "' && '" +
                                 cellKey + "' can't be defined simultaneously!");
    }
}

/// A single-precision key; a number beyond its range becomes an infinity, as a conversion by
/// the hardware would, instead of being undefined.
float FloatKey(double value) {
    // Converting a double outside float's range to float is undefined in C++, hence the explicit
    // bounds: 1e39 is above FLT_MAX (about 3.4e38) and becomes +infinity.
    if (value > FLT_MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -FLT_MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

/// The key that a values-map element's "value" stands for, by its JSON type.
GlobalVariableValue ValueKey(const json& value) {
    switch (value.type()) {
        // Integers, floats, strings and booleans become different alternatives of the key, so 1
        // and 1.0 map to different keys.
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return JsonToInt(value);
        case json::value_t::number_float:
            return FloatKey(value.get<double>());
        case json::value_t::string:
            return value.get<std::string>();
        case json::value_t::boolean:
            return value.get<bool>();
        default:
            // Null, arrays and objects all become the integer key 0, the same key as a literal 0
            // value.
            return 0;
    }
}

/// Makes the modifier of one entry for the position of index k.
using ModifierMaker = std::function<std::shared_ptr<Modifier>(std::size_t k)>;

/// One entry as read: what makes its modifiers (nothing for an entry that makes none) and the
/// parts (ObjectBudget) of each instance.
struct ReadEntry {
    ModifierMaker make;
    // One part for the modifier itself; a resource entry adds one per mapped value.
    std::uint64_t parts = 1;
};

/// What a modifier entry needs of the declared variables, when there are any.
void CheckDeclared(const JsonBase& readers, const char* signature, const std::string& variable,
                   const GlobalVariableValue& kind) {
    // With no declared table, any variable name passes. The variant index of kind tells
    // CheckVariableIn which value type the modifier will need.
    if (readers.declaredVariables.has_value()) {
        CheckVariableIn(*readers.declaredVariables, signature, variable, kind.index());
    }
}

/// A "resource" entry for an object of resource, which makes one modifier per position. Every
/// mapped resource must be of resource's own kind: another kind would only fail when its value
/// first comes up during play.
ReadEntry ReadResourceEntry(const JsonBase& readers, const json& entry, Uint64 delay,
                            const Resources::Object& resource, const char* signature) {
    // The variable is read before the values, so an entry that lacks "variable" fails before any
    // name lookup.
    auto variable = entry.at("variable").get<std::string>();
    const Resources::ResourceManagerCore& catalogue = Resources::ResourceManager::Instance();
    ResourceModifier::ValuesMap valuesMap;
    std::vector<std::pair<std::string, Resources::Id>> mapped;
    // Each name is resolved through the catalogue as it is read. insert_or_assign lets a later
    // element with an equal value replace an earlier element's id, while mapped keeps every name,
    // so each one is still kind-checked below.
    for (const json& element : entry.at("values.map")) {
        auto name = element.at("resource.ref.id").get<std::string>();
        const Resources::Id id = catalogue.CheckNameId(name);
        valuesMap.insert_or_assign(ValueKey(element.at("value")), id);
        mapped.emplace_back(std::move(name), id);
    }
    const Resources::Type kind = resource.GetType();
    // Only images and animations can switch resources. This test runs after every name has gone
    // through CheckNameId.
    if (kind != Resources::Type::Image && kind != Resources::Type::Animation) {
        throw std::runtime_error("unsupported type for ResourceModifier");
    }
    const char* kindName = kind == Resources::Type::Image ? "Image" : "Animation";
    for (const auto& [name, id] : mapped) {
        // Example: an Image object whose map names an Animation fails here while loading, not when
        // the value first comes up in play.
        if (catalogue.GetResource(id).object().GetType() != kind) {
            throw std::runtime_error(std::string(kResourceModifiers) + " values.map resource '" +
                                     name + "' is not " + kindName);
        }
    }
    // Without values the modifier never reads its variable.
    if (!valuesMap.empty()) {
        // The declaration is checked against the type of the key at begin() only.
        CheckDeclared(readers, signature, variable, valuesMap.begin()->first);
    }
    // Example: three distinct values give parts 4, one for the modifier and one per mapped id.
    const std::uint64_t parts = 1 + valuesMap.size();
    // The maker ignores k: every position gets its own instance, built from the same variable, map
    // and delay. kind chooses the class.
    ModifierMaker make = [variable = std::move(variable), valuesMap = std::move(valuesMap), delay,
                          kind](std::size_t) -> std::shared_ptr<Modifier> {
        if (kind == Resources::Type::Image) {
            return std::make_shared<ImageModifier>(variable, valuesMap, delay);
        }
        return std::make_shared<AnimationModifier>(variable, valuesMap, delay);
    };
    return {std::move(make), parts};
}

/// A "position" entry, which moves each position's object from that position to the target.
ReadEntry ReadPositionEntry(const JsonBase& readers, const json& entry, Uint64 delay,
                            const Size& grid, const std::vector<Position>& positions,
                            const std::optional<ObjectAttributes>& attributes,
                            const char* signature) {
    const PositionModifierMode mode =
        PositionModifier::stringToEnum(entry.at("mode").get<std::string>());
    // A negative time, like a negative delay, is taken as the unsigned count it converts to.
    const auto time = static_cast<Uint64>(JsonToInt(entry.at("time")));
    // distance stays absent unless the entry has the key.
    std::optional<int> distance;
    if (const json* value = Member(entry, "distance")) {
        distance = JsonToInt(*value);
    }
    const Position target = readers.ParsePosition(entry.at("target"), grid, true);
    // The target is one fixed place that every position's modifier shares. It is checked once
    // against the world's range under the label "target".
    WorldRange::CheckPosition(signature, "target", target);
    std::optional<ObjectAttributes> fromAttributes;
    std::optional<ObjectAttributes> toAttributes;
    // Attributes take part only when the entry has its own "attributes": the move then runs from
    // the description's attributes to the entry's. Otherwise both stay absent.
    if (entry.contains("attributes")) {
        toAttributes = readers.ParseObjectAttributes(entry);
        fromAttributes = attributes;
    }
    // positions is captured by reference, and each call reads positions[k] as the start. The
    // makers are called only inside ParseModifierEntries, while the caller's vector is alive.
    return {[&positions, target, fromAttributes, toAttributes, mode, time, distance,
             delay](std::size_t k) -> std::shared_ptr<Modifier> {
        return std::make_shared<PositionModifier>(positions[k], target, fromAttributes,
                                                  toAttributes, mode, time, distance, delay);
    }};
}

/// A "show.hide" entry.
ReadEntry ReadShowHideEntry(const JsonBase& readers, const json& entry, const char* signature) {
    auto variable = entry.at("variable").get<std::string>();
    // A show/hide variable is checked as a boolean.
    CheckDeclared(readers, signature, variable, GlobalVariableValue(false));
    return {[variable = std::move(variable)](std::size_t) -> std::shared_ptr<Modifier> {
        return std::make_shared<ShowHideModifier>(variable);
    }};
}

/// Both modifier readers: resource is null for a prefab placement, which takes no "resource"
/// entries. Each entry is read and made for the first position, so that every fault of the
/// entries shows before check; the other positions follow once check has passed.
ModifierLists ParseModifierEntries(const JsonBase& readers, const json& description,
                                   const Size& grid, const std::vector<Position>& positions,
                                   const std::optional<ObjectAttributes>& attributes,
                                   const Resources::Object* resource, const char* signature,
                                   const ModifierCountCheck& check) {
    // One list per position. With no positions there are no lists: the entries are still read and
    // checked, but no modifier is built.
    ModifierLists lists(positions.size());
    const json* entries = Member(description, "modifiers");
    // An absent "modifiers" means no entries; a "modifiers" that is present but not an array
    // fails.
    if (entries != nullptr && !entries->is_array()) {
        throw std::runtime_error(std::string(signature) + "(..) 'modifiers' must be an array!");
    }
    // A static empty array lets the single loop below run over nothing when the key is absent.
    static const json kNoEntries = json::array();
    std::vector<ModifierMaker> makers;
    std::uint64_t parts = 0;
    for (const json& entry : entries != nullptr ? *entries : kNoEntries) {
        // A negative delay converts to a count near the largest, so such a modifier never
        // starts; kept, as that is how the format reads it.
        const auto delay = static_cast<Uint64>(JsonValueOr<int>(entry, "delay", 0));
        ReadEntry read;
        // Modifier::stringToEnum decides which type names are accepted.
        switch (Modifier::stringToEnum(entry.at("type").get<std::string>())) {
            case ModifierType::Position:
                read = ReadPositionEntry(readers, entry, delay, grid, positions, attributes,
                                         signature);
                break;
            case ModifierType::Resource:
                // A prefab placement passes a null resource, so any resource entry in it fails
                // here.
                if (resource == nullptr) {
                    throw std::runtime_error("unsupported modifier type for Prefab");
                }
                read = ReadResourceEntry(readers, entry, delay, *resource, signature);
                break;
            case ModifierType::ShowHide:
                read = ReadShowHideEntry(readers, entry, signature);
                break;
            case ModifierType::Translate:
                // No entry names it: only code makes translate modifiers.
                continue;
        }
        // Building for position 0 here runs each maker once before check. A fault that shows only
        // while a modifier is constructed is therefore reported before the budget is taken.
        if (!lists.empty()) {
            lists.front().push_back(read.make(0));
        }
        makers.push_back(std::move(read.make));
        parts += read.parts;
    }
    // check receives the number of modifiers each list will hold and the summed parts. Example: a
    // show/hide entry (1 part) and a resource entry with two values (3 parts) give check(2, 4). If
    // check throws, the other positions are never built.
    if (check) {
        check(makers.size(), parts);
    }
    // The loop starts at 1 because list 0 was filled while reading. Each maker call yields a fresh
    // instance, so no two positions share a modifier. Example: with 3 positions and 2 makers,
    // lists 1 and 2 each get 2 new modifiers.
    for (std::size_t k = 1; k < lists.size(); ++k) {
        for (const ModifierMaker& make : makers) {
            lists[k].push_back(make(k));
        }
    }
    return lists;
}

/// A tile map must fit the world across and down, with its cells as wide and high as the tile
/// set's tiles.
void CheckTilesSpan(const std::vector<std::vector<int>>& tiles, const Resources::Object& tileSet,
                    const char* signature) {
    // The row count is checked with the tile set's height per row. Each row's length is checked
    // with its width separately, so rows of different lengths are each tested on their own.
    WorldRange::CheckSpan(signature, "tile map height", tiles.size(), tileSet.GetHeight());
    for (const std::vector<int>& row : tiles) {
        WorldRange::CheckSpan(signature, "tile map width", row.size(), tileSet.GetWidth());
    }
}

/// Whether "alpha" is allowed: the resource draws a picture.
bool TakesAlpha(Resources::Type type) {
    // Sound, Music, TileSet and MouseCursor take no alpha.
    return type == Resources::Type::Image || type == Resources::Type::Font ||
           type == Resources::Type::Animation || type == Resources::Type::ImagesMatrix;
}

}  // namespace

std::vector<Position> JsonBase::ParsePositions(const json& description, const Size& grid) const {
    std::vector<Position> positions;
    // The description's own position comes first. Example: an own position plus a two-element
    // "positions" yields three places, the own one at index 0. Duplicates are kept.
    if (HasPosition(description)) {
        positions.push_back(ParsePosition(description, grid, true));
    }
    if (const json* list = Member(description, "positions")) {
        if (!list->is_array()) {
            throw std::runtime_error("'positions' must be an array");
        }
        for (const json& position : *list) {
            positions.push_back(ParsePosition(position, grid, true));
        }
    }
    return positions;
}

std::optional<ObjectAttributes> JsonBase::ParseObjectAttributes(const json& description) const {
    const json* attributes = Member(description, "attributes");
    if (attributes == nullptr) {
        return std::nullopt;
    }
    // Missing flip keys default to false, so "attributes": {} still yields attributes, with both
    // flips false.
    return ObjectAttributes{JsonValueOr<bool>(*attributes, "flip.h", false),
                            JsonValueOr<bool>(*attributes, "flip.v", false)};
}

LoopDefinition JsonBase::ParseOptionalLoopDefinition(const json& description, const Size& size,
                                                     const Size& grid) const {
    LoopDefinition loop;
    const json* value = Member(description, "loop");
    // Without "loop" the result is one copy with zero steps and no offset, from LoopDefinition's
    // defaults.
    if (value == nullptr) {
        return loop;
    }
    // Both counts default to 1 and are read before the shape of "loop" is tested.
    loop.countX = JsonValueOr<int>(*value, "x", 1);
    loop.countY = JsonValueOr<int>(*value, "y", 1);
    // When "loop" is not an object, the resource's size is the step. Example: a 32×16 image gives
    // stepX 32 and stepY 16, so the copies sit edge to edge.
    if (!value->is_object()) {
        loop.stepX = size.width;
        loop.stepY = size.height;
        return loop;
    }
    // All three both-form checks run before any step is read, so a doubled key is reported ahead
    // of a bad value under another key.
    RejectBothForms(*value, "step.x", "step.x.g");
    RejectBothForms(*value, "step.y", "step.y.g");
    RejectBothForms(*value, "perline.offset.x", "perline.offset.x.g");
    loop.stepX = StepOrDefault(*value, "step.x", "step.x.g", grid.width, size.width);
    loop.stepY = StepOrDefault(*value, "step.y", "step.y.g", grid.height, size.height);
    // The per-line offset defaults to 0, not to the size.
    loop.perLineOffsetX =
        StepOrDefault(*value, "perline.offset.x", "perline.offset.x.g", grid.width, 0);
    return loop;
}

std::string JsonBase::ParseText(const json& description) const {
    const json* text = Member(description, "text");
    if (text == nullptr) {
        throw std::runtime_error(std::string(kParseText) + " missing 'text' attribute for (Font)");
    }
    return text->get<std::string>();
}

std::vector<std::vector<int>> JsonBase::ParseTilesMatrix(const json& description) const {
    const json* data = Member(description, "data");
    if (data == nullptr) {
        throw std::runtime_error(std::string(kParseTilesMatrix) +
                                 " Missing 'data' attribute for (TilesMatrix)");
    }
    std::vector<std::vector<int>> rows;
    // Rows and cells are taken in JSON order, and rows may differ in length.
    for (const json& row : *data) {
        std::vector<int>& cells = rows.emplace_back();
        for (const json& cell : row) {
            // A null cell becomes -1, so an empty cell can be written as null; any other value
            // goes through JsonToInt.
            cells.push_back(cell.is_null() ? -1 : JsonToInt(cell));
        }
    }
    return rows;
}

ModifierLists JsonBase::DetectAndParseResourceModifiers(
    const json& description, const Size& grid, const std::vector<Position>& positions,
    const std::optional<ObjectAttributes>& attributes, const Resources::Object& resource,
    const ModifierCountCheck& check) const {
    // Passing the resource allows "resource" entries and their kind check.
    return ParseModifierEntries(*this, description, grid, positions, attributes, &resource,
                                kResourceModifiers, check);
}

ModifierLists JsonBase::DetectAndParsePrefabModifiers(
    const json& description, const Size& grid, const std::vector<Position>& positions,
    const std::optional<ObjectAttributes>& attributes, const ModifierCountCheck& check) const {
    // A null resource makes every "resource" entry throw.
    return ParseModifierEntries(*this, description, grid, positions, attributes, nullptr,
                                kPrefabModifiers, check);
}

ResourceDescription JsonBase::ParseResourceDescription(const json& description,
                                                       const Resources::Object& resource,
                                                       const Size& grid, DescriptionPlace place,
                                                       const char* signature,
                                                       ObjectBudget& budget) const {
    ResourceDescription read;
    read.positions = ParsePositions(description, grid);
    // A layer description needs at least one position. In a prefab, the single copy stands at (0,
    // 0), the prefab's origin.
    if (read.positions.empty()) {
        if (place == DescriptionPlace::Layer) {
            throw std::runtime_error(std::string(signature) + " missing position(s)");
        }
        read.positions.emplace_back(0, 0);
    }
    read.radius = ParseRadius(description, grid, false);
    // The resource's kind is tested before the alpha value is read.
    if (const json* alpha = Member(description, "alpha")) {
        if (!TakesAlpha(resource.GetType())) {
            throw std::runtime_error(
                std::string(signature) +
                " 'alpha' attribute can be defined only for graphics media (Image/Animation) of "
                "Font");
        }
        read.alpha = JsonToInt(*alpha);
    }
    read.attributes = ParseObjectAttributes(description);
    // A TileSet reads "data" and a Font reads "text"; other kinds leave tiles and text empty,
    // which HeldParts then counts below.
    if (resource.GetType() == Resources::Type::TileSet) {
        read.tiles = ParseTilesMatrix(description);
        CheckTilesSpan(read.tiles, resource, signature);
    } else if (resource.GetType() == Resources::Type::Font) {
        read.text = ParseText(description);
        // Bytes are at least as many as the characters drawn.
        WorldRange::CheckSpan(signature, "text width", read.text.size(), resource.GetWidth());
    }
    // The resource's own width and height are the default steps.
    read.loop = ParseOptionalLoopDefinition(description,
                                            Size(resource.GetWidth(), resource.GetHeight()), grid);
    // copies is counted before the modifiers so that the check closure can use it.
    const std::uint64_t copies = ObjectBudget::Count(read.positions.size(), read.loop, 1);
    read.modifiers = DetectAndParseResourceModifiers(
        description, grid, read.positions, read.attributes, resource,
        [&](std::uint64_t handles, std::uint64_t modifierParts) {
            // Each copy holds one part for itself, one per modifier handle, and whatever its tiles
            // or text hold.
            const std::uint64_t each = 1 + handles + ObjectBudget::HeldParts(read.tiles, read.text);
            // Taking from the budget inside check means an oversized description fails after only
            // the first position's modifiers are built.
            budget.Take(signature, copies,
                        ObjectBudget::Parts(copies, each, read.positions.size(), modifierParts));
        });
    return read;
}

}  // namespace Movra::Scenes
