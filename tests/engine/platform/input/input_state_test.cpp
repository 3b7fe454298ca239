/*
 * Drives InputState with event values built by the support helpers and checks what it reports.
 * Each test or table case makes a fresh state and feeds it events through Update. It then reads
 * either the raw keyboard held, pressed and released arrays, indexed by KeyboardState::IndexOf, or
 * the role queries built on them, such as IsUp, IsButtonA, IsConfirm and IsFullscreenToggle. Table
 * cases run under SCOPED_TRACE so that a failure names its case. Reset is the other call that
 * changes state here: the tests rely on it clearing quit and the directions, and on it forgetting
 * earlier presses.
 */
#include "engine/platform/input/input_state.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sdl_events.hpp"

namespace {

using Movra::Input::InputState;
using TestSupport::AxisEvent;
using TestSupport::ButtonEvent;
using TestSupport::KeyEvent;
using TestSupport::PlainEvent;

/// The four directions as one comparable value.
struct Directions {
    // Field order matches DirectionsOf, so a braced literal such as {true, false, true, false}
    // reads as up and left.
    bool up, down, left, right;
    bool operator==(const Directions&) const = default;
};

// Reads the four queries in the field order of Directions, so one EXPECT_EQ checks all four
// directions at once.
Directions DirectionsOf(const InputState& input) {
    return {input.IsUp(), input.IsDown(), input.IsLeft(), input.IsRight()};
}

// Traces one key through press, repeat and release. The first key-down sets held and the pressed
// edge. A repeat keeps held but clears pressed. Key-up clears held and sets the released edge.
TEST(InputStateTest, KeyRepeatKeepsHeldAndClearsTheEdges) {
    InputState input;
    // Movra::Input::Up is used directly as an index into the keyboard arrays, so it must equal the
    // index the up arrow maps to.
    const int up = Movra::Input::Up;
    input.Update(KeyEvent(SDL_KEYDOWN, SDLK_UP));
    EXPECT_TRUE(input.keyboard.held[up]);
    EXPECT_TRUE(input.keyboard.pressed[up]);
    EXPECT_FALSE(input.keyboard.released[up]);

    // The third KeyEvent argument marks the key-down as an SDL key repeat.
    input.Update(KeyEvent(SDL_KEYDOWN, SDLK_UP, true));
    EXPECT_TRUE(input.keyboard.held[up]);
    EXPECT_FALSE(input.keyboard.pressed[up]);
    EXPECT_FALSE(input.keyboard.released[up]);

    input.Update(KeyEvent(SDL_KEYUP, SDLK_UP));
    EXPECT_FALSE(input.keyboard.held[up]);
    EXPECT_FALSE(input.keyboard.pressed[up]);
    EXPECT_TRUE(input.keyboard.released[up]);
}

// A repeat keeps a key held only if this state saw its first press since the last Reset. A fresh,
// non-repeat press always makes it held. For example, "repeat after a reset" expects held false,
// although the key was pressed before.
TEST(InputStateTest, ARepeatNeverMakesAKeyHeldOnlyAFreshPressDoes) {
    struct Case {
        const char* name;
        /// Pressed before, as this state saw it.
        bool heldBefore;
        /// Reset after that press, as a screen is once its nested screen ended.
        bool reset;
        // Whether the final key-down is an SDL repeat.
        bool repeat;
        // Expected held flag right after that final key-down.
        bool heldAfter;
    };
    // A key held down into a new screen, or on after a nested screen, arrives as repeats only;
    // they must not act as a press there, whichever key it is.
    const Case cases[] = {
        {"repeat of a key pressed elsewhere", false, false, true, false},
        {"first press", false, false, false, true},
        {"repeat of a key pressed here", true, false, true, true},
        {"repeat after a reset", true, true, true, false},
        {"press after a reset", true, true, false, true},
    };
    // Keys with different roles (escape, pause, confirm, a direction, and buttons A and X), so the
    // repeat rule is shown not to depend on which key it is.
    const SDL_Keycode keys[] = {SDLK_ESCAPE, SDLK_p, SDLK_RETURN, SDLK_UP, SDLK_LCTRL, SDLK_LSHIFT};
    for (const SDL_Keycode key : keys) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(SDL_GetKeyName(key)) + ": " + c.name);
            // A fresh state per key and case keeps one case's flags from leaking into the next.
            InputState input;
            if (c.heldBefore) {
                input.Update(KeyEvent(SDL_KEYDOWN, key));
            }
            if (c.reset) {
                // Reset forgets the earlier press, so a following repeat counts as a key pressed
                // elsewhere.
                input.Reset();
            }
            input.Update(KeyEvent(SDL_KEYDOWN, key, c.repeat));
            const int index = Movra::Input::KeyboardState::IndexOf(key);
            EXPECT_EQ(input.keyboard.held[index], c.heldAfter);
            // pressed follows the repeat flag alone, whatever held becomes: "repeat of a key
            // pressed here" expects held true but pressed false.
            EXPECT_EQ(input.keyboard.pressed[index], !c.repeat);
            // Key-up always clears held and sets released, even when the preceding repeat left
            // held false.
            input.Update(KeyEvent(SDL_KEYUP, key));
            EXPECT_FALSE(input.keyboard.held[index]);
            EXPECT_TRUE(input.keyboard.released[index]);
        }
    }
}

