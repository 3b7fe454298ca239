#pragma once

#include "engine/resources/graphics/images_matrix.hpp"
#include "engine/scenes/objects/object.hpp"

namespace Movra::Scenes {

/// An images matrix of the catalogue, a compound of images, at the object's position.
class ImagesMatrixObject : public Object {
  public:
    /// Looks the matrix up by id: an unknown id throws std::out_of_range, an id of another kind
    /// of resource std::bad_cast. Both flips stay off until attributes are set.
    ImagesMatrixObject(Resources::Id id, const Position& position, const ModifierList& modifiers);

    void Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
              const std::optional<Position>& offset) override;
    void DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                       const std::optional<Position>& offset) const override;
    void CollectColliders(const Rectangle& query, const std::optional<Position>& from,
                          const std::optional<Position>& offset,
                          Colliders::ColliderSink& sink) const override;

    const Resources::ImagesMatrix& GetMatrix() const { return *matrix_; }

  private:
    const Resources::ImagesMatrix* matrix_;
};

}  // namespace Movra::Scenes
