#include "engine/ui/image_object.hpp"

#include <cstdint>

#include "engine/platform/render/texture_alpha_mod_scope.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::UI {

ImageObject::ImageObject(Resources::Id resourceId, const Position& position,
                         const std::optional<int>& alpha)
    : Object(ObjectType::Image, resourceId, position, alpha),
      image_(&Resources::ResourceManager::Instance().GetResource(resourceId).image()) {}

void ImageObject::Draw(const SDL2::RendererScope& renderer) {
    // The opacity goes on the texture for this draw only: the texture is shared with every other
    // image cut from the same picture.
    std::optional<std::uint8_t> textureAlpha;
    if (GetAlpha().has_value()) {
        textureAlpha = static_cast<std::uint8_t>(*GetAlpha() & 0xFF);
    }
    const SDL2::TextureAlphaModScope alphaScope(image_->GetTexture(), textureAlpha);
    image_->Draw(renderer, GetPosition(), Flip{}, std::nullopt, std::nullopt);
}

}  // namespace Movra::UI
