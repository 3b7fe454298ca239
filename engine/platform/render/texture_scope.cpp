/*
 * Creates and owns renderer textures in four ways: decoding a picture file through SurfaceScope,
 * reading the renderer's output back into a surface, composing a sheet from rectangles of another
 * texture, or allocating an empty texture. Every failure throws, and SDL failures carry the SDL
 * error appended by ThrowSdl. The composing constructor first lays the pieces out with LayOut. It
 * then draws into the new texture while RenderTargetScope holds the previous target. Render and
 * CopyTo copy into whatever target is current.
 */
#include "engine/platform/render/texture_scope.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/color/color.hpp"
#include "engine/platform/render/draw_color_scope.hpp"
#include "engine/platform/render/render_target_scope.hpp"
#include "engine/platform/render/surface_scope.hpp"

namespace SDL2 {

namespace {

constexpr const char* kFromFile =
    "SDL2::TextureScope::TextureScope(const SDL2::RendererScope&, const string&)";
constexpr const char* kFromFrame = "SDL2::TextureScope::TextureScope(const SDL2::RendererScope&)";
constexpr const char* kComposed =
    "SDL2::TextureScope::TextureScope(const SDL2::RendererScope&, const SDL2::TextureScope&, int, "
    "const std::vector<SDL2::Rect>&)";
constexpr const char* kEmpty =
    "SDL2::TextureScope::TextureScope(const SDL2::RendererScope&, int, int, Uint32, "
    "SDL_TextureAccess)";

// Appends SDL's current error after signature and text, so text must end where the error should
// begin.
[[noreturn]] void ThrowSdl(const char* signature, const char* text) {
    throw std::runtime_error(std::string(signature) + text + SDL_GetError());
}

/// Where each piece goes when pieces are laid out in rows, and the size of the whole.
struct Layout {
    std::vector<SDL_Rect> places;
    int width = 0;
    int height = 0;
};

// Places pieces left to right and starts a new row after every columns pieces; a row is as tall as
// its tallest piece, and the width is that of the widest row. For example, widths 10,20,30 with
// heights 5,8,4 and columns 2 give places (0,0), (10,0) and (0,8), a width of 30 and a height of
// 12. An empty list gives 0 by 0. columns must be at least 1.
Layout LayOut(const std::vector<SDL2::Rect>& rects, int columns) {
    Layout layout;
    int rowX = 0;
    int rowHeight = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // The i != 0 test keeps the first piece from closing an empty row.
        if (i % static_cast<std::size_t>(columns) == 0 && i != 0) {
            layout.height += rowHeight;
            rowX = 0;
            rowHeight = 0;
        }
        layout.places.push_back({rowX, layout.height, rects[i].w, rects[i].h});
        rowX += rects[i].w;
        rowHeight = std::max(rowHeight, rects[i].h);
        layout.width = std::max(layout.width, rowX);
    }
    layout.height += rowHeight;
    return layout;
}

}  // namespace

TextureScope::TextureScope(const RendererScope& renderer, const std::string& path) {
    // The surface is freed when the constructor ends, after SDL_CreateTextureFromSurface has
    // copied its pixels into the texture.
    SurfaceScope picture(path);
    texture = SDL_CreateTextureFromSurface(renderer.renderer, picture.surface);
    if (texture == nullptr) {
        ThrowSdl(kFromFile, " SDL_CreateTextureFromSurface(..) failed, error: ");
    }
    // The size is taken from the texture, so it matches the decoded picture.
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
}

TextureScope::TextureScope(const RendererScope& renderer) {
    int outputWidth = 0;
    int outputHeight = 0;
    // The output size does not depend on the logical size, so the snapshot is measured in output
    // pixels.
    SDL_GetRendererOutputSize(renderer.renderer, &outputWidth, &outputHeight);
    SurfaceScope frame(outputWidth, outputHeight, SDL_PIXELFORMAT_ARGB8888);
    // A null rectangle reads the whole current target; the surface uses the same ARGB8888 format,
    // so its pixels and pitch match.
    if (SDL_RenderReadPixels(renderer.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                             frame.surface->pixels, frame.surface->pitch) != 0) {
        ThrowSdl(kFromFrame, " SDL_RenderReadPixels(..) failed, error: ");
    }
    texture = SDL_CreateTextureFromSurface(renderer.renderer, frame.surface);
    if (texture == nullptr) {
        ThrowSdl(kFromFrame, " SDL_CreateTextureFromSurface(..) failed, error: ");
    }
    width = outputWidth;
    height = outputHeight;
}

