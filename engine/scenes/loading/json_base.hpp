#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json/json_base.hpp"
#include "engine/resources/object.hpp"
#include "engine/scenes/objects/object.hpp"
#include "engine/scenes/variables/global_variables.hpp"

namespace Movra::Scenes {

class ObjectBudget;

/// How one description repeats its objects: countX copies along x in each of countY lines.
struct LoopDefinition {
    int countX = 1;
    int countY = 1;
    /// x distance between neighbouring copies, pixels.
    int stepX = 0;
    /// y distance between lines, pixels.
    int stepY = 0;
    /// x shift added once per line, pixels.
    int perLineOffsetX = 0;

    friend bool operator==(const LoopDefinition&, const LoopDefinition&) = default;
};

/// One modifier list per position of a description, in the order of the positions.
using ModifierLists = std::vector<ModifierList>;

/// Everything a description of a resource yields besides its objects.
struct ResourceDescription {
    std::vector<Position> positions;
    std::optional<int> radius;
    std::optional<int> alpha;
    std::optional<ObjectAttributes> attributes;
    std::vector<std::vector<int>> tiles;
    std::string text;
    LoopDefinition loop;
    ModifierLists modifiers;
};

/// Called by the modifier readers once every entry is read and before the entries are made for
/// every position: handles is how many modifiers each position's list will hold, and parts how
/// many parts (ObjectBudget) each position's modifiers take.
using ModifierCountCheck = std::function<void(std::uint64_t handles, std::uint64_t parts)>;

/// The readers of the object descriptions that scene and prefab files hold: positions,
/// repetition, flips, texts, tile data and modifier entries. They keep no state but the declared
/// variables. Numbers are 32-bit ints; wrong JSON types and missing keys fail with the JSON
/// library's own errors. Places and lengths outside the world's range (WorldRange) fail.
class JsonBase : public Movra::JsonBase {
  public:
    /// The global variables that the game will publish, each with a value of its type. With a
    /// table, a variable-driven modifier entry must name one of them, of the type that its
    /// modifier will require as it starts, so that content the game cannot play fails as it
    /// loads; without one, the entries' variables are not checked.
    std::optional<GlobalVariablesCore::Table> declaredVariables;

    /// The description's own position, if it has any position key, then each of "positions";
    /// may be empty. A "positions" that is no array throws std::runtime_error.
    std::vector<Position> ParsePositions(const json& description, const Size& grid) const;
    /// Absent without "attributes"; both flips false when "attributes" is no object.
    std::optional<ObjectAttributes> ParseObjectAttributes(const json& description) const;
    /// "loop" with size as the default steps; without "loop" one copy. Both forms of a step
    /// throw std::runtime_error.
    LoopDefinition ParseOptionalLoopDefinition(const json& description, const Size& size,
                                               const Size& grid) const;
    /// "text"; a description without it throws std::runtime_error.
    std::string ParseText(const json& description) const;
    /// The rows of "data", a null cell as -1; a description without it throws
    /// std::runtime_error.
    std::vector<std::vector<int>> ParseTilesMatrix(const json& description) const;

    /// The modifiers of a description of resource: every entry of "modifiers" makes one new
    /// instance for each position. Values-map resources must be of resource's own kind. Every
    /// entry is read, and made for the first position, before check runs; the other positions'
    /// instances are made after it.
    ModifierLists DetectAndParseResourceModifiers(const json& description, const Size& grid,
                                                  const std::vector<Position>& positions,
                                                  const std::optional<ObjectAttributes>& attributes,
                                                  const Resources::Object& resource,
                                                  const ModifierCountCheck& check = {}) const;
    /// The same for a prefab placement, which takes no resource entries.
    ModifierLists DetectAndParsePrefabModifiers(const json& description, const Size& grid,
                                                const std::vector<Position>& positions,
                                                const std::optional<ObjectAttributes>& attributes,
                                                const ModifierCountCheck& check = {}) const;

  protected:
    /// Where a description of a resource stands, which decides its grid's use and what a
    /// description without a position means.
    enum class DescriptionPlace { Layer, Prefab };

    /// Reads a description of resource, from its positions to its modifiers, in the order that
    /// decides which of several faults is reported, and takes its count from budget before the
    /// modifiers are made for every position. signature begins the messages of the reader's own
    /// checks: no position in a layer, "alpha" on a resource that does not draw a picture, a
    /// tile map or a text too wide for the world, and the count. In a prefab a description
    /// without a position stands at its origin.
    ResourceDescription ParseResourceDescription(const json& description,
                                                 const Resources::Object& resource,
                                                 const Size& grid, DescriptionPlace place,
                                                 const char* signature, ObjectBudget& budget) const;
};

}  // namespace Movra::Scenes
