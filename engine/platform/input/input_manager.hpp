#pragma once

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/platform/input/event_handler_interface.hpp"

namespace Movra::Input {

/// A screen's event pump: hands every SDL event to every registered handler.
class InputManager {
  public:
    /// Registers owner (the screen) for the manager's whole life.
    explicit InputManager(EventHandlerInterface* owner);
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    /// Adds handler; one already registered throws std::runtime_error.
    void RegisterInputHandler(EventHandlerInterface* handler);
    /// Removes handler; one not registered throws std::runtime_error.
    void UnRegisterInputHandler(EventHandlerInterface* handler);

    /// Waits up to 10 ms for an event, hands it out with first = true, then hands out every
    /// further queued event with first = false.
    void ProcessEvents();

    /// Sets the flag that registration sets; the pump hands events out whatever its value.
    void EnableInputHandler(EventHandlerInterface* handler);
    /// Clears that flag.
    void DisableInputHandler(EventHandlerInterface* handler);
    /// The flag of a registered handler; false for one not registered.
    bool IsInputHandlerEnabled(EventHandlerInterface* handler) const;

  private:
    void Dispatch(const SDL_Event& event, bool first);

    EventHandlerInterface* owner_;
    std::unordered_map<EventHandlerInterface*, bool> handlers_;
    /// The copies of the table that Dispatch walks, one for each dispatch under way (a handler
    /// may pump events itself), kept from event to event so that handing out events does not
    /// touch the heap once they have grown. A deque, so that a deeper dispatch adding its copy
    /// leaves the ones being walked where they are.
    std::deque<std::vector<EventHandlerInterface*>> snapshots_;
    std::size_t dispatching_ = 0;
};

/// Clears a handler's flag for its lifetime and sets it again at the end.
class DisabledInputHandlerScope {
  public:
    DisabledInputHandlerScope(InputManager& manager, EventHandlerInterface* handler);
    ~DisabledInputHandlerScope();
    DisabledInputHandlerScope(const DisabledInputHandlerScope&) = delete;
    DisabledInputHandlerScope& operator=(const DisabledInputHandlerScope&) = delete;

  private:
    InputManager& manager_;
    EventHandlerInterface* handler_;
};

}  // namespace Movra::Input
