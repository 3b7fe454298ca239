#pragma once

#include "engine/platform/render/renderer_scope.hpp"
#include "engine/resources/graphics/font.hpp"
#include "engine/ui/layer.hpp"
#include "game/play/rules/game_status.hpp"

/// Draws the status bar of play: the layout hud, then the hero's food and drink, each coloured
/// by how low it is, and his keys, text parts and plan parts in green, centred along the bottom
/// of the screen in font. It first brings status up to date, so the drain of food and drink
/// happens here, once a frame. The screen size is taken from the settings at the first call and
/// kept for the rest of the run.
void DrawStatusDisplay(const SDL2::RendererScope& renderer, Movra::UI::Layer& hud,
                       const Movra::Resources::Font& font, GameStatus& status);
