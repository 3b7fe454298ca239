#pragma once

#include "engine/resources/object.hpp"

namespace SDL2 {
class SurfaceScope;
}

namespace Movra::Resources {

/// A colour mouse cursor: its picture and its hot spot. It reports no size of its own.
class MouseCursor : public Object {
  public:
    MouseCursor(Id id, const SDL2::SurfaceScope& surface, const Position& anchor);

    int GetWidth() const override { return 0; }
    int GetHeight() const override { return 0; }
    /// The hot spot.
    Position GetAnchor() const override { return anchor_; }
    const SDL2::SurfaceScope& GetSurface() const { return *surface_; }

  private:
    const SDL2::SurfaceScope* surface_;
    Position anchor_;
};

}  // namespace Movra::Resources
