/*
 * Turns SDL events into the hero's steering values. Each event first updates the held input, and
 * dx, dy, lastDx, jump and action are then recomputed from it. TakeSnapshot freezes these values,
 * and Effective returns the frozen copy for as long as snapshotTaken stays set.
 */
#include "game/play/hero/character_input_state.hpp"

CharacterInputState::CharacterInputState(Movra::Input::InputManager& manager)
    : inputManager(manager) {
    inputState.Reset();
    inputManager.RegisterInputHandler(this);
}

CharacterInputState::~CharacterInputState() {
    try {
        inputManager.UnRegisterInputHandler(this);
    } catch (...) {
        // Nothing throws out of a destructor; not being registered is the goal anyway.
    }
}

void CharacterInputState::HandleEvent(const SDL_Event& event, bool /*first*/) {
    inputState.Update(event);
    const int up = inputState.IsUp() ? 1 : 0;
    const int right = inputState.IsRight() ? 1 : 0;
    const int down = inputState.IsDown() ? 1 : 0;
    const int left = inputState.IsLeft() ? 1 : 0;
    action = inputState.IsButtonA() || inputState.IsButtonB();
    // Opposite keys cancel: holding right and left together gives dx 0, and lastDx keeps its
    // previous value.
    dx = right - left;
    dy = down - up;
    if (dx != 0) {
        lastDx = dx;
    }
    jump = up != 0;
}

void CharacterInputState::TakeSnapshot() {
    snapshot = Values{dx, dy, lastDx, jump, action};
    snapshotTaken = true;
}

void CharacterInputState::Reset() {
    // snapshotTaken is left untouched, so Effective keeps returning the snapshot after a reset.
    dx = 0;
    dy = 0;
    lastDx = 0;
    jump = false;
    action = false;
    inputState.Reset();
}

CharacterInputState::Values CharacterInputState::Effective() const {
    return snapshotTaken ? snapshot : Values{dx, dy, lastDx, jump, action};
}

void CharacterInputState::ConsumeAction() {
    action = false;
    snapshot.action = false;
}
