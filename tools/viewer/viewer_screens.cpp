#include "viewer_screens.hpp"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/language.hpp"
#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/resources/catalogue/catalogue_entry.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/screens/input_test_view.hpp"
#include "engine/screens/loading_assets.hpp"
#include "engine/screens/select_language.hpp"
#include "engine/screens/slide_show.hpp"
#include "game/app/app_core.hpp"
#include "game/play/game/game.hpp"
#include "game/play/rules/game_status.hpp"
#include "game/play/world/scene_id.hpp"
#include "game/screens/game_finished.hpp"
#include "game/screens/game_over.hpp"
#include "game/screens/plan_preview.hpp"
#include "support/game_catalogue.hpp"
#include "viewer_menus.hpp"

namespace Viewer {

namespace {

using Movra::Color;
using Movra::Position;
using Movra::TextAlign;

/// The loading bar at done of total, redrawn until the window is closed.
void ShowProgress(unsigned int done, unsigned int total) {
    Movra::Screens::LoadingAssets screen;
    while (!screen.inputState.quit) {
        screen.RenderProgress(done, total);
    }
}

/// Two pages of the kind the about and controls screens show: a picture with a caption, then
/// a picture over a paragraph.
class DemoSlides final : public Movra::Screens::SlideShow {
  public:
    DemoSlides() : SlideShow(510, 510) {}

    std::optional<std::vector<ScreenEntity>> GetSlide(int number) override {
        const auto image = [](const char* name) -> const Movra::Resources::Image& {
            return Movra::Resources::CatalogueEntry(name).image();
        };
        if (number == 0) {
            return std::vector<ScreenEntity>{
                ScreenEntity(Position(160, 70), image("game.logo")),
                ScreenEntity(Position(160, 110), caption_, terminalFont, Movra::Colors::Gold,
                             TextAlign::Center),
                ScreenEntity(Position(160, 130), hint_, terminalFont, Movra::Colors::Silver,
                             TextAlign::Center)};
        }
        if (number == 1) {
            const Movra::Rectangle box(Position(6, 112), Movra::Size(308, 80));
            return std::vector<ScreenEntity>{
                ScreenEntity(Position(25, 8), image("introduction.london")),
                ScreenEntity(Position(0, 0), terminalFont.LayoutText(box, paragraph_, 2),
                             terminalFont, Movra::Colors::White)};
        }
        return std::nullopt;
    }

