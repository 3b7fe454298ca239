/*
 * Tests the platform start-up. It covers the whole-number pixel scale that fits a desktop, and the
 * SDL2App that brings up SDL, the window, the renderer and the mixer behind the AppContext
 * singleton. Each test first writes the shared settings with UseSettings, builds SDL2App inside
 * its scope, and checks the window, the stored settings and SDL's state after the app ends. The
 * expected numbers assume a 1024 by 768 desktop and a 320 by 200 logical screen, so pixel scale s
 * gives a 320s by 200s window. Later tests cover full-screen switches, drawing into the logical
 * frame, release order and failed starts.
 */
#include "engine/platform/app/app_context.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/app/release_order.hpp"
#include "engine/platform/app/sdl2_app.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/texture_scope.hpp"
#include "support/window_settings.hpp"

namespace {

// A comparable, printable pair so EXPECT_EQ can check window sizes and show them.
struct WindowSize {
    int width, height;
    bool operator==(const WindowSize&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WindowSize& size) {
    return out << size.width << "x" << size.height;
}

WindowSize SizeOf(const SDL2::WindowScope& window) {
    WindowSize size{};
    SDL_GetWindowSize(window.window, &size.width, &size.height);
    return size;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so only an equal mask
// tells desktop full screen from the exclusive kind.
bool IsDesktopFullscreen(const SDL2::WindowScope& window) {
    return (SDL_GetWindowFlags(window.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The settings the app reads at start and writes back; the tests read them here to see what it
// stored.
Movra::Settings::SettingsManagerCore& Settings() {
    return Movra::Settings::SettingsManager::Instance();
}

/// The shared 320 by 200 settings at the given pixel scale and mode.
void UseSettings(int pixelScale, bool fullscreen) {
    TestSupport::UseWindowSettings("Context Test", pixelScale, fullscreen);
}

// The scale is the smaller of width / 320 and height / 200, never below 1. For example, 1920 by
// 1080 gives min(6, 5) = 5, and 319 wide gives 0, which is raised to 1.
TEST(DesktopFitTest, LargestWholeScaleThatFits) {
    struct Case {
        int width, height, expected;
    };
    const Case cases[] = {{1920, 1080, 5}, {1280, 1024, 4}, {800, 600, 2}, {1024, 768, 3},
                          {320, 200, 1},   {319, 600, 1},   {0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(FitScale(Movra::Size(c.width, c.height), Movra::Size(320, 200)), c.expected);
    }
}

// Before SDL's video is up, the call writes one error line to stderr and falls back to 1. After
// SDL_Init it reads the 1024 by 768 desktop, giving min(3, 3) = 3 for 320 by 200 and min(10, 7) =
// 7 for 100 by 100. SDL_Quit leaves SDL down for the next test.
TEST(DesktopFitTest, ReadsTheDesktopAndFallsBackToOneWithoutIt) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(DesktopFitScale(Movra::Size(320, 200)), 1);
    const std::string line = testing::internal::GetCapturedStderr();
    EXPECT_EQ(line.rfind("SDL_GetDesktopDisplayMode failed: ", 0), 0u) << line;
    EXPECT_GT(line.size(), std::string("SDL_GetDesktopDisplayMode failed: \n").size());
    EXPECT_EQ(line.back(), '\n');
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_EQ(DesktopFitScale(Movra::Size(320, 200)), 3);
    EXPECT_EQ(DesktopFitScale(Movra::Size(100, 100)), 7);
    SDL_Quit();
}

// Each case starts and ends its own app, and the stored scale stays as given, 0 and 9 included.
// After the loop, lastNonZeroPixelScale holds 9, the last nonzero scale given.
TEST(AppContextTest, WindowSizeFollowsThePixelScale) {
    struct Case {
        int pixelScale;
        WindowSize expected;
    };
    // 0 fits the desktop; a hand-edited 9 is held to the largest scale offered.
    const Case cases[] = {{0, {960, 600}},   {1, {320, 200}},  {2, {640, 400}},
                          {3, {960, 600}},   {4, {1280, 800}}, {5, {1600, 1000}},
                          {6, {1920, 1200}}, {9, {1920, 1200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelScale);
        UseSettings(c.pixelScale, false);
        SDL2App app(true);
        AppContext& context = AppContext::Instance();
        EXPECT_EQ(SizeOf(context.window), c.expected);
        EXPECT_FALSE(IsDesktopFullscreen(context.window));
        EXPECT_EQ(Settings().pixelScale, c.pixelScale);
        EXPECT_EQ(SDL_GetWindowTitle(context.window.window), std::string("Context Test"));
    }
    EXPECT_EQ(Settings().lastNonZeroPixelScale, 9);
}

TEST(AppContextTest, DesktopFitKeepsTheStoredScaleAtZero) {
    UseSettings(0, false);
    SDL2App app(true);
    EXPECT_EQ(Settings().pixelScale, 0);
    // The fitted 3 goes to lastNonZeroPixelScale while pixelScale keeps 0.
    EXPECT_EQ(Settings().lastNonZeroPixelScale, 3);
}

TEST(AppContextTest, PixelScaleAppliesAtOnceWhenWindowedAndOnReturnFromFullScreen) {
    UseSettings(3, false);
    SDL2App app(true);
    AppContext& context = AppContext::Instance();
    // Windowed, the new scale resizes at once and recentres: (1024 - 640) / 2 = 192 and (768 -
    // 400) / 2 = 184.
    context.SetPixelScale(2);
    EXPECT_EQ(SizeOf(context.window), (WindowSize{640, 400}));
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(context.window.window, &x, &y);
    EXPECT_EQ(x, (1024 - 640) / 2);
    EXPECT_EQ(y, (768 - 400) / 2);
    EXPECT_EQ(Settings().pixelScale, 2);

    context.SetFullscreen(true);
    ASSERT_TRUE(IsDesktopFullscreen(context.window));
    const WindowSize fullScreen = SizeOf(context.window);
    // In full screen only the stored scale changes; leaving full screen then applies it, giving
    // 320 by 200.
    context.SetPixelScale(1);
    EXPECT_EQ(SizeOf(context.window), fullScreen);
    EXPECT_EQ(Settings().pixelScale, 1);

    context.SetFullscreen(false);
    EXPECT_FALSE(IsDesktopFullscreen(context.window));
    EXPECT_EQ(SizeOf(context.window), (WindowSize{320, 200}));
    EXPECT_FALSE(Settings().fullscreen);
}

TEST(AppContextTest, NegativePixelScaleChangesNothing) {
    UseSettings(2, false);
    SDL2App app(true);
    AppContext& context = AppContext::Instance();
    // After the throw, the stored 2 and the 640 by 400 window are as before.
    EXPECT_THROW(context.SetPixelScale(-1), std::runtime_error);
    EXPECT_EQ(Settings().pixelScale, 2);
    EXPECT_EQ(SizeOf(context.window), (WindowSize{640, 400}));
}

TEST(AppContextTest, ToggleTwiceRestoresModeSizeAndFlag) {
    for (bool startFullscreen : {false, true}) {
        SCOPED_TRACE(startFullscreen);
        UseSettings(2, startFullscreen);
        SDL2App app(true);
        AppContext& context = AppContext::Instance();
        EXPECT_EQ(IsDesktopFullscreen(context.window), startFullscreen);
        // Full screen's size is the desktop's, so sizes are checked only for the windowed start.
        if (!startFullscreen) {
            EXPECT_EQ(SizeOf(context.window), (WindowSize{640, 400}));
        }
        context.ToggleFullscreen();
        EXPECT_EQ(IsDesktopFullscreen(context.window), !startFullscreen);
        EXPECT_EQ(context.window.fullscreen, !startFullscreen);
        EXPECT_EQ(Settings().fullscreen, !startFullscreen);
        context.ToggleFullscreen();
        EXPECT_EQ(IsDesktopFullscreen(context.window), startFullscreen);
        EXPECT_EQ(context.window.fullscreen, startFullscreen);
        EXPECT_EQ(Settings().fullscreen, startFullscreen);
        if (!startFullscreen) {
            EXPECT_EQ(SizeOf(context.window), (WindowSize{640, 400}));
        }
    }
}

TEST(AppContextTest, BackFromFullScreenTheWindowIsWhereThePlayerLeftIt) {
    struct Case {
        const char* name;
        bool startFullscreen;
        // A plain function pointer; the captureless lambdas below convert to it.
        void (*leave)(AppContext&);
        WindowSize size;
        int x, y;
    };
    const auto toggleTwice = [](AppContext& context) {
        context.ToggleFullscreen();
        context.ToggleFullscreen();
    };
    const Case cases[] = {
        {"toggled twice", false, toggleTwice, {640, 400}, 30, 40},
        {"set on and off",
         false,
         [](AppContext& context) {
             context.SetFullscreen(true);
             context.SetFullscreen(false);
         },
         {640, 400},
         30,
         40},
        {"a scale chosen in full screen",
         false,
         [](AppContext& context) {
             context.SetFullscreen(true);
             context.SetPixelScale(1);
             context.SetFullscreen(false);
         },
         {320, 200},
         30,
         40},
        {"windowed asked for again",
         false,
         [](AppContext& context) { context.SetFullscreen(false); },
         {640, 400},
         30,
         40},
        // Never a window before: centred on the 1024 by 768 desktop.
        {"started in full screen",
         true,
         [](AppContext& context) { context.ToggleFullscreen(); },
         {640, 400},
         (1024 - 640) / 2,
         (768 - 400) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSettings(2, c.startFullscreen);
        SDL2App app(true);
        AppContext& context = AppContext::Instance();
        if (!c.startFullscreen) {
            // 30, 40 is a place no centring gives, so a window found there again was put back, not
            // recentred.
            SDL_SetWindowPosition(context.window.window, 30, 40);
        }
        c.leave(context);
        EXPECT_FALSE(IsDesktopFullscreen(context.window));
        EXPECT_EQ(SizeOf(context.window), c.size);
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(context.window.window, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(AppContextTest, RendererDrawsInLogicalPixelsAndTheMixerIsOpen) {
    UseSettings(2, false);
    SDL2App app(true);
    AppContext& context = AppContext::Instance();
    int w = 0;
    int h = 0;
    // The renderer draws in 320 by 200 logical pixels though the window is 640 by 400.
    SDL_RenderGetLogicalSize(context.renderer.renderer, &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    // With the mixer open, a request for 32 channels is met in full.
    EXPECT_EQ(context.mixer.AllocateChannels(32), 32);
}

/// The window's pixel at x, y after a present as ARGB, read from the software renderer's
/// window surface (a read through the renderer sees only the logical screen's area).
std::uint32_t WindowPixelAt(const AppContext& context, int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(context.window.window);
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    // Returns 1 when the surface is missing or the point lies beyond it; with alpha 0 it matches
    // none of the expected colours.
    if (surface == nullptr || x >= surface->w || y >= surface->h) {
        return 1;
    }
    // pitch is the row length in bytes, which may exceed the width times the bytes per pixel.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, sizeof pixel);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
    // SDL_GetRGBA decodes by the surface's own format, and the parts are packed as 0xAARRGGBB to
    // match the expected values.
    return std::uint32_t{a} << 24 | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

TEST(AppContextTest, ScreensDrawIntoTheLogicalFrameWhateverTheWindowDoes) {
    UseSettings(3, false);
    SDL2App app(true);
    AppContext& context = AppContext::Instance();
    const SDL2::RendererScope& renderer = context.renderer;
    // Clears the frame blue, paints its top-left logical pixel red, then presents.
    const auto drawAndPresent = [&] {
        SDL_SetRenderDrawColor(renderer.renderer, 0, 0, 255, 255);
        renderer.Clear();
        SDL_SetRenderDrawColor(renderer.renderer, 255, 0, 0, 255);
        renderer.FillRect(Movra::Rectangle(Movra::Position(0, 0), Movra::Size(1, 1)));
        renderer.Present();
    };
    const auto expectTheFrame = [&] {
        // Screens draw into the frame texture rather than the window, and a TextureScope
        // screenshot taken from the renderer is the 320 by 200 frame.
        EXPECT_EQ(SDL_GetRenderTarget(renderer.renderer), context.frame.texture.texture);
        int w = 0;
        int h = 0;
        SDL_RenderGetLogicalSize(renderer.renderer, &w, &h);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 200);
        SDL2::TextureScope screenshot(renderer);
        EXPECT_EQ(screenshot.width, 320);
        EXPECT_EQ(screenshot.height, 200);
    };

    expectTheFrame();
    drawAndPresent();
    // One logical pixel covers 3 by 3 window pixels.
    EXPECT_EQ(WindowPixelAt(context, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(WindowPixelAt(context, 3, 3), 0xFF0000FFu);
    EXPECT_EQ(WindowPixelAt(context, 959, 599), 0xFF0000FFu);

    // The 1024 by 768 desktop is wider than the logical screen's shape: 3.2 times 320 by 200,
    // with black bars of 64 rows above and below, as the logical size has always placed it.
    context.ToggleFullscreen();
    ASSERT_EQ(SizeOf(context.window), (WindowSize{1024, 768}));
    expectTheFrame();
    // Whatever the window held before, the bars come out black.
    SDL_SetRenderTarget(renderer.renderer, nullptr);
    SDL_SetRenderDrawColor(renderer.renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer.renderer);
    renderer.ResetRenderTarget();
    drawAndPresent();
    // The frame fills rows 64 to 64 + 640 - 1 = 703. Rows 63 and 704 are bar, row 64 starts with
    // the red pixel scaled by 3.2, and 1023, 703 is the frame's last, blue corner.
    EXPECT_EQ(WindowPixelAt(context, 500, 63), 0xFF000000u);
    EXPECT_EQ(WindowPixelAt(context, 0, 64), 0xFFFF0000u);
    EXPECT_EQ(WindowPixelAt(context, 1023, 703), 0xFF0000FFu);
    EXPECT_EQ(WindowPixelAt(context, 500, 704), 0xFF000000u);

    context.ToggleFullscreen();
    // Leaving full screen brings back the 960 by 600 window of scale 3. At scale 2, window pixel
    // 1, 1 is still red and 2, 0 is already blue.
    EXPECT_EQ(SizeOf(context.window), (WindowSize{960, 600}));
    context.SetPixelScale(2);
    EXPECT_EQ(SizeOf(context.window), (WindowSize{640, 400}));
    expectTheFrame();
    drawAndPresent();
    EXPECT_EQ(WindowPixelAt(context, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(WindowPixelAt(context, 2, 0), 0xFF0000FFu);
    EXPECT_EQ(WindowPixelAt(context, 639, 399), 0xFF0000FFu);
}

// The registrations are made before the app and so outlive it. The user-interface step runs before
// the resources step, both while the window and mixer still exist, and SDL and the mixer are down
// once the app is gone.
TEST(SDL2AppTest, ReleaseStepsRunWhileTheContextLivesAndSdlEndsAfterThem) {
    UseSettings(1, false);
    std::vector<std::string> seen;
    {
        Movra::Platform::ReleaseRegistration resources(
            Movra::Platform::ReleaseStage::Resources, [&] {
                SDL_Window* window = AppContext::Instance().window.window;
                seen.push_back(SDL_GetWindowID(window) != 0 ? "window" : "no window");
                seen.push_back(Mix_QuerySpec(nullptr, nullptr, nullptr) != 0 ? "mixer"
                                                                             : "no mixer");
            });
        Movra::Platform::ReleaseRegistration ui(Movra::Platform::ReleaseStage::UserInterface,
                                                [&] { seen.push_back("ui"); });
        SDL2App app(true);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"ui", "window", "mixer"}));
    EXPECT_EQ(SDL_WasInit(0), 0u);
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

// The virtual controller is attached before the app starts. SDL_JoystickFromInstanceID finds only
// opened joysticks, so a result shows the app opened device 0. SDL_WasInit(0) reads 0 afterwards,
// so the joystick subsystem the test started is shut down too.
TEST(SDL2AppTest, OpensTheFirstJoystickWhenOneIsConnected) {
    UseSettings(1, false);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    ASSERT_GE(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1), 0)
        << SDL_GetError();
    {
        SDL2App app(true);
        ASSERT_GE(SDL_NumJoysticks(), 1);
        EXPECT_NE(SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0)), nullptr);
    }
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

TEST(SDL2AppTest, FailedVideoStartThrowsAndLeavesSdlDown) {
    UseSettings(1, false);
    // The variable is saved and put back before any check, so a failed expectation still leaves
    // the next tests the configured driver.
    const char* configured = std::getenv("SDL_VIDEODRIVER");
    const std::string restore = configured != nullptr ? configured : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string message = "(no exception)";
    try {
        SDL2App app(true);
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    setenv("SDL_VIDEODRIVER", restore.c_str(), 1);
    // The message starts with the constructor's signature and the failed call, then SDL's own
    // error text.
    const std::string prefix =
        "SDL2App::SDL2App(bool) SDL_Init(SDL_INIT_VIDEO) failed, SDL error: ";
    EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
    EXPECT_GT(message.size(), prefix.size());
    // A failed start leaves no SDL subsystem running.
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

// Scale 0 makes the start read the desktop as well, and one clear and present go through the
// renderer before the app ends.
TEST(SDL2AppTest, CreatingTheAppAndEndingLeavesNothingBehind) {
    // Run under the sanitizer build, this process's exit is the leak check of a program run.
    UseSettings(0, false);
    {
        SDL2App app(true);
        AppContext::Instance().renderer.Clear();
        AppContext::Instance().renderer.Present();
    }
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

}  // namespace
