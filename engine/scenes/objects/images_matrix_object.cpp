/*
 * Places a catalogue images matrix in a scene: the object holds a pointer to the matrix that the
 * resource manager holds and forwards drawing and collider queries to it with the object's flips.
 */
#include "engine/scenes/objects/images_matrix_object.hpp"

#include <iterator>

#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Scenes {

ImagesMatrixObject::ImagesMatrixObject(Resources::Id id, const Position& position,
                                       const ModifierList& modifiers)
    : Object(ObjectType::ImagesMatrix, id, position, std::nullopt, modifiers),
      matrix_(&Resources::ResourceManager::Instance().GetResource(id).imagesMatrix()) {}

void ImagesMatrixObject::Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
                              const std::optional<Position>& offset) {
    // PrepareDraw runs the modifiers first, so a modifier that hides or moves the object takes
    // effect in this frame.
    if (const std::optional<Position> screen = PrepareDraw(view, offset)) {
        matrix_->Draw(renderer, *screen, GetFlip());
    }
}

void ImagesMatrixObject::DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                                       const std::optional<Position>& offset) const {
    if (IsCollidable()) {
        matrix_->DrawColliders(renderer, ToScreen(WorldPosition(offset), view), GetFlip());
    }
}

void ImagesMatrixObject::CollectColliders(const Rectangle& query,
                                          const std::optional<Position>& from,
                                          const std::optional<Position>& offset,
                                          Colliders::ColliderSink& sink) const {
    if (!IsCollidable()) {
        return;
    }
    // The matrix receives the world position, not the screen one, so the colliders it places are
    // in layer coordinates.
    matrix_->GetPlacedColliders(WorldPosition(offset), query, GetFlip(), from, sink);
}

}  // namespace Movra::Scenes
