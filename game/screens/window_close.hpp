#pragma once

#include "engine/platform/input/input_state.hpp"

namespace Screens {

/// Queues a window close again when a screen that ignores it has seen one, so that the close
/// still reaches the screen below once this one is left.
void PassOnWindowClose(const Movra::Input::InputState& input);

}  // namespace Screens
