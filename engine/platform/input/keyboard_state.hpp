#pragma once

#include <SDL.h>

#include <array>

namespace Movra::Input {

/// The tracked keys, as indexes into the keyboard state's arrays.
enum KeyIndex : int {
    Escape,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    Return,
    Up,
    Right,
    Down,
    Left,
    Space,
    Home,
    End,
    PageUp,
    PageDown,
    LeftAlt,
    RightAlt,
    P,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    W,
    S,
    D,
    TrackedKeyCount
};

/// Held, pressed and released flags of the keys the engine tracks; other keys are ignored.
class KeyboardState {
  public:
    /// The index of a tracked key code, or -1 for any other key.
    static int IndexOf(SDL_Keycode key);

    /// Takes a key-down or key-up event of a tracked key; every other event changes nothing. A
    /// repeated key-down leaves the held flag as it was: only a fresh press makes a key held.
    void Update(const SDL_Event& event);
    /// Clears every flag.
    void Reset();

    std::array<bool, TrackedKeyCount> held{};
    std::array<bool, TrackedKeyCount> pressed{};
    std::array<bool, TrackedKeyCount> released{};
};

}  // namespace Movra::Input
