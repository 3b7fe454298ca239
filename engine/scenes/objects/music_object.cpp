/*
 * Plays a catalogue music track from a scene object: the first draw after construction or Start
 * calls Play once, and Stop halts the track.
 */
#include "engine/scenes/objects/music_object.hpp"

#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Scenes {

MusicObject::MusicObject(Resources::Id id, const Position& position, const ModifierList& modifiers)
    : Object(ObjectType::Music, id, position, std::nullopt, modifiers),
      music_(&Resources::ResourceManager::Instance().GetResource(id).music()) {}

void MusicObject::Start() {
    Object::Start();
    played_ = false;
}

void MusicObject::Stop() {
    music_->Stop();
}

void MusicObject::Draw(const SDL2::RendererScope& /*renderer*/, const Rectangle& /*view*/,
                       const std::optional<Position>& /*offset*/) {
    // Modifiers run though nothing is drawn; the flag limits Play to one call per start.
    UpdateModifiers();
    if (!played_) {
        music_->Play(false);
        played_ = true;
    }
}

}  // namespace Movra::Scenes
