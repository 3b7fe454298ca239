/*
 * Binds a layout object to an images matrix, which the catalogue looks up by id as the object is
 * built, and draws that matrix unflipped at the object's position.
 */
#include "engine/ui/images_matrix_object.hpp"

#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::UI {

ImagesMatrixObject::ImagesMatrixObject(Resources::Id resourceId, const Position& position,
                                       const std::optional<int>& alpha)
    : Object(ObjectType::ImagesMatrix, resourceId, position, alpha),
      matrix_(&Resources::ResourceManager::Instance().GetResource(resourceId).imagesMatrix()) {}

void ImagesMatrixObject::Draw(const SDL2::RendererScope& renderer) {
    matrix_->Draw(renderer, GetPosition(), Flip{});
}

}  // namespace Movra::UI
