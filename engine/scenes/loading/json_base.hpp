#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/json/json_base.hpp"
#include "engine/resources/object.hpp"
#include "engine/scenes/objects/object.hpp"

namespace Movra::Scenes {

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

/// The readers of the object descriptions that scene and prefab files hold: positions,
/// repetition, flips, texts, tile data and modifier entries. They keep no state. Numbers are
/// 32-bit ints; wrong JSON types and missing keys fail with the JSON library's own errors.
class JsonBase : public Movra::JsonBase {
  public:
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
    /// instance for each position. Values-map resources must be of resource's own kind.
    ModifierLists DetectAndParseResourceModifiers(const json& description, const Size& grid,
                                                  const std::vector<Position>& positions,
                                                  const std::optional<ObjectAttributes>& attributes,
                                                  const Resources::Object& resource) const;
    /// The same for a prefab placement, which takes no resource entries.
    ModifierLists DetectAndParsePrefabModifiers(
        const json& description, const Size& grid, const std::vector<Position>& positions,
        const std::optional<ObjectAttributes>& attributes) const;

  protected:
    /// Where a description of a resource stands, which decides its grid's use and what a
    /// description without a position means.
    enum class DescriptionPlace { Layer, Prefab };

    /// Reads a description of resource, from its positions to its modifiers, in the order that
    /// decides which of several faults is reported. signature begins the messages of the
    /// reader's own checks: no position in a layer, and "alpha" on a resource that does not
    /// draw a picture. In a prefab a description without a position stands at its origin.
    ResourceDescription ParseResourceDescription(const json& description,
                                                 const Resources::Object& resource,
                                                 const Size& grid, DescriptionPlace place,
                                                 const char* signature) const;
};

}  // namespace Movra::Scenes
