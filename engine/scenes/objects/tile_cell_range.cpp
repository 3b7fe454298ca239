#include "engine/scenes/objects/tile_cell_range.hpp"

#include <algorithm>
#include <cstdint>

namespace Movra::Scenes {

namespace {

struct Span {
    int first = 0;
    int end = 0;
};

/// The cells of count cells of size pixels that the stretch from start of length pixels can
/// meet; start is measured from the first cell's edge and may lie before it.
Span SpanOf(std::int64_t start, std::int64_t length, int size, int count) {
    if (size <= 0 || count <= 0) {
        return {};
    }
    // Floor division, so that a stretch beginning left of the grid counts from the cell it is in.
    std::int64_t first = start / size;
    if (start % size != 0 && start < 0) {
        --first;
    }
    const std::int64_t cells = length / size + (length % size != 0 ? 1 : 0) + 1;
    const std::int64_t end = std::min<std::int64_t>(count, first + cells);
    first = std::max<std::int64_t>(first, 0);
    if (end <= first) {
        return {};
    }
    return {static_cast<int>(first), static_cast<int>(end)};
}

}  // namespace

TileCellRange CellRangeOf(const Rectangle& area, const Position& origin, const Size& tile, int rows,
                          int columns) {
    const Span rowSpan =
        SpanOf(static_cast<std::int64_t>(area.y) - origin.y, area.height, tile.height, rows);
    const Span columnSpan =
        SpanOf(static_cast<std::int64_t>(area.x) - origin.x, area.width, tile.width, columns);
    if (rowSpan.first >= rowSpan.end || columnSpan.first >= columnSpan.end) {
        return {};
    }
    return {rowSpan.first, rowSpan.end, columnSpan.first, columnSpan.end};
}

}  // namespace Movra::Scenes
