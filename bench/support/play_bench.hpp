#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/platform/render/renderer_scope.hpp"
#include "game/play/game/game.hpp"

class SDL2App;

namespace BenchSupport {

/// The game on the real level at a pixel scale, headless on the software renderer, in a
/// scratch folder (the settings file is written there at exit), every sleep of the frame loop
/// on a clock that never waits (the process keeps that clock, since the game clock holds on to
/// the time source it first read). The hero has landed at his start and stands there.
class PlayBench {
  public:
    explicit PlayBench(int pixelScale);
    ~PlayBench();
    PlayBench(const PlayBench&) = delete;
    PlayBench& operator=(const PlayBench&) = delete;

    Game& game() { return *game_; }
    SDL2::RendererScope& Renderer();
    /// One frame of play, the hero kept fed and watered: a run of any length stays in the same
    /// steady play, with no hunger warning (his blinking picture is another frame) and no end.
    void Frame();
    /// Presses or releases key as the game window sends it; the next frame acts on it.
    void Press(SDL_Keycode key);
    void Release(SDL_Keycode key);
    /// One frame that walks the hero: frames go right and left in turns of a second, so
    /// that he walks to and fro around his start for as long as the caller asks.
    void WalkingFrame();

  private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
    std::unique_ptr<SDL2App> app_;
    std::unique_ptr<Game> game_;
    int walked_ = 0;
};

}  // namespace BenchSupport
