#pragma once

#include <optional>
#include <vector>

#include "engine/core/color/color.hpp"
#include "engine/core/geometry/flip.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/resources/object.hpp"

namespace SDL2 {
class TextureScope;
}

namespace Movra::Resources {

/// The base of resources cut from a texture as rectangles; checks once, when the resource is
/// made, that every rectangle lies inside the texture, so that drawing never checks again.
class GraphicsMediaBase : public Object {
  public:
    GraphicsMediaBase(Id id, Type type, const SDL2::TextureScope& texture,
                      const std::vector<SDL2::Rect>& rects,
                      const std::optional<Colliders::Collider>& collider);

    const SDL2::TextureScope& GetTexture() const { return *texture_; }

    /// Throws std::invalid_argument when rect does not lie in the texture; frame names the
    /// rectangle's index in the message.
    void ValidateRectInTexture(const SDL2::Rect& rect, std::optional<int> frame) const;

  protected:
    /// Copies source so that its anchor point lands on position, mirrored about it by flip, with
    /// alpha and colour modulation for this copy only; skips a destination off the logical screen.
    void DrawSource(const SDL2::RendererScope& renderer, const SDL2::Rect& source,
                    const Position& anchor, const Position& position, const Flip& flip,
                    std::optional<int> alpha, std::optional<Color> colour) const;

  private:
    // A pointer rather than a reference keeps images copyable and assignable by value.
    const SDL2::TextureScope* texture_;
};

}  // namespace Movra::Resources
