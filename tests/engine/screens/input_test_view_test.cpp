#include "engine/screens/input_test_view.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/app/settings_manager.hpp"
#include "support/screen_fixture.hpp"
#include "support/sdl_events.hpp"

namespace {

using TestSupport::AxisEvent;
using TestSupport::ButtonEvent;
using TestSupport::KeyEvent;
using TestSupport::PlainEvent;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

class InputTestViewTest : public TestSupport::ScreenTest {
  protected:
    /// Queues events, runs the view for two passes (the second draws what the first read) and
    /// closes it.
    void RunAfter(InputTestView& view, const std::vector<SDL_Event>& events) {
        // A loop left on a quit leaves SDL's end-of-poll marker queued, which would hide these
        // events from the next view's first poll.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (const SDL_Event& event : events) {
            Push(event);
        }
        time.onDelay = [this] {
            Push(PlainEvent(SDL_QUIT));
            time.onDelay = nullptr;
        };
        view.Run();
    }
};

TEST_F(InputTestViewTest, HeldInputsFillTheirBoxesRed) {
    struct Point {
        int x, y;
    };
    struct Case {
        std::string name;
        std::vector<SDL_Event> events;
        std::vector<Point> red;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"return", {KeyEvent(SDL_KEYDOWN, SDLK_RETURN)}, {{86, 46}, {103, 63}}},
        {"both shifts",
         {KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT), KeyEvent(SDL_KEYDOWN, SDLK_RSHIFT)},
         {{15, 50}, {75, 50}}},
        {"space and d",
         {KeyEvent(SDL_KEYDOWN, SDLK_SPACE), KeyEvent(SDL_KEYDOWN, SDLK_d)},
         {{45, 60}, {45, 40}}},
        {"joystick axis below the threshold", {AxisEvent(SDL_JOYAXISMOTION, 0, 15999)}, {}},
        {"joystick axis at the threshold", {AxisEvent(SDL_JOYAXISMOTION, 0, 16000)}, {{235, 40}}},
        {"joystick axis up", {AxisEvent(SDL_JOYAXISMOTION, 1, -16000)}, {{225, 30}}},
        {"joystick button 3", {ButtonEvent(SDL_JOYBUTTONDOWN, 3)}, {{240, 10}}},
        {"controller stick left",
         {AxisEvent(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, -16000)},
         {{10, 115}}},
        {"controller start and a",
         {ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
          ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)},
         {{50, 105}, {125, 125}}},
    };
    // One point inside each of the boxes the cases use.
    const std::vector<Point> probes = {{86, 46},  {103, 63}, {15, 50},  {75, 50},
                                       {45, 60},  {45, 40},  {235, 40}, {225, 30},
                                       {240, 10}, {10, 115}, {50, 105}, {125, 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputTestView view;
        RunAfter(view, c.events);
        for (const Point& p : probes) {
            bool held = false;
            for (const Point& r : c.red) {
                held = held || (r.x == p.x && r.y == p.y);
            }
            EXPECT_EQ(Rgb(p.x, p.y), held ? kRed : 0u) << p.x << "," << p.y;
        }
        // Outlines stay white where nothing is held; nothing is drawn between the boxes.
        EXPECT_EQ(Rgb(5, 5), kWhite);
        EXPECT_EQ(Rgb(205, 5), kWhite);
        EXPECT_EQ(Rgb(129, 109), kWhite);
        EXPECT_EQ(Rgb(300, 190), 0u);
    }
}

TEST_F(InputTestViewTest, ReadsTheQueueItselfSoHotKeysDoNotActAndACloseEndsIt) {
    auto& settings = Movra::Settings::SettingsManager::Instance();
    const bool fullscreen = settings.fullscreen;
    InputTestView view;
    RunAfter(view, {KeyEvent(SDL_KEYDOWN, SDLK_F11), KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)});
    EXPECT_EQ(settings.fullscreen, fullscreen);
    EXPECT_TRUE(view.keyboard.held[Movra::Input::F11]);
    EXPECT_FALSE(view.inputState.IsFullscreenToggle());
    EXPECT_EQ(Rgb(10, 10), kRed);
    // Two passes, each ending in a sleep of 10 ms, but for the one the close cut short.
    EXPECT_EQ(time.delays, std::vector<std::uint32_t>{10});
    EXPECT_TRUE(time.waits.empty());
}

}  // namespace
