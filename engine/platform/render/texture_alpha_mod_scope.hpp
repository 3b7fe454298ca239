#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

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
    struct Saved {
        SDL_Texture* texture;
        std::uint8_t alpha;
    };
    std::vector<Saved> saved_;
};

}  // namespace SDL2
