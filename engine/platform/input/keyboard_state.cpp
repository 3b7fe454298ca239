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
    // A repeat says only that a key is still down. Taken as a press, a key held down as a screen
    // starts, or held on after the screen it ended, would act there though pressed elsewhere.
    const bool down = event.type == SDL_KEYDOWN;
    if (down && event.key.repeat != 0) {
        pressed[index] = false;
        released[index] = false;
        return;
    }
    held[index] = down;
    pressed[index] = down;
    released[index] = !down;
}

void KeyboardState::Reset() {
    held.fill(false);
    pressed.fill(false);
    released.fill(false);
}

}  // namespace Movra::Input
