#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/resources/graphics/graphics_media_base.hpp"

namespace Movra::Resources {

/// One frame of an animation: its source rectangle and its own anchor point.
struct Frame {
    SDL2::Rect rect;
    Position anchor;
};

/// How an animation plays; -1 asks the player for the animation's own default.
enum class AnimationPlaybackMode : int {
    Default = -1,
    NormalNTimes = 0,
    NormalLoop = 1,
    ReverseNTimes = 2,
    ReverseLoop = 3,
    PingPongNTimes = 4,
    PingPongLoop = 5,
};

/// Frames cut from one texture with a frame rate, a default playback mode and, for the counted
/// modes, how often they play. It holds no time: every showing object owns a player.
class Animation : public GraphicsMediaBase {
  public:
    Animation(Id id, const SDL2::TextureScope& texture, const std::vector<Frame>& frames, int fps,
              AnimationPlaybackMode mode, std::optional<int> ntimes,
              const std::optional<Colliders::Collider>& collider);

    /// Frame 0's width, height and anchor.
    int GetWidth() const override;
    int GetHeight() const override;
    Position GetAnchor() const override;
    /// The given frame's; an index outside the frame list throws std::out_of_range.
    virtual int GetWidth(int frame) const;
    virtual int GetHeight(int frame) const;
    virtual Position GetAnchor(int frame) const;

    const std::vector<Frame>& GetFrames() const { return frames_; }
    int GetFrameCount() const { return static_cast<int>(frames_.size()); }
    int GetFps() const { return fps_; }
    AnimationPlaybackMode GetPlaybackMode() const { return playbackMode_; }
    std::optional<int> GetNTimes() const { return ntimes_; }

    /// Draws one frame as an image draws; frame >= the number of frames throws std::out_of_range.
    void Draw(const SDL2::RendererScope& renderer, const Position& position, const Flip& flip,
              unsigned int frame, std::optional<int> alpha, std::optional<Color> colour) const;

    /// The mode of a description's "playback.mode" name.
    static AnimationPlaybackMode stringToEnum(const std::string& name);
    /// The mode's text, "unimplemented-mode" for a value outside the enumeration.
    static std::string enumToString(AnimationPlaybackMode mode);
    /// Whether the mode repeats forever.
    static bool isLoopMode(AnimationPlaybackMode mode);

  private:
    const Frame& FrameAt(int frame) const;

    std::vector<Frame> frames_;
    int fps_;
    AnimationPlaybackMode playbackMode_;
    std::optional<int> ntimes_;
};

}  // namespace Movra::Resources
