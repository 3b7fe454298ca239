#pragma once

#include <SDL.h>

#include "engine/platform/input/event_handler_interface.hpp"
#include "engine/platform/input/input_manager.hpp"
#include "engine/platform/input/input_state.hpp"

/// What the player's input means for the hero: directions, the side he faces, jump and action.
/// Every event recomputes the values from the whole held state. A snapshot can freeze them
/// while the hero is hit or vomits; readers then take the snapshot (see Effective).
class CharacterInputState final : public Movra::Input::EventHandlerInterface {
  public:
    /// The five values that steer the hero.
    struct Values {
        /// Right held minus left held: -1, 0 or 1.
        int dx = 0;
        /// Down held minus up held: -1, 0 or 1.
        int dy = 0;
        /// The last non-zero dx; 0 until the first horizontal input.
        int lastDx = 0;
        /// Up is held.
        bool jump = false;
        /// An action button is held and the request has not been consumed.
        bool action = false;
    };

    /// Registers itself with manager until it is destroyed; a manager that has it already
    /// throws std::runtime_error.
    explicit CharacterInputState(Movra::Input::InputManager& manager);
    ~CharacterInputState();
    // The manager holds this object's address.
    CharacterInputState(const CharacterInputState&) = delete;
    CharacterInputState& operator=(const CharacterInputState&) = delete;
    CharacterInputState(CharacterInputState&&) = delete;
    CharacterInputState& operator=(CharacterInputState&&) = delete;

    void HandleEvent(const SDL_Event& event, bool first) override;

    /// Freezes the live values into the snapshot and puts it in force.
    void TakeSnapshot();
    /// Forgets the live values and every held input; the snapshot stays as it is.
    void Reset();
    /// The snapshot while one is in force, otherwise the live values.
    Values Effective() const;
    /// Uses up the action request, live and in the snapshot alike, so that one press acts on
    /// one thing; the next event while a button is held requests it again.
    void ConsumeAction();

    /// The snapshot is in force; the frame loop clears it when the hero may steer again.
    bool snapshotTaken = false;
    Movra::Input::InputManager& inputManager;
    int dx = 0;
    int dy = 0;
    int lastDx = 0;
    bool jump = false;
    /// Cleared by whoever consumes the request; set again by any event while a button is held.
    bool action = false;
    Values snapshot;
    /// The hero's own view of held input, independent of the screen's.
    Movra::Input::InputState inputState;
};
