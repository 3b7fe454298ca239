/*
 * Reads shapes, sizes, anchors and colliders from nlohmann JSON. Each length is given in pixels
 * or, under a key ending in ".g", in grid cells converted with the caller's grid size. Composite
 * readers call ParsePosition and ParseSize on their "offset" and "size" members, so one set of
 * rules covers every shape. Bad input either prints the fragment and throws std::runtime_error, or
 * throws std::invalid_argument; each message starts with the reading method's signature. The file
 * also finds an asset's description file and lists a folder's matching files in sorted order.
 */
#include "engine/core/json/json_base.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

namespace Movra {

namespace {

// Message prefixes naming the reading method, so a failure shows where it was raised.
constexpr const char* kParsePosition =
    "Movra::Position Movra::JsonBase::ParsePosition(const json&, const Movra::Size&, bool) const";
constexpr const char* kParseSize =
    "Movra::Size Movra::JsonBase::ParseSize(const json&, const Movra::Size&) const";
constexpr const char* kParseRadius =
    "std::optional<int> Movra::JsonBase::ParseRadius(const json&, const "
    "std::optional<Movra::Size>&, bool) const";
constexpr const char* kParseColliderByType =
    "Movra::Colliders::ColliderDefinition Movra::JsonBase::ParseColliderByType(const json&, const "
    "Movra::Size&, const Movra::Position&) const";
constexpr const char* kParseAnchorWithDirection =
    "std::pair<Movra::Position, Movra::Direction> Movra::JsonBase::ParseAnchorWithDirection(const "
    "json&, const Movra::Size&) const";
constexpr const char* kScanFolder =
    "std::vector<std::__cxx11::basic_string<char>, std::allocator<std::__cxx11::basic_string<char> "
    "> > Movra::JsonBase::ScanFolder(const std::filesystem::__cxx11::path&, const regex&) const";

/// Shows the rejected fragment to whoever reads the console before the reader throws.
void DumpRejected(const json& value) {
    // Indented by four spaces so a large fragment stays readable.
    std::cerr << value.dump(4) << '\n';
}

// Marked noreturn, so callers can use the checked members right after calling it.
[[noreturn]] void FailWithDump(const json& value, const char* signature, const char* text) {
    DumpRejected(value);
    throw std::runtime_error(std::string(signature) + text);
}

/// The member of an object, or null when the value is no object or lacks the key.
const json* Member(const json& value, const char* key) {
    if (!value.is_object()) {
        return nullptr;
    }
    const auto found = value.find(key);
    // Points into value, so the pointer is valid only while value lives.
    return found == value.end() ? nullptr : &*found;
}

/// A length given in pixels under one key or in grid cells under the other (one of them present).
int PixelsOrCells(const json* pixels, const json* cells, int cell) {
    // Pixels are used when present; otherwise the cell count goes through ScaledJsonInt with the
    // cell size.
    return pixels != nullptr ? JsonToInt(*pixels) : ScaledJsonInt(JsonToInt(*cells), cell);
}

Position Offset(const Position& position, std::int64_t dx, std::int64_t dy) {
    // Sums are taken in 64 bits, then NarrowJsonInt turns them back into int coordinates.
    return Position{NarrowJsonInt(position.x + dx), NarrowJsonInt(position.y + dy)};
}

}  // namespace

// Each table's order is the case numbering of the switch that reads it, so inserting or moving a
// name shifts every later case.
JsonBase::JsonBase()
    : AnchorNames{"default",     "center",       "top",          "top.right", "right.top",
                  "right",       "right.bottom", "bottom.right", "bottom",    "bottom.left",
                  "left.bottom", "left",         "left.top",     "top.left"},
      ColliderAnchorNames{"rectangle",
                          "rectangle.top",
                          "rectangle.top.right",
                          "rectangle.right.top",
                          "rectangle.right",
                          "rectangle.right.bottom",
                          "rectangle.bottom.right",
                          "rectangle.bottom",
                          "rectangle.bottom.left",
                          "rectangle.left.bottom",
                          "rectangle.left",
                          "rectangle.left.top",
                          "rectangle.top.left",
                          "circle.min",
                          "circle.max",
                          "linesegment.top",
                          "linesegment.right",
                          "linesegment.bottom",
                          "linesegment.left"} {}

Position JsonBase::ParsePixelPosition(const json& value) const {
    // at throws nlohmann's out_of_range when a key is missing; only pixel values are read here.
    const int x = JsonToInt(value.at("x"));
    const int y = JsonToInt(value.at("y"));
    return Position{x, y};
}

bool JsonBase::HasPosition(const json& value) const {
    return Member(value, "x") != nullptr || Member(value, "x.g") != nullptr ||
           Member(value, "y") != nullptr || Member(value, "y.g") != nullptr;
}

Position JsonBase::ParsePosition(const json& value, const Size& grid, bool required) const {
    // Anything but an object, null included, holds no position: required makes that an error,
    // otherwise the result is the origin.
    if (!value.is_object()) {
        if (required) {
            FailWithDump(value, kParsePosition, "(..) missing any position definition!");
        }
        return Position{0, 0};
    }
    const json* x = Member(value, "x");
    const json* xCells = Member(value, "x.g");
    const json* y = Member(value, "y");
    const json* yCells = Member(value, "y.g");
    if (x != nullptr && xCells != nullptr) {
        FailWithDump(value, kParsePosition, "(..) 'x' && 'x.g' can't be defined simultaneously!");
    }
    if (y != nullptr && yCells != nullptr) {
        FailWithDump(value, kParsePosition, "(..) 'y' && 'y.g' can't be defined simultaneously!");
    }
    if (required && x == nullptr && xCells == nullptr && y == nullptr && yCells == nullptr) {
        FailWithDump(value, kParsePosition, "(..) missing any position definition!");
    }
    // An axis left out is 0. Example: {"x.g": 2, "y": 5} gives x from two cells of grid.width and
    // y = 5 pixels.
    const int px = (x == nullptr && xCells == nullptr) ? 0 : PixelsOrCells(x, xCells, grid.width);
    const int py = (y == nullptr && yCells == nullptr) ? 0 : PixelsOrCells(y, yCells, grid.height);
    return Position{px, py};
}

Size JsonBase::ParsePixelSize(const json& value) const {
    const int width = JsonToInt(value.at("width"));
    const int height = JsonToInt(value.at("height"));
    return Size(width, height);
}

Size JsonBase::ParseSize(const json& value, const Size& grid) const {
    const json* width = Member(value, "width");
    const json* widthCells = Member(value, "width.g");
    const json* height = Member(value, "height");
    const json* heightCells = Member(value, "height.g");
    // Exactly one form of each length: a value that is no object has none.
    if ((width == nullptr) == (widthCells == nullptr) ||
        (height == nullptr) == (heightCells == nullptr)) {
        // This failure throws invalid_argument without a dump, unlike ParsePosition's; a negative
        // length throws later in Size.
        throw std::invalid_argument(std::string(kParseSize) + "(..) invalid json arguments");
    }
    const int w = PixelsOrCells(width, widthCells, grid.width);
    const int h = PixelsOrCells(height, heightCells, grid.height);
    return Size(w, h);
}

// Each side falls back on its own. Example: {"width": 8} with a 16-by-16 default gives 8 by 16.
// Cell forms are not read here.
Size JsonBase::ParseSizeOrDefault(const json& value, const Size& defaultSize) const {
    const json* width = Member(value, "width");
    const json* height = Member(value, "height");
    const int w = width != nullptr ? JsonToInt(*width) : defaultSize.width;
    const int h = height != nullptr ? JsonToInt(*height) : defaultSize.height;
    return Size(w, h);
}

Size JsonBase::ParseGridDefinition(const json& value) const {
    const json* grid = Member(value, "grid.definition");
    if (grid == nullptr) {
        // No definition gives a 1-by-1 grid.
        return Size(1, 1);
    }
    return ParsePixelSize(*grid);
}

std::optional<int> JsonBase::ParseRadius(const json& value, const std::optional<Size>& grid,
                                         bool required) const {
    if (!value.is_object()) {
        if (required) {
            FailWithDump(value, kParseRadius, "(..) missing any radius definition!");
        }
        return std::nullopt;
    }
    const json* radius = Member(value, "r");
    const json* radiusCells = Member(value, "r.g");
    // The cell form is checked first and scales by grid width only; only it needs the grid, so a
    // pixel radius parses without one.
    if (radiusCells != nullptr) {
        if (radius != nullptr) {
            FailWithDump(value, kParseRadius, "(..) 'r' && 'r.g' can't be defined simultaneously!");
        }
        if (!grid.has_value()) {
            FailWithDump(value, kParseRadius, "(..) missing grid definition!");
        }
        return ScaledJsonInt(JsonToInt(*radiusCells), grid->width);
    }
    if (radius != nullptr) {
        return JsonToInt(*radius);
    }
    if (required) {
        FailWithDump(value, kParseRadius, "(..) missing any radius definition!");
    }
    return std::nullopt;
}

Rectangle JsonBase::ParseRectangleOrDefault(const json& value, const Size& whole) const {
    const json* offsetX = Member(value, "offset.x");
    const json* offsetY = Member(value, "offset.y");
    const json* width = Member(value, "width");
    const json* height = Member(value, "height");
    // Missing offsets are 0; a missing width or height takes what remains of whole past the
    // offset. Example: whole 100 by 50, offset.x 20 and no width give 80.
    const int x = offsetX != nullptr ? JsonToInt(*offsetX) : 0;
    const int y = offsetY != nullptr ? JsonToInt(*offsetY) : 0;
    const int w = width != nullptr ? JsonToInt(*width)
                                   : NarrowJsonInt(static_cast<std::int64_t>(whole.width) - x);
    const int h = height != nullptr ? JsonToInt(*height)
                                    : NarrowJsonInt(static_cast<std::int64_t>(whole.height) - y);
    // An offset beyond whole leaves a negative remainder, which Size rejects by throwing.
    return Rectangle(Position{x, y}, Size(w, h));
}

Margins JsonBase::ParseMargins(const json& value, const Size& grid) const {
    // Both keys must be present and are in grid cells only; horizontal serves left and right,
    // vertical top and bottom.
    const int horizontal = ScaledJsonInt(JsonToInt(value.at("horizontal.g")), grid.width);
    const int vertical = ScaledJsonInt(JsonToInt(value.at("vertical.g")), grid.height);
    return Margins(horizontal, vertical);
}

Rectangle JsonBase::ParseRectangle(const json& value, const Size& grid) const {
    const Position position = ParsePosition(value.at("offset"), grid, true);
    const Size size = ParseSize(value.at("size"), grid);
    return Rectangle(position, size);
}

LineSegment JsonBase::ParseLineSegment(const json& value, const Size& grid) const {
    const Position start = ParsePosition(value.at("offset"), grid, true);
    const Size size = ParseSize(value.at("size"), grid);
    // The size is the segment's extent, not a box: offset (2, 3) with size (4, 0) ends at (6, 3).
    return LineSegment(start, Offset(start, size.width, size.height));
}

Circle JsonBase::ParseCircle(const json& value, const Size& grid) const {
    const Position centre = ParsePosition(value.at("offset"), grid, true);
    // The radius is in pixels under "radius", unlike ParseRadius's "r" and "r.g".
    const int radius = JsonToInt(value.at("radius"));
    return Circle(centre, radius);
}

IsometricParallelogram JsonBase::ParseIsometricParallelogram(const json& value,
                                                             const Size& grid) const {
    const Position offset = ParsePosition(value.at("offset"), grid, true);
    const int width = JsonToInt(value.at("width"));
    // The direction is the offset of the far side and may be given in cells like any position.
    const Position direction = ParsePosition(value.at("direction"), grid, true);
    const int height = NarrowJsonInt(std::abs(static_cast<std::int64_t>(direction.y)));
    const std::int64_t right = static_cast<std::int64_t>(width);
    // Corners in order: offset, offset plus width, then both shifted by direction. Example: offset
    // (0, 0), width 10, direction (5, -5) give (0, 0), (10, 0), (15, -5), (5, -5) and height 5.
    Polygon polygon({offset, Offset(offset, right, 0),
                     Offset(offset, right + direction.x, direction.y),
                     Offset(offset, direction.x, direction.y)});
    return IsometricParallelogram{offset.x,    offset.y,          width, height, direction.x,
                                  direction.y, std::move(polygon)};
}

Polygon JsonBase::ParsePolygon(const json& value, const Size& grid) const {
    const json* offsetValue = Member(value, "offset");
    // Vertices are relative to the optional offset; a missing or non-array vertices member gives
    // an empty polygon.
    const Position offset =
        offsetValue != nullptr ? ParsePosition(*offsetValue, grid, true) : Position{0, 0};
    std::vector<Position> vertices;
    const json* list = Member(value, "vertices");
    if (list != nullptr && list->is_array()) {
        vertices.reserve(list->size());
        for (const json& vertex : *list) {
            vertices.push_back(Offset(ParsePosition(vertex, grid, true), offset.x, offset.y));
        }
    }
    return Polygon(vertices);
}

Colliders::ColliderDefinition JsonBase::ParseColliderByType(const json& value, const Size& size,
                                                            const Position& anchor) const {
    const json* typeValue = Member(value, "type");
    if (typeValue == nullptr) {
        FailWithDump(value, kParseColliderByType, "(..) missing 'type' attribute for collider!");
    }
    // get throws nlohmann's type_error when type is not a string.
    const auto type = typeValue->get<std::string>();
    const auto found = std::find(ColliderAnchorNames.begin(), ColliderAnchorNames.end(), type);
    if (found == ColliderAnchorNames.end()) {
        throw std::invalid_argument(std::string(kParseColliderByType) + " invalid collider type (" +
                                    type + ")");
    }
    // Widened to 64 bits, so subtracting the anchor is done without int overflow before
    // NarrowJsonInt.
    const std::int64_t w = size.width;
    const std::int64_t h = size.height;
    const std::int64_t ax = anchor.x;
    const std::int64_t ay = anchor.y;
    const auto at = [](std::int64_t x, std::int64_t y) {
        return Position{NarrowJsonInt(x), NarrowJsonInt(y)};
    };
    // Every shape is laid out in the box from (0, 0) to the size, then shifted by minus the
    // anchor, so the anchor becomes the origin.
    const auto rectangle = [&](std::int64_t x, std::int64_t y, std::int64_t width,
                               std::int64_t height) {
        return Colliders::ColliderDefinition(
            Rectangle(at(x - ax, y - ay), Size(static_cast<int>(width), static_cast<int>(height))));
    };
    const auto segment = [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
        return Colliders::ColliderDefinition(
            LineSegment(at(x1 - ax, y1 - ay), at(x2 - ax, y2 - ay)));
    };
    // Circles are centred on the box's middle pixel, (w / 2, h / 2) before the anchor shift.
    const auto circle = [&](std::int64_t radius) {
        return Colliders::ColliderDefinition(
            Circle(at(w / 2 - ax, h / 2 - ay), static_cast<int>(radius)));
    };
    // Halves use integer division. Example: width 15 gives a right half starting at x 7 with width
    // 7.
    switch (found - ColliderAnchorNames.begin()) {
        case 0:  // rectangle
            return rectangle(0, 0, w, h);
        case 1:  // rectangle.top
            return rectangle(0, 0, w, h / 2);
        case 2:  // rectangle.top.right
        case 3:  // rectangle.right.top
            return rectangle(w / 2, 0, w / 2, h / 2);
        case 4:  // rectangle.right
            return rectangle(w / 2, 0, w / 2, h);
        case 5:  // rectangle.right.bottom
        case 6:  // rectangle.bottom.right
            return rectangle(w / 2, h / 2, w / 2, h / 2);
        case 7:  // rectangle.bottom
            return rectangle(0, h / 2, w, h / 2);
        case 8:  // rectangle.bottom.left
        case 9:  // rectangle.left.bottom
            return rectangle(0, h / 2, w / 2, h / 2);
        case 10:  // rectangle.left
            return rectangle(0, 0, w / 2, h);
        case 11:  // rectangle.left.top
        case 12:  // rectangle.top.left
            return rectangle(0, 0, w / 2, h / 2);
        case 13:  // circle.min: the radius is the whole smaller side, not half of it
            return circle(std::min(w, h));
        case 14:  // circle.max
            return circle(std::max(w, h));
        case 15:  // linesegment.top
            // Segments run along the outermost pixels. Example: for width 10 the top segment ends
            // at x 9.
            return segment(0, 0, w - 1, 0);
        case 16:  // linesegment.right
            return segment(w - 1, 0, w - 1, h - 1);
        case 17:  // linesegment.bottom
            return segment(0, h - 1, w - 1, h - 1);
        default:  // linesegment.left
            return segment(0, 0, 0, h - 1);
    }
}

// Returns an anchor point in the box and a unit step pointing from it into the box. An absent
// anchor, or one that is neither string nor object, gives (0, 0) with no step.
std::pair<Position, Direction> JsonBase::ParseAnchorWithDirection(const json& value,
                                                                  const Size& size) const {
    const std::pair<Position, Direction> none{Position{0, 0}, Direction{0, 0}};
    const json* anchor = Member(value, "anchor");
    if (anchor == nullptr) {
        return none;
    }
    if (anchor->is_object()) {
        // An object anchor gives its pixel point without a step.
        const int x = JsonToInt(anchor->at("x"));
        const int y = JsonToInt(anchor->at("y"));
        return {Position{x, y}, Direction{0, 0}};
    }
    if (!anchor->is_string()) {
        return none;
    }
    const auto& name = anchor->get_ref<const std::string&>();
    const auto found = std::find(AnchorNames.begin(), AnchorNames.end(), name);
    // An unknown name throws invalid_argument without dumping the fragment.
    if (found == AnchorNames.end()) {
        throw std::invalid_argument(std::string(kParseAnchorWithDirection) + " invalid anchor (" +
                                    name + ")");
    }
    // Example: size 32 by 16 and "bottom.right" give (31, 15) with step (-1, -1); "default" and
    // the top-left names share (0, 0) and (1, 1).
    const int w = size.width;
    const int h = size.height;
    switch (found - AnchorNames.begin()) {
        case 0:  // default
            return {Position{0, 0}, Direction{1, 1}};
        case 1:  // center
            return {Position{w / 2, h / 2}, Direction{0, 0}};
        case 2:  // top
            return {Position{w / 2, 0}, Direction{0, 1}};
        case 3:  // top.right
        case 4:  // right.top
            return {Position{w - 1, 0}, Direction{-1, 1}};
        case 5:  // right
            return {Position{w - 1, h / 2}, Direction{-1, 0}};
        case 6:  // right.bottom
        case 7:  // bottom.right
            return {Position{w - 1, h - 1}, Direction{-1, -1}};
        case 8:  // bottom
            return {Position{w / 2, h - 1}, Direction{0, -1}};
        case 9:   // bottom.left
        case 10:  // left.bottom
            return {Position{0, h - 1}, Direction{1, -1}};
        case 11:  // left
            return {Position{0, h / 2}, Direction{1, 0}};
        default:  // left.top, top.left
            return {Position{0, 0}, Direction{1, 1}};
    }
}

Position JsonBase::ParseAnchor(const json& value, const Size& size) const {
    // Drops the step; unknown names still throw.
    return ParseAnchorWithDirection(value, size).first;
}

std::string JsonBase::GetDescriptionFile(const std::string& asset) const {
    // The last dot anywhere, also one in a folder name, as the asset tree's naming rule has it.
    const auto dot = asset.rfind('.');
    // Example: "art/hero.png" gives "art/hero.json"; a name without a dot just gains ".json".
    std::string description = (dot == std::string::npos ? asset : asset.substr(0, dot)) + ".json";
    // status with an error_code reports failure through error instead of throwing; the path then
    // counts as missing and is logged.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::status(description, error))) {
        // A missing file is only logged; the path is returned either way.
        std::cerr << "Missing '" << description << "', desciption file for assest: '" << asset
                  << "'!" << std::endl;
    }
    return description;
}

