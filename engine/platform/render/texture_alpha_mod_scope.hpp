#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/platform/render/texture_scope.hpp"

namespace SDL2 {

/// Changes a texture's alpha modulation for the scope's lifetime, or only records it to
/// restore it after SetAlphaMod.
class TextureAlphaModScope {
  public:
    /// Records the texture's alpha modulation and sets alpha when it has a value.
    TextureAlphaModScope(const TextureScope& texture, std::optional<std::uint8_t> alpha);
    ~TextureAlphaModScope();
    TextureAlphaModScope(const TextureAlphaModScope&) = delete;
    TextureAlphaModScope& operator=(const TextureAlphaModScope&) = delete;

    /// Sets alpha on every recorded texture.
    void SetAlphaMod(std::uint8_t alpha);

  private:
    // One texture, kept in the scope itself: images draw through this scope, so it must not
    // touch the heap.
    SDL_Texture* texture_;
    std::uint8_t saved_;
};

}  // namespace SDL2
