/*
 * Drives LoadingAssets::RenderProgress through the screen fixture and reads back pixels of the
 * frame it draws. Each report draws a bar on a grey ground whose green part grows with done over
 * total. Each report also pumps the event queue once, which the fixture's manual time counts as
 * one wait. A queued quit stops any further drawing, while the F11 hot key still toggles
 * fullscreen during loading.
 */
#include "engine/screens/loading_assets.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/app/settings_manager.hpp"
#include "support/screen_fixture.hpp"
#include "support/sdl_events.hpp"

namespace {

constexpr std::uint32_t kGreen = 0x008000;
constexpr std::uint32_t kGrey = 0xA9A9A9;
constexpr std::uint32_t kBlack = 0;

using LoadingAssetsTest = TestSupport::ScreenTest;

TEST_F(LoadingAssetsTest, BarFillsFromTheLeftAndAnEmptyCatalogueShowsItFull) {
    struct Probe {
        int x, y;
        std::uint32_t rgb;
    };
    struct Case {
        unsigned int done, total;
        std::vector<Probe> probes;
    };
    // The bar covers (64, 85) to (255, 114); outside it the frame stays black.
    const std::vector<Probe> outside = {
        {63, 85, kBlack}, {64, 84, kBlack}, {256, 114, kBlack}, {255, 115, kBlack}};
    // The bar is 192 pixels wide, so 1 of 3 fills 64 of them: green up to x 127 and grey from x
    // 128. 0 of 0 is drawn full, like 7 of 7.
    const Case cases[] = {
        {1, 3, {{64, 85, kGreen}, {127, 114, kGreen}, {128, 85, kGrey}, {255, 114, kGrey}}},
        {0, 7, {{64, 85, kGrey}, {255, 114, kGrey}}},
        {7, 7, {{64, 85, kGreen}, {255, 114, kGreen}}},
        {0, 0, {{64, 85, kGreen}, {255, 114, kGreen}}},
    };
    // One screen serves every case, so 0 of 7 after 1 of 3 shows that each report repaints the
    // whole bar.
    Movra::Screens::LoadingAssets screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + " of " + std::to_string(c.total));
        screen.RenderProgress(c.done, c.total);
        for (const auto& probes : {c.probes, outside}) {
            for (const Probe& p : probes) {
                EXPECT_EQ(Rgb(p.x, p.y), p.rgb) << p.x << "," << p.y;
            }
        }
    }
    // Each report pumps the queue once and leaves the draw colour as it was.
    EXPECT_EQ(time.waits.size(), std::size(cases));
    // Because each channel starts at 1, a zero sum shows that red, green and blue were all read
    // back as 0.
    Uint8 r = 1, g = 1, b = 1, a = 1;
    SDL_GetRenderDrawColor(renderer->renderer, &r, &g, &b, &a);
    EXPECT_EQ(r + g + b, 0);
}

TEST_F(LoadingAssetsTest, OnceTheWindowIsClosedAReportDrawsNothingMore) {
    // Whatever the frame held before stays: a close ends the program, no bar is drawn for it.
    const auto paintFrame = [this] {
        SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 255, 255);
        SDL_RenderClear(renderer->renderer);
        SDL_SetRenderDrawColor(renderer->renderer, 0, 0, 0, 255);
    };
    Movra::Screens::LoadingAssets screen;
    paintFrame();
    // The quit is queued before the report, so that report's own pump is the one that sees it.
    Push(TestSupport::PlainEvent(SDL_QUIT));
    screen.RenderProgress(1, 3);
    EXPECT_TRUE(screen.inputState.quit);
    EXPECT_EQ(Rgb(64, 85), 0x0000FFu);
    // Repainting blue checks that a second report after the close also draws nothing.
    paintFrame();
    screen.RenderProgress(2, 3);
    EXPECT_EQ(Rgb(128, 85), 0x0000FFu);
    EXPECT_EQ(time.waits.size(), 2u) << "each report still pumps";
}

TEST_F(LoadingAssetsTest, HotKeysWorkWhileLoading) {
    auto& settings = Movra::Settings::SettingsManager::Instance();
    const bool before = settings.fullscreen;
    Movra::Screens::LoadingAssets screen;
    Push(TestSupport::KeyEvent(SDL_KEYDOWN, SDLK_F11));
    screen.RenderProgress(1, 2);
    // Comparing with the negation holds whatever the fullscreen setting was at the start.
    EXPECT_EQ(settings.fullscreen, !before);
}

}  // namespace
