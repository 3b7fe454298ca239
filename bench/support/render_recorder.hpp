#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace BenchSupport {

/// One call to SDL's renderer with its arguments, as the program made it.
struct RenderCall {
    enum class Kind {
        Copy,
        CopyEx,
        TextureAlphaMod,
        TextureColorMod,
        TextureBlendMode,
        DrawColor,
        DrawBlendMode,
        FillRect,
        DrawRect,
        DrawLine,
        DrawPoint,
        Clear,
        Target,
        Present,
    };
    Kind kind = Kind::Clear;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    /// Rectangles of copies and fills; a null one is kept as a flag.
    SDL_Rect source{};
    SDL_Rect destination{};
    bool hasSource = false;
    bool hasDestination = false;
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    /// Colours and alphas, also the ends of lines and points (x1, y1, x2, y2).
    int values[4] = {0, 0, 0, 0};
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
};

/// The calls to SDL's renderer that the whole program makes while a recording runs (the
/// benchmark program places itself in front of SDL's renderer functions), and their replay
/// as a bare loop: the least any drawing of the same picture could cost.
class RenderRecording {
  public:
    /// The render calls that one run of calls makes.
    template <typename Calls>
    static RenderRecording Of(const Calls& calls) {
        RenderRecording recording;
        recording.Start();
        calls();
        recording.Stop();
        return recording;
    }

    /// Records every render call from now on, forgetting the ones before.
    void Start();
    /// Ends the recording.
    void Stop();
    /// Makes the recorded calls again, in order, straight to SDL.
    void Replay() const;

    const std::vector<RenderCall>& Calls() const { return calls_; }
    /// The recorded copies: the pictures of the frame.
    std::size_t Copies() const;

  private:
    std::vector<RenderCall> calls_;
};

}  // namespace BenchSupport