TextureScope::TextureScope(const RendererScope& renderer, const TextureScope& source, int columns,
                           const std::vector<SDL2::Rect>& rects) {
    // LayOut divides by columns, so zero or less is refused before it runs.
    if (columns < 1) {
        throw std::invalid_argument(std::string(kComposed) + " invalid columns (" +
                                    std::to_string(columns) + "), required >= 1");
    }
    const Layout layout = LayOut(rects, columns);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer.renderer, &info) != 0) {
        ThrowSdl(kComposed, " SDL_GetRendererInfo(..) failed, error: ");
    }
    // The sheet takes the first format the renderer lists, so an empty list leaves no format to
    // create it with.
    if (info.num_texture_formats == 0) {
        throw std::runtime_error(std::string(kComposed) +
                                 " SDL_GetRendererInfo(..) missing texture formats");
    }
    texture = SDL_CreateTexture(renderer.renderer, info.texture_formats[0],
                                SDL_TEXTUREACCESS_TARGET, layout.width, layout.height);
    if (texture == nullptr) {
        ThrowSdl(kComposed, " SDL_CreateTexture(..) failed, error: ");
    }
    width = layout.width;
    height = layout.height;

    // Records the caller's target before the switch below and puts it back when the constructor
    // ends.
    RenderTargetScope previousTarget(renderer);
    SDL_SetRenderTarget(renderer.renderer, texture);
    {
        // A new texture's pixels are undefined: clear them so that gaps between the pieces are
        // transparent, and blend the texture so they stay transparent when it is drawn.
        DrawColorScope transparent(renderer, Movra::ColorRGBA(Movra::Color(0, 0, 0), 0));
        SDL_RenderClear(renderer.renderer);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Copy the pieces' pixels as they are, without blending them onto the cleared texture.
    SDL_BlendMode sourceBlend = SDL_BLENDMODE_NONE;
    // Saved here and restored after the copies so that the source keeps its blend mode; if the
    // query fails, NONE is what gets restored.
    SDL_GetTextureBlendMode(source.texture, &sourceBlend);
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const SDL_Rect from{rects[i].x, rects[i].y, rects[i].w, rects[i].h};
        // places[i] belongs to rects[i], since LayOut pushes one place for each rectangle.
        SDL_RenderCopy(renderer.renderer, source.texture, &from, &layout.places[i]);
    }
    SDL_SetTextureBlendMode(source.texture, sourceBlend);
}

TextureScope::TextureScope(const RendererScope& renderer, int textureWidth, int textureHeight,
                           Uint32 format, SDL_TextureAccess access) {
    // Checked before SDL is called, so the message reports the sizes that were given.
    if (textureWidth < 1 || textureHeight < 1) {
        throw std::invalid_argument(std::string(kEmpty) + " invalid width or height (" +
                                    std::to_string(textureWidth) + ", " +
                                    std::to_string(textureHeight) + "), required >= 1");
    }
    width = textureWidth;
    height = textureHeight;
    texture = SDL_CreateTexture(renderer.renderer, format, access, width, height);
    if (texture == nullptr) {
        ThrowSdl(kEmpty, " SDL_CreateTexture(..) failed, error: ");
    }
}

TextureScope::~TextureScope() {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
}

void TextureScope::Render(const RendererScope& renderer) const {
    SDL_RenderCopy(renderer.renderer, texture, nullptr, nullptr);
}

void TextureScope::CopyTo(const RendererScope& renderer, const Rect& source,
                          const Rect& destination, const Movra::Flip& flip) const {
    // Without mirroring a plain copy is enough; otherwise the flags are combined, so both set
    // gives horizontal and vertical together, with no rotation about the default centre.
    if (!flip.h && !flip.v) {
        SDL_RenderCopy(renderer.renderer, texture, &source, &destination);
        return;
    }
    const int mirror = (flip.h ? SDL_FLIP_HORIZONTAL : 0) | (flip.v ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(renderer.renderer, texture, &source, &destination, 0.0, nullptr,
                     static_cast<SDL_RendererFlip>(mirror));
}

void TextureScope::SetAsRenderTarget(const RendererScope& renderer) const {
    // A refusal throws instead of leaving drawing on the previous target.
    if (SDL_SetRenderTarget(renderer.renderer, texture) != 0) {
        ThrowSdl("void SDL2::TextureScope::SetAsRenderTarget(const SDL2::RendererScope&) const",
                 " SDL_SetRenderTarget(..) failed, error: ");
    }
}

}  // namespace SDL2
