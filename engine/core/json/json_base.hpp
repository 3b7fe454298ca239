#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/collision/collider_definition.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/core/json/json_int.hpp"

namespace Movra {

/// The conventions shared by every JSON file of the program: positions, sizes, radii, anchors and
/// collider shapes in pixels or grid cells, the description file of a media file, and folder scans.
/// Managers that read JSON files derive from it; the readers keep no state.
class JsonBase {
  public:
    JsonBase();

    /// The anchor names of ParseAnchorWithDirection, in table order.
    const std::array<std::string, 14> AnchorNames;
    /// The collider type names of ParseColliderByType, in table order.
    const std::array<std::string, 19> ColliderAnchorNames;

    /// "x" and "y", both required, in pixels.
    Position ParsePixelPosition(const json& value) const;
    /// Whether the value is an object holding any of "x", "x.g", "y", "y.g".
    bool HasPosition(const json& value) const;
    /// "x" or "x.g" and "y" or "y.g"; a missing axis is 0; with required, one key must be there.
    Position ParsePosition(const json& value, const Size& grid, bool required) const;
    /// "width" and "height", both required, in pixels.
    Size ParsePixelSize(const json& value) const;
    /// Exactly one of "width" / "width.g" and exactly one of "height" / "height.g".
    Size ParseSize(const json& value, const Size& grid) const;
    /// "width" and "height" where the object holds them, else the default's.
    Size ParseSizeOrDefault(const json& value, const Size& defaultSize) const;
    /// The cell size of the file's "grid.definition"; 1 by 1 without one.
    Size ParseGridDefinition(const json& value) const;
    /// "r" in pixels or "r.g" in grid widths; empty when neither is given and none is required.
    std::optional<int> ParseRadius(const json& value, const std::optional<Size>& grid,
                                   bool required) const;
    /// "offset.x", "offset.y", "width", "height", each falling back to cover the rest of whole.
    Rectangle ParseRectangleOrDefault(const json& value, const Size& whole) const;
    /// "horizontal.g" and "vertical.g", in grid cells only.
    Margins ParseMargins(const json& value, const Size& grid) const;
    /// A position "offset" and a size "size".
    Rectangle ParseRectangle(const json& value, const Size& grid) const;
    /// From "offset" to "offset" + "size".
    LineSegment ParseLineSegment(const json& value, const Size& grid) const;
    /// Centre "offset" and "radius" in pixels.
    Circle ParseCircle(const json& value, const Size& grid) const;
    /// "offset", "width" in pixels and "direction" of the slanted sides.
    IsometricParallelogram ParseIsometricParallelogram(const json& value, const Size& grid) const;
    /// "vertices" moved by the optional "offset"; empty without a vertex array.
    Polygon ParsePolygon(const json& value, const Size& grid) const;
    /// A shape named by "type" that covers part of a sprite, relative to its anchor.
    Colliders::ColliderDefinition ParseColliderByType(const json& value, const Size& size,
                                                      const Position& anchor) const;
    /// The "anchor" point inside a box and the direction in which the box extends from it.
    std::pair<Position, Direction> ParseAnchorWithDirection(const json& value,
                                                            const Size& size) const;
    /// The point of ParseAnchorWithDirection.
    Position ParseAnchor(const json& value, const Size& size) const;
    /// The media path up to its last "." followed by ".json"; warns when that file is missing.
    std::string GetDescriptionFile(const std::string& asset) const;
    /// The paths of the folder's entries whose whole name matches the pattern, sorted by name;
    /// warns and returns nothing when the folder does not exist or cannot be reached (a loop of
    /// symbolic links, a folder above it that may not be searched), saying which.
    std::vector<std::string> ScanFolder(const std::filesystem::path& folder,
                                        const std::regex& regex) const;
};

}  // namespace Movra
