/*
 * Runs a placed sound effect as a small per-frame state machine. Draw works out the volume and
 * whether the sound can be heard. NextStep then picks the next PlayState and an action from the
 * object's state, and Apply carries that action out on the owned sound copy. PlayStep and
 * SilenceStep hold the two halves of the table. Start resets the machine to Ready, while Stop only
 * stops the channel.
 */
#include "engine/scenes/objects/sound_object.hpp"

#include <cstdint>

#include "engine/core/collision/geometry_utils.hpp"
#include "engine/resources/audio/audio_manager.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Scenes {

namespace {

/// A positional sound below this volume counts as out of hearing.
constexpr int kAudibleVolume = 2;

// Starts a ready sound. A started one becomes Done once its channel ends, and Done stays Done
// here, so a sound that stays audible plays only once until it is silenced or started again.
SoundObject::Step PlayStep(SoundObject::PlayState state, bool playing) {
    using enum SoundObject::PlayState;
    switch (state) {
        case Ready:
            return {Playing, SoundObject::Action::Play};
        case Playing:
            return {playing ? Playing : Done, SoundObject::Action::None};
        case Stopping:
        case Done:
            break;
    }
    return {state, SoundObject::Action::None};
}

/// A sound that loops forever is stopped; any other is let finish, and only then is ready.
SoundObject::Step SilenceStep(SoundObject::PlayState state, bool loopsForever, bool playing) {
    using enum SoundObject::PlayState;
    switch (state) {
        case Ready:
            break;
        case Done:
            return {Ready, SoundObject::Action::None};
        case Playing:
            if (loopsForever && playing) {
                return {Stopping, SoundObject::Action::Stop};
            }
            return {playing ? Playing : Ready, SoundObject::Action::None};
        case Stopping:
            return {playing ? Stopping : Ready, SoundObject::Action::None};
    }
    return {state, SoundObject::Action::None};
}

}  // namespace

SoundObject::SoundObject(Resources::Id id, const Position& position, int radius,
                         const ModifierList& modifiers)
    : Object(ObjectType::Sound, id, position, std::nullopt, modifiers),
      sound_(Resources::ResourceManager::Instance().GetResource(id).sound()),
      radius_(radius) {}

SoundObject::~SoundObject() {
    // Never creates the manager: a sound it has not met plays nowhere.
    if (Audio::AudioManagerCore* manager = Audio::AudioManager::Existing()) {
        manager->Halt(sound_);
    }
}

void SoundObject::Start() {
    Object::Start();
    playState_ = PlayState::Ready;
}

void SoundObject::Stop() {
    sound_.Stop();
}

void SoundObject::Draw(const SDL2::RendererScope& /*renderer*/, const Rectangle& view,
                       const std::optional<Position>& offset) {
    UpdateModifiers();
    bool audible = true;
    // Only a visible or collidable sound with a radius is positional. Otherwise audible stays true
    // and the volume is left as it is, so a sound without a radius always counts as heard.
    if ((state == ObjectState::Visible || state == ObjectState::Collidable) && radius_ > 0) {
        const int volume = PositionalVolume(sound_.maxVolume, WorldPosition(offset), view);
        sound_.validateVolume(volume);
        sound_.volume = volume;
        sound_.SetVolume();
        // With a maxVolume of 128 the volume drops below 2 once 1 + t² exceeds 64, a little under
        // 800 pixels from the view's middle, and the sound then counts as out of hearing.
        audible = volume >= kAudibleVolume;
    }
    // The short-circuit skips IsPlaying in Ready and Done, so the channel is asked only while the
    // machine holds it in use.
    const bool playing = (playState_ == PlayState::Playing || playState_ == PlayState::Stopping) &&
                         sound_.IsPlaying();
    // A loop count of -1 marks a sound that loops forever.
    Apply(NextStep(playState_, state, audible, sound_.loop == -1, playing), state, audible);
}

void SoundObject::Apply(Step step, ObjectState objectState, bool audible) {
    playState_ = step.state;
    switch (step.action) {
        case Action::None:
            break;
        case Action::Play:
            sound_.Play();
            break;
        case Action::Stop:
            sound_.Stop();
            // The Stop came from SilenceStep, so the same inputs lead back there and turn Stopping
            // into Ready when the channel has already ended.
            playState_ = NextStep(playState_, objectState, audible, true, sound_.IsPlaying()).state;
            break;
    }
}

SoundObject::Step SoundObject::NextStep(PlayState state, ObjectState objectState, bool audible,
                                        bool loopsForever, bool playing) {
    switch (objectState) {
        case ObjectState::Disabled:
            return SilenceStep(state, loopsForever, playing);
        // Hidden freezes the machine: no step changes and no action is taken, whatever is
        // sounding.
        case ObjectState::Hidden:
            break;
        case ObjectState::Visible:
        case ObjectState::Collidable:
            return audible ? PlayStep(state, playing) : SilenceStep(state, loopsForever, playing);
    }
    return {state, Action::None};
}

int SoundObject::PositionalVolume(int maxVolume, const Position& world, const Rectangle& view) {
    // The edges are summed in 64 bits so that x plus the right edge cannot overflow before
    // halving.
    const Position middle(static_cast<int>((std::int64_t{view.x} + view.GetRight()) / 2),
                          static_cast<int>((std::int64_t{view.y} + view.GetBottom()) / 2));
    const float t = static_cast<float>(GeometryUtils::Distance(world, middle)) / 100.0f;
    // Worked: maxVolume 128 at 100 pixels gives t = 1 and 64; at 200 pixels it gives t = 2 and 25.
    return static_cast<int>(static_cast<float>(maxVolume) / (1.0f + t * t));
}

}  // namespace Movra::Scenes
