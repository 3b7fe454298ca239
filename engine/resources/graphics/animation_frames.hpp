#pragma once

#include <vector>

#include "engine/core/geometry/geometry.hpp"
#include "engine/resources/graphics/animation.hpp"

namespace Movra::Resources {

/// No real animation comes near this many frames; a description asking for more is refused
/// before it can exhaust memory.
inline constexpr int kMaxAnimationFrames = 10000;

/// The frames of a horizontal strip across the whole texture: texture width / frame width frames
/// of the frame size at y 0. A frame width of 0 is refused.
std::vector<Frame> StripFrames(int textureWidth, const Size& frameSize, const Position& anchor);

/// Appends frame duplicate times (none for 0 or less).
void AppendDuplicates(std::vector<Frame>& frames, const Frame& frame, int duplicate);

/// count frames of the frame size in a row from first (none for 0 or less).
std::vector<Frame> FrameRun(const Position& first, int count, const Size& frameSize,
                            const Position& anchor);

}  // namespace Movra::Resources
