#include "engine/scenes/loading/description_copies.hpp"

#include <cstdint>

#include "engine/scenes/loading/world_range.hpp"

namespace Movra::Scenes {

Position CopyPosition(const char* signature, const Position& origin, const LoopDefinition& loop,
                      int i, int j, LineOffset lineOffset) {
    // Each product stays below 2^62 in size and the sum below 2^63, so nothing wraps.
    std::int64_t x = origin.x + static_cast<std::int64_t>(i) * loop.stepX;
    if (lineOffset == LineOffset::Applied) {
        x += static_cast<std::int64_t>(j) * loop.perLineOffsetX;
    }
    const std::int64_t y = origin.y + static_cast<std::int64_t>(j) * loop.stepY;
    WorldRange::CheckPosition(signature, "object position", x, y);
    return Position(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace Movra::Scenes
