/*
 * Shows the collected parts of the V1 dossier while the game clock and sounds are paused. Run
 * redraws the dossier every pass on a black background until an ending input arrives. DrawDossier
 * draws collected plan parts as tiles of the drawing and collected text parts as white rectangles,
 * then the fixed technical lines in black, so only text over a white rectangle shows.
 */
#include "game/screens/plan_preview.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/render/draw_color_scope.hpp"
#include "engine/platform/render/texture_color_mod_scope.hpp"
#include "engine/platform/time/time_source.hpp"
#include "engine/resources/catalogue/catalogue_entry.hpp"

using Movra::Resources::CatalogueEntry;

namespace {

// Text patches form rows of four 80×27 rectangles from y 120, so patch 5 lands at (80, 147); the
// eight lines are centred on x 160 every 10 pixels, spanning y 124 to 194.
constexpr int kPatchWidth = 80;
constexpr int kPatchHeight = 27;
constexpr int kPatchesTop = 120;
constexpr int kLinesX = 160;
constexpr int kLinesTop = 124;
constexpr int kLinePitch = 10;
constexpr std::uint32_t kPassDelayMs = 33;

/// The technical data of the dossier, the same in every language.
const std::array<std::string, 8>& DossierLines() {
    static const std::array<std::string, 8> lines = {
        "Fieseler Fi-103 / Deckname: V1",
        "-----------------------------------",
        "Länge: 8,3 m, Spannweite: 5,3 m",
        "Startgewicht: 2.160 kg",
        "Sprengkopf: 850 kg",
        "Pulsstrahltriebwerk Argus As 014",
        "Reichweite: 250 km bei 640 km/h",
        "Maximale Flughöhe: 3.600 Meter",
    };
    return lines;
}

// An index past the end of the status vector counts as not collected.
bool Collected(const std::vector<bool>& parts, int i) {
    return static_cast<std::size_t>(i) < parts.size() && parts[static_cast<std::size_t>(i)];
}

}  // namespace

// Members are built in declaration order: the clock is paused before the sound, and both before
// the font and tiles are fetched.
PlanPreview::PlanPreview(const SDL2::RendererScope& renderer, const GameStatus& status,
                         SDL2::GameClockCore& clock)
    : clockPause_(clock),
      renderer_(renderer),
      status_(status),
      font_(CatalogueEntry("fraktur.font").font()),
      // The asset tree names the plan's tile set "tailset"; the name id is the tree's, not ours.
      tiles_(CatalogueEntry("v1.plans.tailset").tileSet()) {}

PlanPreview::~PlanPreview() = default;

void PlanPreview::Run() {
    NotifyRunStart();
    {
        // The draw colour is black inside this block, so each Clear fills the frame black.
        SDL2::DrawColorScope black(renderer_, Movra::ColorRGBA(Movra::Colors::Black, 255));
        renderer_.Clear();
        for (;;) {
            renderer_.Clear();
            DrawDossier();
            renderer_.Present();
            ProcessEvents();
            if (inputState.quit || inputState.IsEscape() || inputState.IsConfirm() ||
                inputState.IsAnyButton() || inputState.IsSpace()) {
                break;
            }
            // About 30 passes a second, plus drawing time.
            SDL2::TimeSource::Current().Delay(kPassDelayMs);
        }
    }
}

void PlanPreview::DrawDossier() {
    // Only when neither kind of part was collected; a single part of either kind shows the
    // dossier.
    if (status_.planPartsCount == 0 && status_.textPartsCount == 0) {
        DrawCenteredText(Movra::Locales::LocalesManager::Instance().GetText("NO_COLLECTED_PARTS"),
                         terminalFont, Movra::Colors::Magenta);
        return;
    }
    const int tileWidth = tiles_.GetWidth();
    const int tileHeight = tiles_.GetHeight();
    // Plan tiles fill a grid three wide, one pixel in from the left: cell 4 goes to column 1, row
    // 1, at (1 + tileWidth, tileHeight).
    for (int cell = 0; cell < GameStatus::kPlanParts; ++cell) {
        if (Collected(status_.planParts, cell)) {
            tiles_.DrawTile(renderer_,
                            Movra::Position(1 + (cell % 3) * tileWidth, (cell / 3) * tileHeight),
                            Movra::Flip{}, cell);
        }
    }
    {
        SDL2::DrawColorScope white(renderer_, Movra::ColorRGBA(Movra::Colors::White, 255));
        for (int patch = 0; patch < GameStatus::kTextParts; ++patch) {
            if (Collected(status_.textParts, patch)) {
                renderer_.FillRect(
                    Movra::Rectangle(Movra::Position((patch % 4) * kPatchWidth,
                                                     kPatchesTop + (patch / 4) * kPatchHeight),
                                     Movra::Size(kPatchWidth, kPatchHeight)));
            }
        }
    }
    // Black letters on the black screen: only the lines over a white patch can be read.
    SDL2::TextureColorModScope black(font_.GetTexture(), Movra::Colors::Black);
    const auto& lines = DossierLines();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        font_.DrawText(renderer_,
                       Movra::Position(kLinesX, kLinesTop + kLinePitch * static_cast<int>(k)),
                       Movra::Flip{}, lines[k], Movra::TextAlign::Center);
    }
}
