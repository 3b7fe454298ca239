/*
 * Chooses one of three arrow images by the name of the platform's collider and draws it above the
 * hero at a fixed offset, but only while the movement code says he is on a lift.
 */
#include "game/play/world/lift_indicator.hpp"

#include <string>

#include "engine/resources/catalogue/catalogue_entry.hpp"
#include "engine/resources/graphics/graphics_media_base.hpp"
#include "game/play/world/scene_names.hpp"

using Movra::Resources::CatalogueEntry;

namespace {

constexpr int kArrowAlpha = 192;

}  // namespace

LiftIndicator::LiftIndicator(const SDL2::RendererScope& rendererScope)
    : renderer(rendererScope),
      arrowUp(CatalogueEntry("arrow.up").image()),
      arrowDown(CatalogueEntry("arrow.down").image()),
      arrowBoth(CatalogueEntry("arrow.both").image()) {
    const int heroWidth = CatalogueEntry("tiber.idle.left").graphicsMediaBase().GetWidth();
    // Example: a hero image 30 pixels wide gives offset (-15, -20).
    offset = {-(heroWidth / 2), -20};
}

void LiftIndicator::Draw(const Movra::Position& hero) const {
    if (!onLift || !platform.has_value()) {
        return;
    }
    const std::string& name = platform->placed.collider.GetName();
    // Any collider name other than the up and down lift names gets the both-ways arrow.
    const Movra::Resources::Image& arrow = name == ColliderName::kLiftUp     ? arrowUp
                                           : name == ColliderName::kLiftDown ? arrowDown
                                                                             : arrowBoth;
    arrow.Draw(renderer, {hero.x + offset.x, hero.y + offset.y}, {}, kArrowAlpha, std::nullopt);
}
