/*
 * Animations as ordered frames cut from one texture, each with its own rectangle and anchor,
 * played at fps in one of the playback modes. The constructor hands the frame rectangles to the
 * graphics base and then rejects frame lists, rates and repeat counts that do not fit the mode.
 * The accessors without a frame index report frame 0. The string helpers map description names to
 * modes, and modes to names for messages.
 */
#include "engine/resources/graphics/animation.hpp"

#include <map>
#include <set>
#include <stdexcept>

namespace Movra::Resources {

namespace {

// Prefixes of the constructor's and stringToEnum's error messages.
constexpr const char* kAnimation =
    "Movra::Resources::Animation::Animation(Movra::Resources::Id, const SDL2::TextureScope&, const "
    "std::vector<Movra::Resources::Frame>&, int, Movra::Resources::AnimationPlaybackMode, "
    "std::optional<int>, const std::optional<Movra::Colliders::Collider>&)";
constexpr const char* kStringToEnum =
    "static Movra::Resources::AnimationPlaybackMode "
    "Movra::Resources::Animation::stringToEnum(const string&)";

// Frame rectangles in frame order, the form the graphics base takes.
std::vector<SDL2::Rect> RectsOf(const std::vector<Frame>& frames) {
    std::vector<SDL2::Rect> rects;
    rects.reserve(frames.size());
    for (const auto& frame : frames) {
        rects.push_back(frame.rect);
    }
    return rects;
}

}  // namespace

Animation::Animation(Id id, const SDL2::TextureScope& texture, const std::vector<Frame>& frames,
                     int fps, AnimationPlaybackMode mode, std::optional<int> ntimes,
                     const std::optional<Colliders::Collider>& collider)
    : GraphicsMediaBase(id, Type::Animation, texture, RectsOf(frames), collider),
      frames_(frames),
      fps_(fps),
      playbackMode_(mode),
      ntimes_(ntimes) {
    // The base is built from the same frames before these checks run; every check throws
    // std::invalid_argument. A loop mode must not carry NTimes and every other mode must, Default
    // included, since Default is not a loop mode.
    if (frames_.empty()) {
        throw std::invalid_argument(std::string(kAnimation) + " no frames defined!");
    }
    if (fps_ <= 0) {
        throw std::invalid_argument(std::string(kAnimation) + " required fps > 0");
    }
    if (ntimes_.has_value() && isLoopMode(mode)) {
        throw std::invalid_argument(std::string(kAnimation) + " NTimes defined for " +
                                    enumToString(mode) + " (non NTimes playback mode)");
    }
    if (!isLoopMode(mode) && !ntimes_.has_value()) {
        throw std::invalid_argument(std::string(kAnimation) + " missing NTimes for " +
                                    enumToString(mode) + " (NTimes playback mode)");
    }
}

int Animation::GetWidth() const {
    // Frame 0 exists here, since the constructor rejects an empty frame list.
    return frames_.at(0).rect.w;
}

int Animation::GetHeight() const {
    return frames_.at(0).rect.h;
}

Position Animation::GetAnchor() const {
    return frames_.at(0).anchor;
}

int Animation::GetWidth(int frame) const {
    return FrameAt(frame).rect.w;
}

int Animation::GetHeight(int frame) const {
    return FrameAt(frame).rect.h;
}

Position Animation::GetAnchor(int frame) const {
    return FrameAt(frame).anchor;
}

const Frame& Animation::FrameAt(int frame) const {
    // Checked: a negative index becomes a huge one, which at() rejects like any index too large.
    return frames_.at(static_cast<std::size_t>(frame));
}

void Animation::Draw(const SDL2::RendererScope& renderer, const Position& position,
                     const Flip& flip, unsigned int frame, std::optional<int> alpha,
                     std::optional<Color> colour) const {
    // frame is unsigned, so at() throws std::out_of_range only past the last frame.
    const Frame& shown = frames_.at(frame);
    DrawSource(renderer, shown.rect, shown.anchor, position, flip, alpha, colour);
}

AnimationPlaybackMode Animation::stringToEnum(const std::string& name) {
    // Both "loop" and "normal.loop" give NormalLoop, and the bare names give the NTimes modes. The
    // names enumToString writes for the NTimes modes, such as "normal.ntimes", and "default" are
    // not keys here, so they do not read back.
    static const std::map<std::string, AnimationPlaybackMode> kModes{
        {"normal", AnimationPlaybackMode::NormalNTimes},
        {"normal.loop", AnimationPlaybackMode::NormalLoop},
        {"loop", AnimationPlaybackMode::NormalLoop},
        {"reverse", AnimationPlaybackMode::ReverseNTimes},
        {"reverse.loop", AnimationPlaybackMode::ReverseLoop},
        {"pingpong", AnimationPlaybackMode::PingPongNTimes},
        {"pingpong.loop", AnimationPlaybackMode::PingPongLoop},
    };
    const auto found = kModes.find(name);
    if (found == kModes.end()) {
        throw std::invalid_argument(std::string(kStringToEnum) + " invalid playback mode '" + name +
                                    "'");
    }
    return found->second;
}

std::string Animation::enumToString(AnimationPlaybackMode mode) {
    switch (mode) {
        case AnimationPlaybackMode::Default:
            return "default";
        case AnimationPlaybackMode::NormalNTimes:
            return "normal.ntimes";
        case AnimationPlaybackMode::NormalLoop:
            return "normal.loop";
        case AnimationPlaybackMode::ReverseNTimes:
            return "reverse.ntimes";
        case AnimationPlaybackMode::ReverseLoop:
            return "reverse.loop";
        case AnimationPlaybackMode::PingPongNTimes:
            return "pingpong.ntimes";
        case AnimationPlaybackMode::PingPongLoop:
            return "pingpong.loop";
    }
    // Reached only for a mode value outside the enumeration.
    return "unimplemented-mode";
}

bool Animation::isLoopMode(AnimationPlaybackMode mode) {
    // Default and the three NTimes modes are not in this set, so all of them count as NTimes
    // modes.
    static const std::set<AnimationPlaybackMode> kLoopModes{AnimationPlaybackMode::NormalLoop,
                                                            AnimationPlaybackMode::ReverseLoop,
                                                            AnimationPlaybackMode::PingPongLoop};
    return kLoopModes.contains(mode);
}

}  // namespace Movra::Resources