TEST(InputStateTest, TracksExactlyTheThirtyFourKeysInTheirOrder) {
    const SDL_Keycode order[] = {
        SDLK_ESCAPE,   SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL, SDLK_RETURN, SDLK_UP,
        SDLK_RIGHT,    SDLK_DOWN,   SDLK_LEFT,   SDLK_SPACE, SDLK_HOME,  SDLK_END,    SDLK_PAGEUP,
        SDLK_PAGEDOWN, SDLK_LALT,   SDLK_RALT,   SDLK_p,     SDLK_F1,    SDLK_F2,     SDLK_F3,
        SDLK_F4,       SDLK_F5,     SDLK_F6,     SDLK_F7,    SDLK_F8,    SDLK_F9,     SDLK_F10,
        SDLK_F11,      SDLK_F12,    SDLK_a,      SDLK_w,     SDLK_s,     SDLK_d};
    // Fails to compile if this list and TrackedKeyCount differ in length, so adding a tracked key
    // means extending this table in the same order.
    static_assert(std::size(order) == Movra::Input::TrackedKeyCount);
    for (int index = 0; index < Movra::Input::TrackedKeyCount; ++index) {
        // IndexOf must return the position in the list: SDLK_UP gives 6, SDLK_p gives 17, SDLK_d
        // gives 33.
        EXPECT_EQ(Movra::Input::KeyboardState::IndexOf(order[index]), index);
    }
    InputState input;
    // q and Tab are not in the list, so pressing them must set no held slot at all.
    input.Update(KeyEvent(SDL_KEYDOWN, SDLK_q));
    input.Update(KeyEvent(SDL_KEYDOWN, SDLK_TAB));
    for (bool held : input.keyboard.held) {
        EXPECT_FALSE(held);
    }
}

// Besides the arrows, the four corner keys each move two directions, and w, although tracked,
// moves none. Axis 1 is vertical and axis 0 horizontal. The threshold lies between 15999 and 16000
// in magnitude on both sides, and other axes, such as 2 or the right stick, move nothing.
TEST(InputStateTest, EachKeyAndDeviceMovesTheRightDirections) {
    struct Case {
        std::string name;
        std::vector<SDL_Event> events;
        Directions expected;
    };
    const Case cases[] = {
        {"up key", {KeyEvent(SDL_KEYDOWN, SDLK_UP)}, {true, false, false, false}},
        {"home is up-left", {KeyEvent(SDL_KEYDOWN, SDLK_HOME)}, {true, false, true, false}},
        {"end is down-left", {KeyEvent(SDL_KEYDOWN, SDLK_END)}, {false, true, true, false}},
        {"page up is up-right", {KeyEvent(SDL_KEYDOWN, SDLK_PAGEUP)}, {true, false, false, true}},
        {"page down is down-right",
         {KeyEvent(SDL_KEYDOWN, SDLK_PAGEDOWN)},
         {false, true, false, true}},
        {"w is not a direction", {KeyEvent(SDL_KEYDOWN, SDLK_w)}, {false, false, false, false}},
        {"joystick y -16000",
         {AxisEvent(SDL_JOYAXISMOTION, 1, -16000)},
         {true, false, false, false}},
        {"joystick y -15999",
         {AxisEvent(SDL_JOYAXISMOTION, 1, -15999)},
         {false, false, false, false}},
        {"joystick y 16000", {AxisEvent(SDL_JOYAXISMOTION, 1, 16000)}, {false, true, false, false}},
        {"joystick y 15999",
         {AxisEvent(SDL_JOYAXISMOTION, 1, 15999)},
         {false, false, false, false}},
        {"joystick x -16000",
         {AxisEvent(SDL_JOYAXISMOTION, 0, -16000)},
         {false, false, true, false}},
        {"joystick x 16000", {AxisEvent(SDL_JOYAXISMOTION, 0, 16000)}, {false, false, false, true}},
        {"joystick axis 2 ignored",
         {AxisEvent(SDL_JOYAXISMOTION, 2, 32767)},
         {false, false, false, false}},
        {"stick y -16000",
         {AxisEvent(SDL_CONTROLLERAXISMOTION, 1, -16000)},
         {true, false, false, false}},
        {"stick y -15999",
         {AxisEvent(SDL_CONTROLLERAXISMOTION, 1, -15999)},
         {false, false, false, false}},
        {"stick x 16000",
         {AxisEvent(SDL_CONTROLLERAXISMOTION, 0, 16000)},
         {false, false, false, true}},
        {"stick x 15999",
         {AxisEvent(SDL_CONTROLLERAXISMOTION, 0, 15999)},
         {false, false, false, false}},
        {"right stick ignored",
         {AxisEvent(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_RIGHTX, 32767)},
         {false, false, false, false}},
        {"d-pad left",
         {ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
         {false, false, true, false}},
        {"d-pad down pressed and released",
         {ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
          ButtonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN)},
         {false, false, false, false}},
    };
    // Events are applied in order to one fresh state, so the d-pad case checks that a button-up
    // cancels the earlier down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputState input;
        for (const SDL_Event& event : c.events) {
            input.Update(event);
        }
        EXPECT_EQ(DirectionsOf(input), c.expected);
    }
}

