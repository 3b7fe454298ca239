/*
 * Checks the PNG header helpers. PictureSizeAllowed is a pure limit on a declared width and
 * height. ReadPngDeclaredSize reads that size from a stream and puts the stream position back. The
 * file written here declares 60000 by 123, a size the limit rejects, yet its header still reads
 * back.
 */
#include "engine/platform/render/picture_header.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "support/raw_png.hpp"
#include "support/temp_dir.hpp"

namespace {

using SDL2::DeclaredSize;

TEST(PictureHeaderTest, TheLimitHoldsForEachSideAndForThePixelsInAll) {
    struct Case {
        DeclaredSize size;
        bool allowed;
    };
    // Each side may be at most 8192. The pixel count is bounded by 4096 * 4096 = 16777216: 8192 x
    // 2048 has exactly that many and passes, while 4097 x 4096 and 8192 x 2049 exceed it by one
    // column or row. 0xFFFFFFFF x 1 is far over the side limit.
    const Case cases[] = {
        {{1, 1}, true},          {{8192, 1}, true},        {{1, 8192}, true},
        {{8193, 1}, false},      {{1, 8193}, false},       {{4096, 4096}, true},
        {{8192, 2048}, true},    {{4097, 4096}, false},    {{8192, 2049}, false},
        {{60000, 60000}, false}, {{0xFFFFFFFF, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
        EXPECT_EQ(SDL2::PictureSizeAllowed(c.size), c.allowed);
    }
}

TEST(PictureHeaderTest, ReadsThePngsDeclaredSizeAndLeavesTheStreamWhereItWas) {
    TestSupport::TempDir dir;
    const std::string png = (dir.Path() / "huge.png").string();
    TestSupport::WriteZeroPng(png, {60000, 123}, 1);
    SDL_RWops* stream = SDL_RWFromFile(png.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    const auto size = SDL2::ReadPngDeclaredSize(stream);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 60000u);
    EXPECT_EQ(size->height, 123u);
    // The position must be back at 0, so a reader that follows the check starts at the file's
    // beginning.
    EXPECT_EQ(SDL_RWtell(stream), 0);
    SDL_RWclose(stream);

    // Neither text is a full PNG header: one lacks the standard signature, the other is only that
    // 8-byte signature. Both must yield no size and leave the position at 0.
    for (const std::string& text : {std::string("not a picture at all, but long enough"),
                                    std::string("\x89PNG\r\n\x1a\n", 8)}) {
        SDL_RWops* other = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        EXPECT_FALSE(SDL2::ReadPngDeclaredSize(other).has_value());
        EXPECT_EQ(SDL_RWtell(other), 0);
        SDL_RWclose(other);
    }
}

}  // namespace
