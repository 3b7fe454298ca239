/*
 * A screen that shows live input: each watched key, joystick button or direction, and controller
 * button or direction has a box, outlined always and filled red while held. Run draws a frame,
 * feeds every pending SDL event to the keyboard, joystick and controller states, then waits before
 * the next pass. A quit event ends it. A direction counts as held from the hat or pad, or from an
 * axis pushed at least kAxisPushed that way.
 */
#include "engine/screens/input_test_view.hpp"

#include <array>
#include <utility>

#include "engine/core/color/color_value.hpp"
#include "engine/platform/render/draw_color_scope.hpp"
#include "engine/platform/time/time_source.hpp"

namespace {

using Movra::Position;
using Movra::Rectangle;
using Movra::Size;

/// A pushed axis counts from this far out, either way.
constexpr int kAxisPushed = 16000;
// The pause between passes, in milliseconds.
constexpr std::uint32_t kPassMs = 10;

Rectangle Box(int x, int y, int w, int h) {
    return Rectangle(Position(x, y), Size(w, h));
}

/// A square box of 10 by 10 pixels.
Rectangle Key(int x, int y) {
    return Box(x, y, 10, 10);
}

}  // namespace

void InputTestView::Run() {
    NotifyRunStart();
    for (;;) {
        // Drawing comes before reading events, so a press read in this pass shows on the next
        // frame, about kPassMs later.
        renderer->Clear();
        Draw();
        renderer->Present();
        SDL_Event event;
        // Drains every pending event before waiting; a quit returns at once, leaving any later
        // events unread.
        while (SDL_PollEvent(&event) == 1) {
            if (event.type == SDL_QUIT) {
                return;
            }
            Update(event);
        }
        SDL2::TimeSource::Current().Delay(kPassMs);
    }
}

void InputTestView::Update(const SDL_Event& event) {
    keyboard.Update(event);
    joystick.Update(event);
    controller.Update(event);
}

void InputTestView::Draw() const {
    DrawKeyboard();
    DrawJoystick();
    DrawController();
}

void InputTestView::DrawKeyboard() const {
    using namespace Movra::Input;
    // Built once, on the first call; the boxes follow a rough keyboard plan with Escape at top
    // left, then WASD, the bottom row, the arrows as an inverted T, and Home, End, PageUp and
    // PageDown.
    static const std::array<std::pair<Rectangle, KeyIndex>, 19> boxes = {{
        {Key(5, 5), Escape},
        {Key(30, 25), W},
        {Key(20, 35), A},
        {Key(30, 35), S},
        {Key(40, 35), D},
        {Box(5, 45, 20, 10), LeftShift},
        {Box(65, 45, 20, 10), RightShift},
        {Box(85, 45, 20, 20), Return},
        {Key(5, 55), LeftCtrl},
        {Box(15, 55, 60, 10), Space},
        {Key(75, 55), RightCtrl},
        {Key(120, 45), Up},
        {Key(110, 55), Left},
        {Key(120, 55), Down},
        {Key(130, 55), Right},
        {Key(145, 45), Home},
        {Key(145, 55), End},
        {Key(155, 45), PageUp},
        {Key(155, 55), PageDown},
    }};
    for (const auto& [box, key] : boxes) {
        DrawKey(box, keyboard.held[key]);
    }
}

void InputTestView::DrawJoystick() const {
    static const std::array<Rectangle, 8> boxes = {Key(205, 5),  Key(215, 5),  Key(225, 5),
                                                   Key(235, 5),  Key(220, 25), Key(230, 35),
                                                   Key(220, 45), Key(210, 35)};
    // Buttons 0 to 3 fill the top row, and the other four boxes form a cross in the order up,
    // right, down, left. The axis test is inclusive: an axisX of 16000 lights right and -16000
    // lights left, while 15999 lights neither.
    const std::array<bool, 8> held = {joystick.buttons[0],
                                      joystick.buttons[1],
                                      joystick.buttons[2],
                                      joystick.buttons[3],
                                      joystick.hatUp || joystick.axisY <= -kAxisPushed,
                                      joystick.hatRight || joystick.axisX >= kAxisPushed,
                                      joystick.hatDown || joystick.axisY >= kAxisPushed,
                                      joystick.hatLeft || joystick.axisX <= -kAxisPushed};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        DrawKey(boxes[i], held[i]);
    }
}

void InputTestView::DrawController() const {
    static const std::array<Rectangle, 9> boxes = {Key(15, 100),  Key(25, 110),  Key(15, 120),
                                                   Key(5, 110),   Key(45, 100),  Key(120, 120),
                                                   Key(135, 110), Key(105, 110), Key(120, 100)};
    // Same order as boxes: up, right, down and left from the pad or the left stick, then start, a,
    // b, x and y.
    const std::array<bool, 9> held = {controller.dpadUp || controller.leftStickY <= -kAxisPushed,
                                      controller.dpadRight || controller.leftStickX >= kAxisPushed,
                                      controller.dpadDown || controller.leftStickY >= kAxisPushed,
                                      controller.dpadLeft || controller.leftStickX <= -kAxisPushed,
                                      controller.start,
                                      controller.a,
                                      controller.b,
                                      controller.x,
                                      controller.y};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        DrawKey(boxes[i], held[i]);
    }
}

void InputTestView::DrawKey(const Rectangle& box, bool held) const {
    {
        // The outline colour ends with this block, before the fill sets red.
        SDL2::DrawColorScope white(*renderer, Movra::ColorRGBA(Movra::Color(255), 255));
        renderer->DrawRect(box);
    }
    if (held) {
        SDL2::DrawColorScope red(*renderer, Movra::ColorRGBA(Movra::Color(255, 0, 0), 255));
        // The fill covers the same box after its outline, so a held key shows as a solid red
        // square.
        renderer->FillRect(box);
    }
}
