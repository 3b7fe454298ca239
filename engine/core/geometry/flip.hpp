#pragma once

namespace Movra {

/// Mirroring of a picture or collider: h left to right, v top to bottom, about the anchor point.
struct Flip {
    bool h = false;
    bool v = false;
};

}  // namespace Movra
