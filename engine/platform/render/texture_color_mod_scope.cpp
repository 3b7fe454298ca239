/*
 * Saves each texture's colour modulation as it is recorded, optionally applies a new tint, and
 * puts every saved tint back in the destructor. Entries fill the fixed inline array first and go
 * into the vector only beyond kInline.
 */
#include "engine/platform/render/texture_color_mod_scope.hpp"

#include <cstdint>

namespace SDL2 {

TextureColorModScope::TextureColorModScope(const TextureScope& texture,
                                           std::optional<Movra::Color> color) {
    Record(texture, color);
}

TextureColorModScope::TextureColorModScope(const std::vector<const TextureScope*>& textures,
                                           std::optional<Movra::Color> color) {
    for (const TextureScope* texture : textures) {
        Record(*texture, color);
    }
}

TextureColorModScope::~TextureColorModScope() {
    // Restores in recording order, so a texture listed twice ends with the tint the first record
    // applied, because the second entry saved that tint and is restored last.
    ForEach([](const Saved& entry) {
        SDL_SetTextureColorMod(entry.texture, entry.color.r, entry.color.g, entry.color.b);
    });
}

void TextureColorModScope::SetColorMod(const Movra::Color& color) {
    ForEach([&color](const Saved& entry) {
        SDL_SetTextureColorMod(entry.texture, color.r, color.g, color.b);
    });
}

void TextureColorModScope::Record(const TextureScope& texture,
                                  const std::optional<Movra::Color>& color) {
    // Untinted white stays in place should SDL refuse to report the tint.
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    SDL_GetTextureColorMod(texture.texture, &r, &g, &b);
    const Saved entry{texture.texture, Movra::Color{r, g, b}};
    // The ninth and later textures go to spilled_, so lists of up to eight textures never
    // allocate.
    if (count_ < kInline) {
        inline_[count_++] = entry;
    } else {
        spilled_.push_back(entry);
    }
    if (color) {
        SDL_SetTextureColorMod(texture.texture, color->r, color->g, color->b);
    }
}

}  // namespace SDL2
