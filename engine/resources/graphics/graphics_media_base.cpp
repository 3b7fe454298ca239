/*
 * Checks each source rectangle against its texture when a resource is built, and copies checked
 * rectangles to the renderer. The constructor runs ValidateRectInTexture on every rectangle, so a
 * rectangle outside the texture throws before the object exists. DrawSource later turns an anchor
 * and a flip into a destination, drops copies that miss the logical screen, and modulates the
 * texture for that one copy only.
 */
#include "engine/resources/graphics/graphics_media_base.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/texture_alpha_mod_scope.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"
#include "engine/platform/render/texture_scope.hpp"

namespace Movra::Resources {

namespace {

// Fixed prefix of every validation message; the frame index, when there is one, and the reason are
// appended to it.
constexpr const char* kValidateRectInTexture =
    "void Movra::Resources::GraphicsMediaBase::ValidateRectInTexture(const SDL2::Rect&, "
    "std::optional<int>) const";

}  // namespace

GraphicsMediaBase::GraphicsMediaBase(Id id, Type type, const SDL2::TextureScope& texture,
                                     const std::vector<SDL2::Rect>& rects,
                                     const std::optional<Colliders::Collider>& collider)
    : Object(id, type, collider), texture_(&texture) {
    // A lone rectangle is reported without a frame index; from two rectangles on, each message
    // carries its index, so frame[0] only appears for resources with several frames.
    const bool numbered = rects.size() >= 2;
    for (std::size_t index = 0; index < rects.size(); ++index) {
        ValidateRectInTexture(
            rects[index], numbered ? std::optional<int>(static_cast<int>(index)) : std::nullopt);
    }
}

void GraphicsMediaBase::ValidateRectInTexture(const SDL2::Rect& rect,
                                              std::optional<int> frame) const {
    // Widened to 64 bits so that rect.x + rect.w and rect.y + rect.h cannot overflow int in the
    // comparisons below.
    const std::int64_t textureWidth = texture_->width;
    const std::int64_t textureHeight = texture_->height;
    std::string text;
    // The checks run in this order and only the first failure is reported; the extent checks are
    // reached only once both x and y are non-negative.
    if (rect.x < 0) {
        text = " invalid rect.x (" + std::to_string(rect.x) + "), required >= 0";
    } else if (rect.y < 0) {
        text = " invalid rect.y (" + std::to_string(rect.y) + "), required >= 0";
    } else if (static_cast<std::int64_t>(rect.x) + rect.w > textureWidth) {
        text = " invalid rect.x & rect.width (" + std::to_string(rect.x) + " -> " +
               std::to_string(rect.w) + "), required rect.x + rect.width <= texture.width";
    } else if (static_cast<std::int64_t>(rect.y) + rect.h > textureHeight) {
        text = " invalid rect.y & rect.height (" + std::to_string(rect.y) + " -> " +
               std::to_string(rect.h) + "), required rect.y + rect.height <= texture.height";
    } else {
        return;
    }
    std::string message = kValidateRectInTexture;
    if (frame.has_value()) {
        message += " frame[" + std::to_string(*frame) + "]";
    }
    throw std::invalid_argument(message + text);
}

void GraphicsMediaBase::DrawSource(const SDL2::RendererScope& renderer, const SDL2::Rect& source,
                                   const Position& anchor, const Position& position,
                                   const Flip& flip, std::optional<int> alpha,
                                   std::optional<Color> colour) const {
    // With flip.h the anchor is measured from the right edge instead: position (100, 50), anchor
    // (8, 16) and a 32-wide source give left 92 unflipped and 100 + 8 - 32 = 76 flipped, so the
    // anchor column lands on position either way.
    const int left = flip.h ? position.x + anchor.x - source.w : position.x - anchor.x;
    const int top = flip.v ? position.y + anchor.y - source.h : position.y - anchor.y;
    const SDL2::Rect destination(left, top, source.w, source.h);

    const Size& logical = renderer.logicalSize;
    // A copy wholly outside the logical screen is skipped before any modulation is set; with a
    // logical width of 320, a left edge at 320 or a right edge at 0 is already off screen.
    if (left >= logical.width || left + source.w <= 0 || top >= logical.height ||
        top + source.h <= 0) {
        return;
    }

    // Both scopes put the texture's modulation back when the copy is done.
    const SDL2::TextureAlphaModScope alphaScope(
        *texture_, alpha.has_value()
                       ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*alpha))
                       : std::nullopt);
    const SDL2::TextureColorModScope colourScope(*texture_, colour);

    // The copy runs while both scopes are alive, and they are destroyed after it; alpha was cast
    // to its low eight bits above, so 300 acts as 44.
    texture_->CopyTo(renderer, source, destination, flip);
}

}  // namespace Movra::Resources
