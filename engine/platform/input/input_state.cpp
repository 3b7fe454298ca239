/*
 * Routes each SDL event to the device states it concerns, and answers the screens' questions by
 * combining keyboard, joystick and controller state. Each query ORs the held flags of every
 * device, so any of them can steer at once, and nothing here latches a single press.
 */
#include "engine/platform/input/input_state.hpp"

namespace Movra::Input {

namespace {

// An axis counts as pushed from 16000 on, in either direction.
constexpr int kAxisThreshold = 15999;

bool IsMouseEvent(Uint32 type) {
    return type >= 0x400 && type <= 0x5FF;
}

bool IsDeviceEvent(Uint32 type) {
    if (type < 0x300 || type > 0x8FF) {
        return false;
    }
    // Text editing and hot-plugging say nothing about what is held.
    return type != SDL_TEXTEDITING && type != SDL_JOYDEVICEADDED && type != SDL_JOYDEVICEREMOVED &&
           type != SDL_CONTROLLERDEVICEADDED && type != SDL_CONTROLLERDEVICEREMOVED &&
           type != SDL_CONTROLLERDEVICEREMAPPED;
}

}  // namespace

void InputState::Update(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        quit = true;
    } else if (IsMouseEvent(event.type)) {
        mouse.Update(event);
    } else if (IsDeviceEvent(event.type)) {
        // Each of the three ignores event types it does not take, so one event can be handed to
        // all of them.
        keyboard.Update(event);
        joystick.Update(event);
        controller.Update(event);
    }
}

void InputState::Reset() {
    quit = false;
    keyboard.Reset();
    joystick.Reset();
    controller.Reset();
    mouse.Reset();
}

// Home, End, PageUp and PageDown each count for two directions: Home is up and left, PageUp up and
// right, End down and left, PageDown down and right.
bool InputState::IsUp() const {
    const auto& held = keyboard.held;
    // With the threshold at 15999 the stick must reach -16000 or less: a value of -16000 counts as
    // up, -15999 does not.
    return held[Up] || held[Home] || held[PageUp] || joystick.hatUp ||
           joystick.axisY < -kAxisThreshold || controller.dpadUp ||
           controller.leftStickY < -kAxisThreshold;
}

bool InputState::IsDown() const {
    const auto& held = keyboard.held;
    return held[Down] || held[End] || held[PageDown] || joystick.hatDown ||
           joystick.axisY > kAxisThreshold || controller.dpadDown ||
           controller.leftStickY > kAxisThreshold;
}

bool InputState::IsLeft() const {
    const auto& held = keyboard.held;
    return held[Left] || held[Home] || held[End] || joystick.hatLeft ||
           joystick.axisX < -kAxisThreshold || controller.dpadLeft ||
           controller.leftStickX < -kAxisThreshold;
}

bool InputState::IsRight() const {
    const auto& held = keyboard.held;
    return held[Right] || held[PageUp] || held[PageDown] || joystick.hatRight ||
           joystick.axisX > kAxisThreshold || controller.dpadRight ||
           controller.leftStickX > kAxisThreshold;
}

bool InputState::IsButtonA() const {
    return keyboard.held[LeftCtrl] || joystick.buttons[0] || controller.a;
}

bool InputState::IsButtonB() const {
    return keyboard.held[RightCtrl] || joystick.buttons[1] || controller.b;
}

bool InputState::IsButtonX() const {
    return keyboard.held[LeftShift] || joystick.buttons[2] || controller.x;
}

bool InputState::IsButtonY() const {
    return keyboard.held[RightShift] || joystick.buttons[3] || controller.y;
}

bool InputState::IsAnyButton() const {
    return IsButtonA() || IsButtonB() || IsButtonX() || IsButtonY();
}

bool InputState::IsEscape() const {
    return keyboard.held[Escape];
}

// Return with Alt held is the fullscreen toggle instead, so the keyboard never fires both from one
// press.
bool InputState::IsConfirm() const {
    return (keyboard.held[Return] && !IsAltHeld()) || joystick.buttons[0] || joystick.buttons[1] ||
           joystick.buttons[2] || joystick.buttons[3] || controller.x || controller.y ||
           controller.start;
}

bool InputState::IsPause() const {
    return keyboard.held[P];
}

bool InputState::IsSpace() const {
    return keyboard.held[Space];
}

bool InputState::IsFullscreenToggle() const {
    return keyboard.held[F11] || (keyboard.held[Return] && IsAltHeld());
}

bool InputState::IsDebugToggle() const {
    return keyboard.held[kDebugToggleKey];
}

bool InputState::IsAltHeld() const {
    return keyboard.held[LeftAlt] || keyboard.held[RightAlt];
}

}  // namespace Movra::Input
