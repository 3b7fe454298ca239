#pragma once

#include "engine/resources/audio/music.hpp"
#include "engine/scenes/objects/object.hpp"

namespace Movra::Scenes {

/// A music track that starts the first time its scene draws it after a start, whatever the
/// object's state. A track that already plays keeps playing instead: the object never cuts
/// other music off. It draws nothing and has no colliders.
class MusicObject : public Object {
  public:
    /// Looks the music up by id: an unknown id throws std::out_of_range, another kind of
    /// resource std::bad_cast.
    MusicObject(Resources::Id id, const Position& position, const ModifierList& modifiers);

    /// Starts the modifiers and lets the next draw play the music again.
    void Start() override;
    /// Stops the music.
    void Stop() override;
    void Draw(const SDL2::RendererScope& renderer, const Rectangle& view,
              const std::optional<Position>& offset) override;
    void DrawColliders(const SDL2::RendererScope& /*renderer*/, const Rectangle& /*view*/,
                       const std::optional<Position>& /*offset*/) const override {}

    const Resources::Music& GetMusic() const { return *music_; }
    bool WasPlayed() const { return played_; }

  private:
    const Resources::Music* music_;
    bool played_ = false;
};

}  // namespace Movra::Scenes
