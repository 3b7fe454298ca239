#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/global_context.hpp"
#include "engine/platform/time/game_clock.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/image_object.hpp"
#include "engine/ui/layer.hpp"
#include "game/play/rules/game_status.hpp"
#include "support/catalogue_fixture.hpp"
#include "support/cell_font.hpp"
#include "support/manual_time.hpp"
#include "support/window_settings.hpp"

namespace HudTests {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kGreen = 0xFF00FF00;

/// A 320 by 200 game with the cell font, a status bar layout of one blue bar over the bottom 24
/// rows, and a game status on a clock of its own started well above 0.
class HudTest : public TestSupport::CatalogueTest {
  protected:
    static constexpr std::uint64_t t = 7000;

    void SetUp() override {
        CatalogueTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::UseWindowSettings("hud-test", 1, false);
        cells = std::make_unique<TestSupport::CellFont>(*renderer, dir.Path());
        LoadGraphics("bar", 320, 24, R"({"gfx": {"images": [{"name.id": "bar"}]}})",
                     {{0, 0, 320, 24, kBlue}});
        bar = std::make_unique<Movra::UI::ImageObject>(catalogue.CheckNameId("bar"),
                                                       Movra::Position(0, 176), std::nullopt);
        Movra::UI::Container row;
        row.entries.emplace_back(*bar);
        hud = std::make_unique<Movra::UI::Layer>(Movra::Size(320, 200),
                                                 std::vector<Movra::UI::Container>{row});
        time.Advance(t - clock.GetTicks());
        status = std::make_unique<GameStatus>(2000, 3000, clock);
        ClearFrame();
    }
    void TearDown() override {
        Movra::GlobalContext::Instance().debugMode = false;
        hud.reset();
        bar.reset();
        cells.reset();
        CatalogueTest::TearDown();
    }

    const Movra::Resources::Font& Font() const { return *cells->font; }

    /// The cells of a text of length cells aligned at its left edge x (top at y), with one
    /// blank cell read on either side.
    std::string TextAt(int x, int y, int length, std::uint32_t ink) const {
        return TestSupport::CellFont::ReadCells(*renderer, {x - TestSupport::CellFont::kWidth, y},
                                                length + 2, ink);
    }
    /// What TextAt reads for text.
    static std::string Framed(const std::string& text) {
        return " " + TestSupport::CellFont::Pattern(text) + " ";
    }

    TestSupport::ManualTime time{300};
    SDL2::GameClockCore clock{time};
    std::unique_ptr<TestSupport::CellFont> cells;
    std::unique_ptr<Movra::UI::ImageObject> bar;
    std::unique_ptr<Movra::UI::Layer> hud;
    std::unique_ptr<GameStatus> status;
};

}  // namespace HudTests
