/*
 * Draws one line of text in a catalogue font and passes its collision shapes to that font, but
 * only while the object is shown or collidable.
 */
#include "engine/scenes/objects/text_object.hpp"

#include "engine/core/collision/geometry_utils.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Scenes {

// Keeps a pointer to the catalogue's font, not a copy, so the object depends on the catalogue
// keeping that font alive.
TextObject::TextObject(Resources::Id id, const Position& position, const std::string& text,
                       const ModifierList& modifiers)
    : Object(ObjectType::Text, id, position, std::nullopt, modifiers),
      text_(text),
      font_(&Resources::ResourceManager::Instance().GetResource(id).font()) {}

void TextObject::Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
                      const std::optional<Position>& offset) {
    // PrepareDraw gives the screen position, or nothing when the object is not to be drawn this
    // frame.
    const std::optional<Position> screen = PrepareDraw(view, offset);
    if (!screen.has_value()) {
        return;
    }
    // The box starts at the world position and takes the text's size, so text wholly outside the
    // view costs a single overlap test.
    const Rectangle box(WorldPosition(offset), font_->TextSize(text_));
    if (GeometryUtils::Intersects(box, view)) {
        font_->DrawText(renderer, *screen, GetFlip(), text_, TextAlign::Default);
    }
}

void TextObject::DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                               const std::optional<Position>& offset) const {
    if (IsCollidable()) {
        font_->DrawTextCollider(renderer, ToScreen(WorldPosition(offset), view), GetFlip(), text_,
                                TextAlign::Default);
    }
}

void TextObject::CollectColliders(const Rectangle& query, const std::optional<Position>& from,
                                  const std::optional<Position>& offset,
                                  Colliders::ColliderSink& sink) const {
    if (!IsCollidable()) {
        return;
    }
    // The font places and flips the text's colliders itself and reports them straight to sink.
    font_->GetTextPlacedCollider(WorldPosition(offset), query, GetFlip(), text_, TextAlign::Default,
                                 from, sink);
}

}  // namespace Movra::Scenes
