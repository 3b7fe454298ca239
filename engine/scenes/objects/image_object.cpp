/*
 * Draws one catalogue image for a scene object, optionally with an alpha that fades with the
 * object's horizontal distance from the view's middle, and hands its collider to drawing and
 * collision queries. The object keeps a pointer to the image that the resource manager holds. Draw
 * first lets Object::PrepareDraw run the modifiers and check the state, then draws at the screen
 * position it returns.
 */
#include "engine/scenes/objects/image_object.hpp"

#include <cstdint>
#include <cstdlib>

#include "engine/platform/render/texture_alpha_mod_scope.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Scenes {

namespace {

// Throws when the id is unknown or names another kind of resource, so callers look up before they
// change any state.
const Resources::Image& LookUp(Resources::Id id) {
    return Resources::ResourceManager::Instance().GetResource(id).image();
}

/// The opacity of an image at worldX: alpha at the middle column of the view, falling in a
/// straight line to nothing at radius pixels left or right of it. With the radius 0 only the
/// middle column itself shows the image, so the fall never divides by zero.
std::uint8_t FadedAlpha(int alpha, int radius, int worldX, const Rectangle& view) {
    if (radius < 0) {
        return static_cast<std::uint8_t>(alpha & 255);
    }
    // Widened to 64 bits so the sum of both edges cannot overflow; with view.x 0 and GetRight()
    // 640 the middle is 320.
    const std::int64_t middle = (static_cast<std::int64_t>(view.x) + view.GetRight()) / 2;
    const std::int64_t distance = std::llabs(worldX - middle);
    if (distance > radius) {
        return 0;
    }
    if (radius == 0) {
        return static_cast<std::uint8_t>(alpha & 255);
    }
    // Linear fall: alpha 200, radius 100 and a distance of 50 give (100 - 50) * 200 / 100 = 100.
    return static_cast<std::uint8_t>((radius - distance) * alpha / radius & 255);
}

}  // namespace

ImageObject::ImageObject(Resources::Id id, const Position& position,
                         const std::optional<ObjectAttributes>& attributes, int radius,
                         const std::optional<int>& alpha, const ModifierList& modifiers)
    : Object(ObjectType::Image, id, position, attributes, modifiers),
      image_(&LookUp(id)),
      alpha_(alpha),
      radius_(radius) {}

void ImageObject::Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
                       const std::optional<Position>& offset) {
    const std::optional<Position> screen = PrepareDraw(view, offset);
    if (!screen.has_value()) {
        return;
    }
    if (!alpha_.has_value()) {
        image_->Draw(renderer, *screen, GetFlip(), std::nullopt, std::nullopt);
        return;
    }
    // The fade object must stay alive across the Draw below, which is why it is a named local that
    // ends with the method.
    const SDL2::TextureAlphaModScope fade(
        image_->GetTexture(), FadedAlpha(*alpha_, radius_, WorldPosition(offset).x, view));
    image_->Draw(renderer, *screen, GetFlip(), std::nullopt, std::nullopt);
}

void ImageObject::DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                                const std::optional<Position>& offset) const {
    if (IsCollidable()) {
        image_->DrawCollider(renderer, ToScreen(WorldPosition(offset), view), GetFlip());
    }
}

void ImageObject::CollectColliders(const Rectangle& query, const std::optional<Position>& from,
                                   const std::optional<Position>& offset,
                                   Colliders::ColliderSink& sink) const {
    if (!IsCollidable()) {
        return;
    }
    image_->GetPlacedCollider(WorldPosition(offset), query, GetFlip(), from, sink);
}

void ImageObject::SetImage(Resources::Id id) {
    if (id == GetResourceId()) {
        return;
    }
    const Resources::Image& next = LookUp(id);
    SetResource(ObjectType::Image, id);
    image_ = &next;
}

}  // namespace Movra::Scenes