// Each hat event sets all four flags from its value. A later position clears directions the
// earlier one set, and centred clears them all.
TEST(InputStateTest, HatFlagsMirrorTheHatPosition) {
    InputState input;
    SDL_Event hat = PlainEvent(SDL_JOYHATMOTION);
    hat.jhat.value = SDL_HAT_LEFTUP;
    input.Update(hat);
    EXPECT_EQ(DirectionsOf(input), (Directions{true, false, true, false}));
    hat.jhat.value = SDL_HAT_RIGHT;
    input.Update(hat);
    EXPECT_EQ(DirectionsOf(input), (Directions{false, false, false, true}));
    hat.jhat.value = SDL_HAT_CENTERED;
    input.Update(hat);
    EXPECT_EQ(DirectionsOf(input), (Directions{false, false, false, false}));
}

// Keyboard modifiers map to A, B, X and Y and never confirm. Joystick buttons 0 to 3 map to A to Y
// and each also confirms, while button 4 does nothing. On a game controller only X, Y and Start
// confirm; A and B do not.
TEST(InputStateTest, ButtonsMapToTheirRoles) {
    struct Case {
        std::string name;
        SDL_Event event;
        bool a, b, x, y, confirm;
    };
    const Case cases[] = {
        {"left ctrl", KeyEvent(SDL_KEYDOWN, SDLK_LCTRL), true, false, false, false, false},
        {"right ctrl", KeyEvent(SDL_KEYDOWN, SDLK_RCTRL), false, true, false, false, false},
        {"left shift", KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT), false, false, true, false, false},
        {"right shift", KeyEvent(SDL_KEYDOWN, SDLK_RSHIFT), false, false, false, true, false},
        {"joystick 0", ButtonEvent(SDL_JOYBUTTONDOWN, 0), true, false, false, false, true},
        {"joystick 1", ButtonEvent(SDL_JOYBUTTONDOWN, 1), false, true, false, false, true},
        {"joystick 2", ButtonEvent(SDL_JOYBUTTONDOWN, 2), false, false, true, false, true},
        {"joystick 3", ButtonEvent(SDL_JOYBUTTONDOWN, 3), false, false, false, true, true},
        {"joystick 4 ignored", ButtonEvent(SDL_JOYBUTTONDOWN, 4), false, false, false, false,
         false},
        {"controller A", ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), true,
         false, false, false, false},
        {"controller B", ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), false,
         true, false, false, false},
        {"controller X", ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X), false,
         false, true, false, true},
        {"controller Y", ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y), false,
         false, false, true, true},
        {"controller Start", ButtonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
         false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputState input;
        input.Update(c.event);
        EXPECT_EQ(input.IsButtonA(), c.a);
        EXPECT_EQ(input.IsButtonB(), c.b);
        EXPECT_EQ(input.IsButtonX(), c.x);
        EXPECT_EQ(input.IsButtonY(), c.y);
        // IsAnyButton must equal the OR of the four role queries in every case, so Start, which
        // confirms, is no button.
        EXPECT_EQ(input.IsAnyButton(), c.a || c.b || c.x || c.y);
        EXPECT_EQ(input.IsConfirm(), c.confirm);
    }
}

