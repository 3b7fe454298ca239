#include "engine/platform/render/texture_alpha_mod_scope.hpp"

namespace SDL2 {

TextureAlphaModScope::TextureAlphaModScope(const TextureScope& texture,
                                           std::optional<std::uint8_t> alpha)
    : texture_(texture.texture), saved_(255) {
    // SDL refuses only for an invalid texture; restoring the opaque default is then harmless.
    if (SDL_GetTextureAlphaMod(texture_, &saved_) != 0) {
        SDL_Log("SDL_GetTextureAlphaMod failed: %s\n", SDL_GetError());
        saved_ = 255;
    }
    if (alpha) {
        SDL_SetTextureAlphaMod(texture_, *alpha);
    }
}

TextureAlphaModScope::~TextureAlphaModScope() {
    SDL_SetTextureAlphaMod(texture_, saved_);
}

void TextureAlphaModScope::SetAlphaMod(std::uint8_t alpha) {
    SDL_SetTextureAlphaMod(texture_, alpha);
}

}  // namespace SDL2
