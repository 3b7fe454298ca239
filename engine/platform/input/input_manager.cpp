#include "engine/platform/input/input_manager.hpp"

#include <stdexcept>
#include <vector>

#include "engine/platform/time/time_source.hpp"

namespace Movra::Input {

InputManager::InputManager(EventHandlerInterface* owner) : owner_(owner) {
    RegisterInputHandler(owner_);
}

InputManager::~InputManager() {
    // A destructor must not throw, and the owner can only be missing if someone unregistered it.
    handlers_.erase(owner_);
}

void InputManager::RegisterInputHandler(EventHandlerInterface* handler) {
    if (!handlers_.emplace(handler, true).second) {
        throw std::runtime_error(
            "void Movra::Input::InputManager::RegisterInputHandler(Movra::Input::"
            "EventHandlerInterface*) failed, already registered handler!");
    }
}

void InputManager::UnRegisterInputHandler(EventHandlerInterface* handler) {
    if (handlers_.erase(handler) == 0) {
        throw std::runtime_error(
            "void Movra::Input::InputManager::UnRegisterInputHandler(Movra::Input::"
            "EventHandlerInterface*) failed, not registered handler!");
    }
}

void InputManager::ProcessEvents() {
    SDL_Event event;
    if (!SDL2::TimeSource::Current().WaitEvent(event, 10)) {
        return;
    }
    Dispatch(event, true);
    while (SDL_PollEvent(&event) == 1) {
        Dispatch(event, false);
    }
}

void InputManager::Dispatch(const SDL_Event& event, bool first) {
    // A handler may register or unregister handlers while it is called: walk a copy of the table
    // and skip any handler that has left it meanwhile, so none is called after its removal.
    // A handler that pumps events dispatches again before this walk ends, so each depth has a
    // copy of its own.
    if (dispatching_ == snapshots_.size()) {
        snapshots_.emplace_back();
    }
    std::vector<EventHandlerInterface*>& snapshot = snapshots_[dispatching_];
    snapshot.clear();
    for (const auto& entry : handlers_) {
        snapshot.push_back(entry.first);
    }
    ++dispatching_;
    struct Leave {
        std::size_t& dispatching;
        ~Leave() { --dispatching; }
    } const leave{dispatching_};
    for (EventHandlerInterface* handler : snapshot) {
        if (handlers_.contains(handler)) {
            handler->HandleEvent(event, first);
        }
    }
}

void InputManager::EnableInputHandler(EventHandlerInterface* handler) {
    if (auto it = handlers_.find(handler); it != handlers_.end()) {
        it->second = true;
    }
}

void InputManager::DisableInputHandler(EventHandlerInterface* handler) {
    if (auto it = handlers_.find(handler); it != handlers_.end()) {
        it->second = false;
    }
}

bool InputManager::IsInputHandlerEnabled(EventHandlerInterface* handler) const {
    auto it = handlers_.find(handler);
    return it != handlers_.end() && it->second;
}

DisabledInputHandlerScope::DisabledInputHandlerScope(InputManager& manager,
                                                     EventHandlerInterface* handler)
    : manager_(manager), handler_(handler) {
    manager_.DisableInputHandler(handler_);
}

DisabledInputHandlerScope::~DisabledInputHandlerScope() {
    manager_.EnableInputHandler(handler_);
}

}  // namespace Movra::Input
