#pragma once

#include <SDL.h>

#include <cstdint>

namespace TestSupport {

/// A key-down or key-up event of key, marked as a repeat when repeat is true.
inline SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return event;
}

/// A joystick or controller axis motion.
inline SDL_Event AxisEvent(Uint32 type, Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_JOYAXISMOTION) {
        event.jaxis.axis = axis;
        event.jaxis.value = value;
    } else {
        event.caxis.axis = axis;
        event.caxis.value = value;
    }
    return event;
}

/// A joystick or controller button event.
inline SDL_Event ButtonEvent(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_JOYBUTTONDOWN || type == SDL_JOYBUTTONUP) {
        event.jbutton.button = button;
        event.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    } else {
        event.cbutton.button = button;
        event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    return event;
}

/// A window event of the given window event id.
inline SDL_Event WindowEvent(Uint8 id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

/// A mouse motion, or a press of the right button, at x, y.
inline SDL_Event MouseEvent(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_RIGHT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

/// An event that carries nothing but its type.
inline SDL_Event PlainEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

}  // namespace TestSupport
