#include "engine/platform/input/keyboard_state.hpp"

namespace Movra::Input {

namespace {

constexpr std::array<SDL_Keycode, TrackedKeyCount> kTrackedKeys = {
    SDLK_ESCAPE,   SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL, SDLK_RETURN, SDLK_UP,
    SDLK_RIGHT,    SDLK_DOWN,   SDLK_LEFT,   SDLK_SPACE, SDLK_HOME,  SDLK_END,    SDLK_PAGEUP,
    SDLK_PAGEDOWN, SDLK_LALT,   SDLK_RALT,   SDLK_p,     SDLK_F1,    SDLK_F2,     SDLK_F3,
    SDLK_F4,       SDLK_F5,     SDLK_F6,     SDLK_F7,    SDLK_F8,    SDLK_F9,     SDLK_F10,
    SDLK_F11,      SDLK_F12,    SDLK_a,      SDLK_w,     SDLK_s,     SDLK_d};

}  // namespace

int KeyboardState::IndexOf(SDL_Keycode key) {
    for (int index = 0; index < TrackedKeyCount; ++index) {
        if (kTrackedKeys[index] == key) {
            return index;
        }
    }
    return -1;
}

void KeyboardState::Update(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
        return;
    }
    const int index = IndexOf(event.key.keysym.sym);
    if (index < 0) {
        return;
    }
    const bool down = event.type == SDL_KEYDOWN;
    const bool repeat = event.key.repeat != 0;
    // A repeat of P or Escape must not count as holding it: a key held through one screen's
    // end would otherwise toggle the pause menu at the repeat rate or end the next screen.
    const bool repeatKeepsOnly = repeatsOnlyKeepHeld || index == P || index == Escape;
    if (!(down && repeat && repeatKeepsOnly)) {
        held[index] = down;
    }
    if (repeat) {
        pressed[index] = false;
        released[index] = false;
    } else {
        pressed[index] = down;
        released[index] = !down;
    }
}

void KeyboardState::Reset() {
    held.fill(false);
    pressed.fill(false);
    released.fill(false);
    repeatsOnlyKeepHeld = false;
}

}  // namespace Movra::Input