  private:
    const std::string caption_ = "A SLIDE SHOW OF TWO PAGES";
    const std::string hint_ = "Confirm, a button or Space moves on";
    const std::string paragraph_ =
        "The second page lays a paragraph out in the terminal font: the lines wrap at the width "
        "of the box, words stay whole, and every page fades in from black and out to black.";
};

void ShowSlides() {
    DemoSlides slides;
    slides.Run();
}

void ShowLanguageSelection() {
    auto screen = Movra::Screens::MakeSelectLanguage(::OfferedLanguages());
    screen.Run();
}

void ShowInputTest() {
    InputTestView view;
    view.Run();
}

template <class Screen>
void Show() {
    Screen screen;
    screen.Run();
}

/// The dossier with the given plan and text parts collected.
void ShowPlan(const std::vector<int>& planParts, const std::vector<int>& textParts) {
    GameStatus status(1000, 1000);
    for (int part : planParts) {
        status.planParts[part] = true;
    }
    for (int part : textParts) {
        status.textParts[part] = true;
    }
    status.planPartsCount = static_cast<int>(planParts.size());
    status.textPartsCount = static_cast<int>(textParts.size());
    PlanPreview preview(AppContext::Instance().renderer, status);
    preview.Run();
}

/// A game of the bunker, with the hero at the level's start or standing at start (his anchor,
/// in level pixels) to show another room.
void ShowPlay(std::optional<Position> start = std::nullopt) {
    TestSupport::LoadPlayAssets();
    if (start) {
        SceneManager::Instance().scenes.at(SceneId::SecretBunker).playerInitPosition = *start;
    }
    Game game(AppContext::Instance().renderer);
    game.Run();
}

}  // namespace

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"loading.start", "", false, [] { ShowProgress(0, 90); }},
        {"loading.third", "", false, [] { ShowProgress(30, 90); }},
        {"loading.full", "", false, [] { ShowProgress(90, 90); }},
        {"slides.page1", "", false, ShowSlides},
        {"slides.page2", "key Return; sleep 1.5", false, ShowSlides},
        {"language", "", false, ShowLanguageSelection},
        // The pointer over the eighth flag (French), in window pixels at scale 3.
        {"language.mouse", "mousemove 477 453; sleep 0.3", false, ShowLanguageSelection},
        {"input.test",
         "keydown Return keydown Shift_L keydown Shift_R keydown w keydown Left; "
         "sleep 0.3",
         false, ShowInputTest},
        {"game.over", "", true, Show<Screens::GameOver>},
        // After the three seconds of fade in, with the text well inside the picture.
        {"game.finished", "sleep 10", true, Show<Screens::GameFinished>},
        // The empty dossier is shot in the real program, in every language.
        {"plan.partly", "", false,
         [] {
             ShowPlan({0, 1, 3, 4, 8}, {0, 2, 5, 6, 9, 11});
         }},
        // Everything the level holds collected: the dossier as a winning player sees it.
        {"plan.full", "", false,
         [] {
             ShowPlan({0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
         }},
        {"pause", "", false, ShowPause},
        {"pause.exit", Press("Up"), false, ShowPause},
        // The music row raised by a step.
        {"settings", Press("Down", 2) + Press("Right"), false, [] { ShowSettings({}, false); }},
        // The scale row selected, which full screen locks.
        {"settings.fullscreen", Press("Down"), false, [] { ShowSettings({}, true); }},
        {"settings.hungarian", "", false,
         [] { ShowSettings(Movra::Locales::Language::Hungarian, false); }},
        // From Polish one step right on the language row: every text turns Czech.
        {"settings.language", Press("Up", 2) + Press("Right"), false,
         [] { ShowSettings(Movra::Locales::Language::Polish, false); }},
        {"main.hud", "", false, ShowHud},
        // The hero has fallen to the floor at his start.
        {"play", "sleep 1.5", false, [] { ShowPlay(); }},
        {"play.walk", "keydown Right; sleep 2", false, [] { ShowPlay(); }},
        {"play.jump", "keydown Up; sleep 0.6", false, [] { ShowPlay(); }},
        // Every room further on, the hero standing where the winning route takes him, in view
        // of what the room asks: the first robot, the key, the lift stops, the robot under the
        // girder walk, the stations of the stair, the first light barrier, the robot under the
        // platform, the archive's barrier, and the last switch's walk near the goal.
        {"play.lager", "sleep 1.5", false, [] { ShowPlay(Position(770, 164)); }},
        {"play.wachstube", "sleep 1.5", false, [] { ShowPlay(Position(1070, 164)); }},
        {"play.aufzugshalle", "sleep 1.5", false, [] { ShowPlay(Position(1570, 324)); }},
        {"play.maschinengang", "sleep 1.5", false, [] { ShowPlay(Position(870, 484)); }},
        // The lift by the exit sign: the hero where it carries him (the arrow over him), and one
        // pixel short of that, as a player who lets go as he steps on stands.
        {"play.exit.lift", "sleep 1.5", false, [] { ShowPlay(Position(70, 484)); }},
        {"play.exit.lift.short", "sleep 1.5", false, [] { ShowPlay(Position(74, 484)); }},
        // Two more stations, each with the hero's middle on its pad and off it on the rim: the
        // top of the lift hall and the first lift of the power plant.
        {"play.lift.hall", "sleep 1.5", false, [] { ShowPlay(Position(1490, 164)); }},
        {"play.lift.hall.off", "sleep 1.5", false, [] { ShowPlay(Position(1484, 164)); }},
        {"play.lift.plant", "sleep 1.5", false, [] { ShowPlay(Position(1430, 804)); }},
        {"play.lift.plant.off", "sleep 1.5", false, [] { ShowPlay(Position(1436, 804)); }},
        // The way from the machine corridor to the stairs: from the plank ledges, where a sign
        // points to it, and at the doorway with its exit sign.
        {"play.ledges", "sleep 1.5", false, [] { ShowPlay(Position(630, 384)); }},
        {"play.exit.way", "sleep 1.5", false, [] { ShowPlay(Position(470, 484)); }},
        {"play.treppenhaus", "sleep 1.5", false, [] { ShowPlay(Position(70, 564)); }},
        {"play.sicherungsgang", "sleep 1.5", false, [] { ShowPlay(Position(450, 804)); }},
        {"play.kraftwerk", "sleep 1.5", false, [] { ShowPlay(Position(1450, 884)); }},
        {"play.archiv", "sleep 1.5", false, [] { ShowPlay(Position(1150, 1044)); }},
        {"play.kommandostand", "sleep 1.5", false, [] { ShowPlay(Position(530, 1044)); }},
        // The storeroom's text part as the hero first has it whole on screen, walking right down
        // the stone steps; and the plate beside the goal that shows what it needs.
        {"play.lager.text", "sleep 1.5", false, [] { ShowPlay(Position(490, 164)); }},
        {"play.goal", "sleep 1.5", false, [] { ShowPlay(Position(110, 1044)); }},
        // The power plant's middle lift stop, which rides both ways, the hero on its pad.
        {"play.lift.middle", "sleep 1.5", false, [] { ShowPlay(Position(1430, 884)); }},
    };
    return screens;
}

}  // namespace Viewer
