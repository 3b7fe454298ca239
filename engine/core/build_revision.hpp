#pragma once

namespace Movra {
/// The 40-character commit id the engine was built from (forty zeros outside a checkout).
extern const char* const kBuildRevision;
}  // namespace Movra
