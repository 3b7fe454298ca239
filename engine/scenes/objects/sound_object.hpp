#pragma once

#include "engine/resources/audio/sound.hpp"
#include "engine/scenes/objects/object.hpp"

namespace Movra::Scenes {

/// A sound effect placed in a level. Without a radius it plays once when its scene first draws
/// it; with one its volume falls with its distance from the middle of the view, and it starts
/// when it comes within hearing and stops (or is let finish) when it falls silent. It draws
/// nothing and has no colliders.
///
/// It owns a copy of the catalogue's sound, which the audio manager knows by address, so every
/// sound object plays, fades and stops on its own. Copy one only while it is silent (prefab
/// placements are copied at load): a copy is a new sound that the manager has never seen.
class SoundObject : public Object {
  public:
    enum class PlayState : int {
        /// Not playing; the next play step starts it.
        Ready = 0,
        /// Started; it may still be sounding.
        Playing = 1,
        /// Asked to stop while it loops forever; waiting for its channel to end.
        Stopping = 2,
        /// Played to its end; not started again until it has been silent once.
        Done = 3,
    };

    /// What a frame asks of the sound.
    enum class Action : int { None, Play, Stop };

    /// The play state after a frame and the action to take for it.
    struct Step {
        PlayState state;
        Action action;

        friend bool operator==(const Step&, const Step&) = default;
    };

    /// Looks the sound up by id (an unknown id throws std::out_of_range, another kind of
    /// resource std::bad_cast) and copies it. A radius above 0 makes the sound positional;
    /// its size does not matter.
    SoundObject(Resources::Id id, const Position& position, int radius,
                const ModifierList& modifiers);
    SoundObject(const SoundObject&) = default;
    /// Halts the channel at once and makes the audio manager forget the sound.
    ~SoundObject() override;

    /// Starts the modifiers and makes the sound ready to play again.
    void Start() override;
    /// Stops the sound with its fade-out; the play state stays.
    void Stop() override;
    /// Runs the modifiers, then starts, silences or leaves the sound as the frame decides.
    void Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
              const std::optional<Position>& offset) override;
    void DrawColliders(const SDL2::RendererScope& /*renderer*/, const Rectangle& /*view*/,
                       const std::optional<Position>& /*offset*/) const override {}

    /// One frame's decision: objects in state 1 freeze, state 0 and an inaudible sound are
    /// silenced, an audible visible one plays. playing is asked only in the states Playing and
    /// Stopping, whose steps depend on it.
    static Step NextStep(PlayState state, ObjectState objectState, bool audible, bool loopsForever,
                         bool playing);
    /// The volume at world in view: maxVolume in the middle of the view, half of it 100 pixels
    /// away, falling with the square of the distance.
    static int PositionalVolume(int maxVolume, const Position& world, const Rectangle& view);

    const Resources::Sound& GetSound() const { return sound_; }
    PlayState GetPlayState() const { return playState_; }
    int GetRadius() const { return radius_; }

  private:
    /// Carries out step's action; after a stop the channel is looked at again, so a sound that
    /// halted at once is ready in the same frame.
    void Apply(Step step, ObjectState objectState, bool audible);

    Resources::Sound sound_;
    PlayState playState_ = PlayState::Ready;
    int radius_;
};

}  // namespace Movra::Scenes
