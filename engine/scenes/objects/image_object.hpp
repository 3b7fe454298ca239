#pragma once

#include <optional>

#include "engine/resources/graphics/image.hpp"
#include "engine/scenes/objects/object.hpp"

namespace Movra::Scenes {

/// An image of the catalogue at the object's position, optionally translucent and fading out
/// with its horizontal distance from the middle of the view.
class ImageObject : public Object {
  public:
    /// Looks the image up by id: an unknown id throws std::out_of_range, an id of another kind
    /// of resource std::bad_cast. With an alpha, radius is the distance at which the image has
    /// faded out completely; a negative radius does not fade.
    ImageObject(Resources::Id id, const Position& position,
                const std::optional<ObjectAttributes>& attributes, int radius,
                const std::optional<int>& alpha, const ModifierList& modifiers);

    void Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
              const std::optional<Position>& offset) override;
    void DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                       const std::optional<Position>& offset) const override;
    void CollectColliders(const Rectangle& query, const std::optional<Position>& from,
                          const std::optional<Position>& offset,
                          Colliders::ColliderSink& sink) const override;

    /// Shows the image of id instead; a failed lookup leaves the object as it was.
    void SetImage(Resources::Id id);

    const Resources::Image& GetImage() const { return *image_; }
    const std::optional<int>& GetAlpha() const { return alpha_; }
    int GetRadius() const { return radius_; }

  private:
    const Resources::Image* image_;
    std::optional<int> alpha_;
    int radius_;
};

}  // namespace Movra::Scenes
