#pragma once

#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/time/game_clock.hpp"
#include "engine/resources/graphics/font.hpp"
#include "engine/resources/graphics/tile_set.hpp"
#include "engine/screens/app_screen_base.hpp"
#include "engine/screens/sound_pause_scope.hpp"
#include "game/play/rules/game_status.hpp"

/// The V1 dossier as far as the hero has gathered it: the collected plan parts as pieces of the
/// drawing, the collected text parts as white patches that uncover the technical data. The game
/// clock and every sound channel stand still for as long as the screen exists.
class PlanPreview : public Movra::Screens::AppScreenBase {
  public:
    /// Pauses clock (the single game clock by default), then the sound; both go on when the
    /// screen is destroyed, also when the construction fails.
    PlanPreview(const SDL2::RendererScope& renderer, const GameStatus& status,
                SDL2::GameClockCore& clock = SDL2::GameClockCore::Instance());
    ~PlanPreview() override;

    /// Shows the dossier until Escape, confirm, an action button, Space or a window close; the
    /// close is passed on to the screen below, which ends the program.
    void Run() override;
    /// Draws one frame of the dossier; presents nothing.
    void DrawDossier();

  private:
    SDL2::GameClock clockPause_;
    Movra::Screens::SoundPauseScope soundPause_;
    const SDL2::RendererScope& renderer_;
    const GameStatus& status_;
    Movra::Resources::Font font_;
    Movra::Resources::TileSet tiles_;
};