// Return confirms only while no alt key is held. With either alt, or with F11 alone, the state
// reports a full-screen toggle instead, and confirm stays false.
TEST(InputStateTest, AltReturnTogglesFullScreenInsteadOfConfirming) {
    struct Case {
        std::string name;
        std::vector<SDL_Keycode> held;
        bool confirm, toggle;
    };
    const Case cases[] = {
        {"return", {SDLK_RETURN}, true, false},
        {"left alt + return", {SDLK_LALT, SDLK_RETURN}, false, true},
        {"right alt + return", {SDLK_RALT, SDLK_RETURN}, false, true},
        {"f11", {SDLK_F11}, false, true},
        {"alt alone", {SDLK_LALT}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputState input;
        // Keys go down in list order, so alt is already held when return arrives.
        for (SDL_Keycode key : c.held) {
            input.Update(KeyEvent(SDL_KEYDOWN, key));
        }
        EXPECT_EQ(input.IsConfirm(), c.confirm);
        EXPECT_EQ(input.IsFullscreenToggle(), c.toggle);
    }
}

TEST(InputStateTest, SingleKeyQueries) {
    InputState input;
    // A fresh state answers false to each single-key query before its key is pressed.
    EXPECT_FALSE(input.IsEscape() || input.IsPause() || input.IsSpace() || input.IsDebugToggle());
    input.Update(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    input.Update(KeyEvent(SDL_KEYDOWN, SDLK_p));
    input.Update(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    input.Update(KeyEvent(SDL_KEYDOWN, SDLK_F12));
    EXPECT_TRUE(input.IsEscape());
    EXPECT_TRUE(input.IsPause());
    EXPECT_TRUE(input.IsSpace());
    EXPECT_TRUE(input.IsDebugToggle());
}

// quit is sticky: later key presses and releases leave it set, and only Reset clears it, together
// with the held left direction.
TEST(InputStateTest, QuitStaysSetUntilReset) {
    InputState input;
    input.Update(PlainEvent(SDL_QUIT));
    input.Update(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
    input.Update(KeyEvent(SDL_KEYUP, SDLK_RETURN));
    EXPECT_TRUE(input.quit);
    input.Update(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    input.Reset();
    EXPECT_FALSE(input.quit);
    EXPECT_FALSE(input.IsLeft());
}

// Motion and button events both move the recorded position. A wheel event also has x and y fields,
// but it must leave the position alone.
TEST(InputStateTest, MouseTakesItsOwnEventsOnly) {
    InputState input;
    SDL_Event motion = PlainEvent(SDL_MOUSEMOTION);
    motion.motion.x = 40;
    motion.motion.y = 30;
    input.Update(motion);
    EXPECT_EQ(input.mouse.x, 40);
    EXPECT_EQ(input.mouse.y, 30);

    SDL_Event press = PlainEvent(SDL_MOUSEBUTTONDOWN);
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 7;
    press.button.y = 9;
    input.Update(press);
    EXPECT_TRUE(input.mouse.right);
    EXPECT_FALSE(input.mouse.left);
    EXPECT_EQ(input.mouse.x, 7);

    // X1 is none of left, middle or right, yet its press still moves the position to 100, 101.
    SDL_Event extra = PlainEvent(SDL_MOUSEBUTTONDOWN);
    extra.button.button = SDL_BUTTON_X1;
    extra.button.x = 100;
    extra.button.y = 101;
    input.Update(extra);
    EXPECT_EQ(input.mouse.x, 100);
    EXPECT_EQ(input.mouse.y, 101);
    // Only left and middle are checked here, because right is still held from the earlier press.
    EXPECT_FALSE(input.mouse.left || input.mouse.middle);

    SDL_Event wheel = PlainEvent(SDL_MOUSEWHEEL);
    wheel.wheel.x = 5;
    wheel.wheel.y = 6;
    input.Update(wheel);
    EXPECT_EQ(input.mouse.x, 100);
    EXPECT_EQ(input.mouse.y, 101);
}

TEST(InputStateTest, HotPlugTextEditingAndWindowEventsAreIgnored) {
    InputState input;
    // The axis event sets left first, and each ignored event type must leave it and quit
    // unchanged.
    input.Update(AxisEvent(SDL_JOYAXISMOTION, 0, -20000));
    // Shaped so that a state reading them as key or axis events would change.
    for (Uint32 type :
         {SDL_TEXTEDITING, SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED, SDL_CONTROLLERDEVICEADDED,
          SDL_CONTROLLERDEVICEREMOVED, SDL_CONTROLLERDEVICEREMAPPED, SDL_WINDOWEVENT}) {
        SCOPED_TRACE(type);
        SDL_Event event = PlainEvent(type);
        // Axis 0 with value 0 would clear left if the event were read as a joystick axis event.
        event.jaxis.axis = 0;
        event.jaxis.value = 0;
        input.Update(event);
        EXPECT_TRUE(input.IsLeft());
        EXPECT_FALSE(input.quit);
    }
}

}  // namespace
