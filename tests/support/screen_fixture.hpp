#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/global_context.hpp"
#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/sdl2_app.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/resources/catalogue/catalogue_entry.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "support/manual_time.hpp"
#include "support/pixel_at.hpp"
#include "support/png_file.hpp"
#include "support/sdl_events.hpp"
#include "support/temp_dir.hpp"
#include "support/wav_file.hpp"
#include "support/window_settings.hpp"

namespace TestSupport {

/// The application as a screen sees it, headless: SDL with a 320 by 200 window (or the logical
/// size a fixture asks for) at scale 1 (so frames read back one to one), the mixer, and a
/// catalogue holding a terminal font whose every glyph is a solid white cell of 6 by 8 and a
/// click sound, all on a manual clock. Screens' loops are driven by feeding one batch of events
/// per wait of the event pump.
class ScreenTest : public ::testing::Test {
  protected:
    static constexpr std::uint32_t kRgb = 0xFFFFFF;

    void SetUp() override {
        UseWindowSettings("Screen Test", 1, false);
        UseLogicalSize(logicalWidth, logicalHeight);
        app = std::make_unique<SDL2App>(true);
        renderer = &AppContext::Instance().renderer;
        LoadGraphics("terminal", glyphWidth, 8,
                     R"({"gfx": {"fonts": [{"name.id": "terminal.font",
                         "char.size": {"width": )" +
                         std::to_string(glyphWidth) + R"(, "height": 8}}]}})",
                     {{0, 0, glyphWidth, 8, 0xFFFFFFFF}});
        if (withClick) {
            const auto wav = dir.Path() / "click.wav";
            WriteToneWav(wav, 2000);
            dir.Write("click.json",
                      R"({"sfx": {"sounds": [{"name.id": "click.sound", "loop": 0}]}})");
            catalogue().parseSampleJson(wav.string(), (dir.Path() / "click.json").string(), {});
        }
        // Window creation queues events of its own; every test starts from an empty queue.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void TearDown() override {
        time.onWait = nullptr;
        time.onDelay = nullptr;
        app.reset();
        Movra::GlobalContext::Instance().debugMode = false;
    }

    static Movra::Resources::ResourceManagerCore& catalogue() {
        return Movra::Resources::ResourceManager::Instance();
    }

    /// Writes name.png, painted by fills, with description beside it, and reads both.
    void LoadGraphics(const std::string& name, int width, int height,
                      const std::string& description, const std::vector<PngFill>& fills) {
        const std::filesystem::path png = dir.Path() / (name + ".png");
        WritePng(png, width, height, fills);
        const auto json = dir.Write(name + ".json", description);
        catalogue().parseGraphicsJson(*renderer, png.string(), json.string(), {});
    }

    /// Loads one image of a single colour, anchored at its centre, named nameId.
    void LoadImage(const std::string& nameId, int width, int height, std::uint32_t argb) {
        LoadGraphics(
            nameId, width, height,
            R"({"gfx": {"images": [{"name.id": ")" + nameId + R"(", "anchor": "center"}]}})",
            {{0, 0, width, height, argb}});
    }

    const Movra::Resources::Entry& Named(const std::string& nameId) const {
        return Movra::Resources::CatalogueEntry(nameId);
    }

    /// The RGB of the frame at x, y.
    std::uint32_t Rgb(int x, int y) const { return PixelAt(*renderer, x, y) & kRgb; }

    /// Queues event; a test failure when SDL refuses it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    /// Empties SDL's queue between screens that a test runs one after another, each as the
    /// first of a program: a screen that saw a close queues it again as it goes, for the next.
    static void ClearQueue() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    /// Feeds the event pump one batch per wait, after calling atWait with the wait's number
    /// (the frame the loop drew last is on screen then). Once the batches are used up, each
    /// further wait queues a quit, so that a loop that does not end by itself ends anyway and
    /// ranOut tells.
    void FeedBatches(std::vector<std::vector<SDL_Event>> batches,
                     std::function<void(std::size_t)> atWait = {}) {
        ranOut = false;
        auto pass = std::make_shared<std::size_t>(0);
        time.onWait = [this, pass, batches = std::move(batches), atWait = std::move(atWait)] {
            const std::size_t number = (*pass)++;
            if (atWait) {
                atWait(number);
            }
            if (number < batches.size()) {
                for (const SDL_Event& event : batches[number]) {
                    Push(event);
                }
            } else {
                ranOut = true;
                Push(PlainEvent(SDL_QUIT));
            }
        };
    }

    /// The logical screen, which a fixture for another screen size sets before SetUp.
    int logicalWidth = 320;
    int logicalHeight = 200;
    ManualTime time{1000};
    TimeSourceScope timeScope{time};
    TempDir dir;
    std::unique_ptr<SDL2App> app;
    const SDL2::RendererScope* renderer = nullptr;
    /// Cleared by a fixture that must run without the click sound.
    bool withClick = true;
    /// The terminal font's glyph width, for a fixture that needs texts of other widths.
    int glyphWidth = 6;
    bool ranOut = false;
};

}  // namespace TestSupport
