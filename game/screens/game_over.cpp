/*
 * Looks up the game-over text once at construction; each frame then clears, centres it in red,
 * adds the press prompt and presents.
 */
#include "game/screens/game_over.hpp"

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/locales_manager.hpp"

namespace Screens {

GameOver::GameOver()
    : text_(Movra::Locales::LocalesManager::Instance().GetText("GAME_OVER_VARNEK")) {}

GameOver::~GameOver() = default;

void GameOver::DrawContent() {
    renderer->Clear();
    DrawCenteredText(text_, terminalFont, Movra::Colors::Red);
    DrawPressPrompt();
    renderer->Present();
}

}  // namespace Screens
