#pragma once

namespace Movra::Input {

/// Blocks until Escape is pressed or a quit event arrives, discarding every other event.
void WaitForEscape();
/// Blocks until Space is pressed or a quit event arrives, discarding every other event.
void WaitForSpace();

}  // namespace Movra::Input