std::vector<std::string> JsonBase::ScanFolder(const std::filesystem::path& folder,
                                              const std::regex& regex) const {
    std::vector<std::string> found;
    std::error_code error;
    // A folder that cannot be checked yields an empty list after a message, never an exception.
    if (!std::filesystem::exists(std::filesystem::status(folder, error))) {
        std::cerr << kScanFolder << " path '" << folder.string() << "' ";
        // A folder that is there but cannot be reached must not send its owner looking for a
        // missing one.
        if (error == std::errc::too_many_symbolic_link_levels) {
            std::cerr << "loops through symbolic links!";
        } else if (error && error != std::errc::no_such_file_or_directory &&
                   error != std::errc::not_a_directory) {
            std::cerr << "cannot be reached: " << error.message() << "!";
        } else {
            std::cerr << "does not exist!";
        }
        std::cerr << std::endl;
        return found;
    }
    // Lists only the folder's direct entries; directory_iterator without an error_code throws
    // std::filesystem::filesystem_error if the folder cannot be opened.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Only the name is matched: the library's matcher recurses once per character, and a
        // long folder path would exhaust the stack. Every pattern in use starts with ".+", which
        // the folder part would have satisfied, so a name still needs one character before the
        // rest of the pattern.
        if (std::regex_match(entry.path().filename().string(), regex)) {
            found.push_back(entry.path().string());
        }
    }
    // Listings come in the file system's own order; sorting makes Ids the same on every machine.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace Movra
