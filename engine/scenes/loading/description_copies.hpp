#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/geometry/position.hpp"
#include "engine/scenes/loading/json_base.hpp"

namespace Movra::Scenes {

/// Whether the lines of a loop shift by its per-line offset: only the resource objects of a
/// layer do; prefab placements and prefab members read the offset but stand without it.
enum class LineOffset { Applied, Ignored };

/// The place of copy (i, j) of origin: origin + i·stepX (+ j·perLineOffsetX), origin + j·stepY.
/// Computed in 64 bits; a place outside the world's range fails as WorldRange says, with
/// "object position".
Position CopyPosition(const char* signature, const Position& origin, const LoopDefinition& loop,
                      int i, int j, LineOffset lineOffset);

/// Calls make(k, place) for every copy that a description makes: for each position k in
/// order, for i from 0 to countX − 1, for j from 0 to countY − 1, j innermost.
template <class Make>
void ForEachCopy(const char* signature, const std::vector<Position>& positions,
                 const LoopDefinition& loop, LineOffset lineOffset, Make&& make) {
    for (std::size_t k = 0; k < positions.size(); ++k) {
        for (int i = 0; i < loop.countX; ++i) {
            for (int j = 0; j < loop.countY; ++j) {
                make(k, CopyPosition(signature, positions[k], loop, i, j, lineOffset));
            }
        }
    }
}

}  // namespace Movra::Scenes
