#pragma once

#include <string>

#include "engine/resources/graphics/font.hpp"
#include "engine/scenes/objects/object.hpp"

namespace Movra::Scenes {

/// One line of text in a bitmap font of the catalogue, its top-left corner at the object's
/// position.
class TextObject : public Object {
  public:
    /// Looks the font up by id: an unknown id throws std::out_of_range, an id of another kind
    /// of resource std::bad_cast. Both flips stay off until attributes are set.
    TextObject(Resources::Id id, const Position& position, const std::string& text,
               const ModifierList& modifiers);

    /// Draws nothing, glyph by glyph, when the text's box does not overlap the view.
    void Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
              const std::optional<Position>& offset) override;
    void DrawColliders(const SDL2::RendererScope& renderer, const Rectangle& view,
                       const std::optional<Position>& offset) const override;
    void CollectColliders(const Rectangle& query, const std::optional<Position>& from,
                          const std::optional<Position>& offset,
                          Colliders::ColliderSink& sink) const override;

    const std::string& GetText() const { return text_; }
    const Resources::Font& GetFont() const { return *font_; }

  private:
    std::string text_;
    const Resources::Font* font_;
};

}  // namespace Movra::Scenes
