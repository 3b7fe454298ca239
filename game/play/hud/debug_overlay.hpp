#pragma once

#include "engine/core/collision/precise_geometry.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/resources/graphics/font.hpp"
#include "game/play/rules/game_status.hpp"
#include "game/play/rules/player_state_machine.hpp"

/// While the global debug mode is on, draws the hero's precise position at the top left and the
/// average frame rate at the top right in font. With godMode it also marks "GOD MODE" in red and
/// keeps the hero fed and watered every frame, except while he dies (states 10 and 11), so that
/// switching god mode on cannot hold a dying hero alive for ever. Without debug mode it does
/// nothing.
void DrawDebugOverlay(const SDL2::RendererScope& renderer, const Movra::Resources::Font& font,
                      const Movra::Precise::Position& position, float averageFps, bool godMode,
                      PlayerState state, GameStatus& status);
