// The game's own layouts: the committed layout folder loads over the real catalogue, and the
// status bar layout draws its pictures where the layout puts them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/app/release_order.hpp"
#include "engine/ui/manager.hpp"
#include "support/game_catalogue.hpp"
#include "support/render_window.hpp"
#include "support/window_settings.hpp"
#include "support/with_mixer.hpp"

namespace {

using Movra::Position;

class GameLayoutsTest : public TestSupport::WithMixer<TestSupport::RenderWindowTest> {
  protected:
    /// Every pixel of the frame, ARGB, row by row.
    std::vector<std::uint32_t> Frame() const {
        std::vector<std::uint32_t> pixels(320 * 200);
        EXPECT_EQ(SDL_RenderReadPixels(renderer->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                       pixels.data(), 320 * 4),
                  0)
            << SDL_GetError();
        return pixels;
    }
};

TEST_F(GameLayoutsTest, TheStatusBarLayoutPlacesAndDrawsItsPictures) {
    TestSupport::UseWindowSettings("ui-test", 1, false);
    TestSupport::LoadGameCatalogue(*renderer);
    Movra::UI::ManagerCore& layouts = Movra::UI::Manager::Instance();
    layouts.LoadAssets({TestSupport::AssetFolder("ui")});

    using Placed = std::pair<std::string, Position>;
    const std::vector<Placed> expected = {
        {"hud.bar", {0, 176}},        {"hud.icon.food", {72, 188}},  {"hud.icon.drink", {112, 188}},
        {"hud.icon.key", {152, 188}}, {"hud.icon.text", {192, 188}}, {"hud.icon.plan", {232, 188}},
    };
    const auto& catalogue = Movra::Resources::ResourceManager::Instance();
    Movra::UI::Layer hud = layouts.layers.at("main.hud");
    std::vector<Placed> placed;
    for (const auto& container : hud.containers) {
        for (const auto& entry : container.entries) {
            const Movra::UI::Object& object = entry.object();
            placed.emplace_back(catalogue.ResourceName(object.GetResourceId()),
                                object.GetPosition());
        }
    }
    EXPECT_EQ(placed, expected);

    // The copy draws exactly the pictures themselves at those places.
    ClearFrame();
    hud.Start();
    hud.Draw(*renderer);
    const std::vector<std::uint32_t> drawn = Frame();
    ClearFrame();
    for (const auto& [name, position] : expected) {
        catalogue.GetResource(catalogue.CheckNameId(name))
            .image()
            .Draw(*renderer, position, {}, std::nullopt, std::nullopt);
    }
    EXPECT_EQ(drawn, Frame());
    int lit = 0;
    for (int y = 176; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            lit += (drawn[y * 320 + x] & 0xFFFFFF) != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 320 * 24 / 2) << "the bar covers most of the bottom rows";
    for (int y = 0; y < 176; ++y) {
        ASSERT_EQ(drawn[y * 320 + 5], 0xFF000000u) << "nothing above the bar, row " << y;
    }

    // The release sequence empties the store before the catalogue goes, and may run again.
    Movra::Platform::ReleaseOrder::RunAll();
    EXPECT_TRUE(layouts.layers.empty());
    EXPECT_TRUE(layouts.factory.ImageObjects().empty());
    Movra::Platform::ReleaseOrder::RunAll();
}

}  // namespace
