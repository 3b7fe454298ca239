/*
 * Draws one frame of the loading bar for each progress report. It pumps events and draws nothing
 * once the window has been closed. Otherwise it fills a grey bar centred on the logical screen,
 * then a green part over it from the left, in proportion to done over total.
 */
#include "engine/screens/loading_assets.hpp"

#include "engine/core/color/color_value.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/draw_color_scope.hpp"

namespace Movra::Screens {

namespace {

constexpr float kBarProportion = 0.6F;
constexpr int kBarHeight = 30;
constexpr ColorRGBA kBarGrey{Color(169), 255};
constexpr ColorRGBA kDoneGreen{Color(0, 128, 0), 255};

}  // namespace

void LoadingAssets::RenderProgress(unsigned int done, unsigned int total) {
    ProcessEvents();
    if (inputState.quit) {
        return;
    }
    renderer->Clear();
    // An empty catalogue has nothing left to load.
    const float fraction = total == 0 ? 1.0F : static_cast<float>(done) / static_cast<float>(total);
    const auto& settings = Settings::SettingsManager::Instance();
    const int barWidth =
        static_cast<int>(static_cast<float>(settings.logicalWidth) * kBarProportion);
    const Position corner((settings.logicalWidth - barWidth) / 2,
                          (settings.logicalHeight - kBarHeight) / 2);
    {
        // Each colour scope lives only in its own block, so the green scope is made only after the
        // grey one has ended.
        SDL2::DrawColorScope grey(*renderer, kBarGrey);
        renderer->FillRect(Rectangle(corner, Size(barWidth, kBarHeight)));
    }
    {
        SDL2::DrawColorScope green(*renderer, kDoneGreen);
        // With logicalWidth 320, barWidth is 192 and the corner's x is 64; done 3 of 4 gives a
        // green width of 144. Truncation keeps the green under a pixel short until done equals
        // total.
        const int doneWidth = static_cast<int>(static_cast<float>(barWidth) * fraction);
        renderer->FillRect(Rectangle(corner, Size(doneWidth, kBarHeight)));
    }
    renderer->Present();
}

}  // namespace Movra::Screens
