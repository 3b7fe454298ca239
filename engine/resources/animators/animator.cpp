/*
 * Keeps named AnimationControllers in a std::map, with an iterator, current, pointing at the one
 * being played, or at end() when none is. Switch and Restart go through StartNamed, which stops
 * the old current controller before looking up the new one. Drawing and collider queries forward
 * to current when it is set. Copying rebuilds current by name, so it points into the copy's own
 * map.
 */
#include "engine/resources/animators/animator.hpp"

#include <stdexcept>

namespace Movra::Animators {

namespace {

constexpr const char* kSwitch =
    "void Movra::Animators::Animator::Switch(const string&, Uint64, "
    "Movra::Resources::AnimationPlaybackMode)";

}  // namespace

Animator::Animator(const std::vector<ControllerDefinition>& definitions) {
    for (const ControllerDefinition& definition : definitions) {
        // Built before the name test, so a dropped duplicate must still name an animation.
        AnimationController controller(definition.resource,
                                       Resources::AnimationPlaybackMode::Default);
        // std::map::emplace does nothing when the name is already present, so the first definition
        // of a name wins.
        controllers.emplace(definition.name, controller);
    }
    // Set after the loop to the final map's end(); no controller is current until Switch or
    // Restart.
    current = controllers.end();
}

Animator::Map::iterator Animator::SameCurrentAs(const Animator& other) {
    // An iterator into other's map must never be kept: find the same name in this map.
    if (other.current == other.controllers.end()) {
        return controllers.end();
    }
    // The copied map has the same keys as other's, so find locates the same name here.
    return controllers.find(other.current->first);
}

Animator::Animator(const Animator& other) : controllers(other.controllers) {
    current = SameCurrentAs(other);
}

Animator& Animator::operator=(const Animator& other) {
    if (this != &other) {
        controllers = other.controllers;
        current = SameCurrentAs(other);
    }
    return *this;
}

void Animator::StartNamed(const std::string& id, Uint64 delay,
                          Resources::AnimationPlaybackMode mode) {
    // Stopping first means that a lookup that then fails leaves the old controller stopped and
    // current at end().
    if (current != controllers.end()) {
        current->second.Stop();
    }
    current = controllers.find(id);
    if (current == controllers.end()) {
        throw std::invalid_argument(std::string(kSwitch) + " no AnimationController for id=" + id);
    }
    current->second.Start(delay, mode);
}

void Animator::Switch(const std::string& id, Uint64 delay, Resources::AnimationPlaybackMode mode) {
    // Naming the current controller keeps its start time and frame; only its mode changes.
    if (current != controllers.end() && current->first == id) {
        current->second.SetPlaybackMode(mode);
        return;
    }
    StartNamed(id, delay, mode);
}

void Animator::Restart(const std::string& id, Uint64 delay, Resources::AnimationPlaybackMode mode) {
    // Clearing current before StartNamed sends even the same name through Start. Its frame then
    // returns to 0 and its start time is taken anew.
    if (current != controllers.end()) {
        current->second.Stop();
        current = controllers.end();
    }
    StartNamed(id, delay, mode);
}

void Animator::Draw(const SDL2::RendererScope& renderer, const Position& position, const Flip& flip,
                    std::optional<int> alpha, std::optional<Color> colour) {
    if (current != controllers.end()) {
        current->second.Draw(renderer, position, flip, alpha, colour);
    }
}

void Animator::DrawCollider(const SDL2::RendererScope& renderer, const Position& position,
                            const Flip& flip) const {
    if (current != controllers.end()) {
        current->second.DrawCollider(renderer, position, flip);
    }
}

std::optional<Colliders::Collider> Animator::GetCollider() const {
    if (current == controllers.end()) {
        return std::nullopt;
    }
    return current->second.GetCollider();
}

std::optional<Colliders::PositionedCollider> Animator::GetPlacedCollider(
    const Position& position, const Rectangle& area, const Flip& flip,
    std::optional<Position> previous) const {
    if (current == controllers.end()) {
        return std::nullopt;
    }
    return current->second.GetPlacedCollider(position, area, flip, previous);
}

const AnimationController* Animator::Current() const {
    return current == controllers.end() ? nullptr : &current->second;
}

std::string Animator::CurrentName() const {
    return current == controllers.end() ? std::string() : current->first;
}

}  // namespace Movra::Animators
