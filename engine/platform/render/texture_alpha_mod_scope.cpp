#include "engine/platform/render/texture_alpha_mod_scope.hpp"

namespace SDL2 {

TextureAlphaModScope::TextureAlphaModScope(const TextureScope& texture,
                                           std::optional<std::uint8_t> alpha) {
    // SDL refuses only for an invalid texture; restoring the opaque default is then harmless.
    std::uint8_t current = 255;
    if (SDL_GetTextureAlphaMod(texture.texture, &current) != 0) {
        SDL_Log("SDL_GetTextureAlphaMod failed: %s\n", SDL_GetError());
        current = 255;
    }
    saved_.push_back({texture.texture, current});
    if (alpha) {
        SDL_SetTextureAlphaMod(texture.texture, *alpha);
    }
}

TextureAlphaModScope::~TextureAlphaModScope() {
    for (const Saved& entry : saved_) {
        SDL_SetTextureAlphaMod(entry.texture, entry.alpha);
    }
}

void TextureAlphaModScope::SetAlphaMod(std::uint8_t alpha) {
    for (const Saved& entry : saved_) {
        SDL_SetTextureAlphaMod(entry.texture, alpha);
    }
}

}  // namespace SDL2
