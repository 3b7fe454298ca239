#pragma once

namespace Movra {

/// Writes the engine's banner line, with the build's revision id, to standard output.
void PrintEngineVersion();

}  // namespace Movra
