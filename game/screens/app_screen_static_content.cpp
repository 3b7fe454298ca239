#include "game/screens/app_screen_static_content.hpp"

AppScreenStaticContent::~AppScreenStaticContent() = default;

void AppScreenStaticContent::Run() {
    NotifyRunStart();
    DrawContent();
    for (;;) {
        // The pump's wait paces the loop: there is nothing to animate.
        ProcessEvents();
        if (redraw) {
            DrawContent();
            redraw = false;
        }
        if (inputState.quit || inputState.IsEscape() || inputState.IsConfirm() ||
            inputState.IsAnyButton() || inputState.IsSpace()) {
            break;
        }
    }
    clickSound.Play();
}
