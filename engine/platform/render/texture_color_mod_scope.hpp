#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/color/color.hpp"
#include "engine/platform/render/texture_scope.hpp"

namespace SDL2 {

/// Tints one or more textures for the scope's lifetime, or only records their tints to restore
/// them after SetColorMod.
class TextureColorModScope {
  public:
    /// Records the texture's colour modulation and sets color when it has a value.
    TextureColorModScope(const TextureScope& texture, std::optional<Movra::Color> color);
    /// The same for every texture of the list, in its order.
    TextureColorModScope(const std::vector<const TextureScope*>& textures,
                         std::optional<Movra::Color> color);
    ~TextureColorModScope();
    TextureColorModScope(const TextureColorModScope&) = delete;
    TextureColorModScope& operator=(const TextureColorModScope&) = delete;

    /// Sets color on every recorded texture.
    void SetColorMod(const Movra::Color& color);

  private:
    void Record(const TextureScope& texture, const std::optional<Movra::Color>& color);

    struct Saved {
        SDL_Texture* texture;
        Movra::Color color;
    };
    std::vector<Saved> saved_;
};

}  // namespace SDL2
