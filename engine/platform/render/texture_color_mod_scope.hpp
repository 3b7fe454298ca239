#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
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
    struct Saved {
        SDL_Texture* texture = nullptr;
        Movra::Color color;
    };

    void Record(const TextureScope& texture, const std::optional<Movra::Color>& color);

    /// Calls visit with every recorded entry, in recording order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (std::size_t i = 0; i < count_; ++i) {
            visit(inline_[i]);
        }
        for (const Saved& entry : spilled_) {
            visit(entry);
        }
    }

    // Images draw through the one-texture form, so it must not touch the heap: the first
    // kInline entries stay inside the scope, and only a longer list puts the rest on the heap.
    static constexpr std::size_t kInline = 8;
    std::array<Saved, kInline> inline_;
    std::size_t count_ = 0;
    std::vector<Saved> spilled_;
};

}  // namespace SDL2
