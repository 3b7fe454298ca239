#pragma once

#include <SDL.h>

namespace Movra::Input {

/// Anything that receives the events of a screen's event pump: screens, the hero's input state.
class EventHandlerInterface {
  public:
    /// Receives one event; first is true only for the first event of a pump.
    virtual void HandleEvent(const SDL_Event& event, bool first) = 0;

  protected:
    // Handlers are never owned or deleted through this interface.
    ~EventHandlerInterface() = default;
};

}  // namespace Movra::Input
