#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/texture_scope.hpp"
#include "engine/resources/graphics/font.hpp"
#include "support/pixel_at.hpp"
#include "support/png_file.hpp"

namespace TestSupport {

/// A white font of 8 by 11 cells whose text can be read back from the pixels: digit d leaves
/// out the row d + 1 of its cell, a space is blank and every other printable character is a
/// solid cell. Centred and aligned texts thus start 5 pixels above their point.
class CellFont {
  public:
    static constexpr int kWidth = 8;
    static constexpr int kHeight = 11;

    /// Writes the glyph picture into folder and loads it with renderer.
    CellFont(const SDL2::RendererScope& renderer, const std::filesystem::path& folder) {
        std::vector<PngFill> fills = {{kWidth, 0, kWidth, kHeight, 0xFFFFFFFF}};
        for (int d = 0; d < 10; ++d) {
            const int x = (2 + d) * kWidth;
            fills.push_back({x, 0, kWidth, d + 1, 0xFFFFFFFF});
            fills.push_back({x, d + 2, kWidth, kHeight - d - 2, 0xFFFFFFFF});
        }
        const std::filesystem::path png = folder / "cell.font.png";
        WritePng(png, 12 * kWidth, kHeight, fills);
        texture = std::make_unique<SDL2::TextureScope>(renderer, png.string());

        std::vector<Movra::Position> ascii(128);
        for (int c = '!'; c <= '~'; ++c) {
            ascii[c] = {kWidth, 0};
        }
        for (int d = 0; d < 10; ++d) {
            ascii['0' + d] = {(2 + d) * kWidth, 0};
        }
        font = std::make_unique<Movra::Resources::Font>(
            0, *texture, SDL2::Rect(0, 0, kWidth, kHeight), ascii,
            std::vector<Movra::Position>(256), std::vector<Movra::Position>(256),
            std::vector<Movra::Position>(256), std::nullopt);
    }

    /// The text as ReadCells gives it back: digits and spaces as they are, any other character
    /// as '#'.
    static std::string Pattern(const std::string& text) {
        std::string pattern;
        for (const char c : text) {
            pattern += (c == ' ' || (c >= '0' && c <= '9')) ? c : '#';
        }
        return pattern;
    }

    /// Reads count cells from topLeft on, counting only pixels of the ink colour (ARGB):
    /// ' ' for a cell without ink (or off the screen), '#' for a solid one, the digit for a
    /// cell that lacks one row, '?' for anything else.
    static std::string ReadCells(const SDL2::RendererScope& renderer,
                                 const Movra::Position& topLeft, int count, std::uint32_t ink) {
        std::string text;
        for (int cell = 0; cell < count; ++cell) {
            const int x = topLeft.x + cell * kWidth + kWidth / 2;
            if (x < 0 || x >= renderer.logicalSize.width) {
                text += ' ';
                continue;
            }
            std::vector<int> gaps;
            for (int row = 0; row < kHeight; ++row) {
                const int y = topLeft.y + row;
                const bool inked =
                    y >= 0 && y < renderer.logicalSize.height && PixelAt(renderer, x, y) == ink;
                if (!inked) {
                    gaps.push_back(row);
                }
            }
            if (gaps.size() == static_cast<std::size_t>(kHeight)) {
                text += ' ';
            } else if (gaps.empty()) {
                text += '#';
            } else if (gaps.size() == 1 && gaps[0] >= 1) {
                text += static_cast<char>('0' + gaps[0] - 1);
            } else {
                text += '?';
            }
        }
        return text;
    }

    std::unique_ptr<SDL2::TextureScope> texture;
    std::unique_ptr<Movra::Resources::Font> font;
};

}  // namespace TestSupport
