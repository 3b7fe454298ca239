#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/audio/sound.hpp"
#include "engine/resources/graphics/font.hpp"
#include "engine/resources/graphics/image.hpp"
#include "engine/screens/app_screen_base.hpp"
#include "engine/screens/screen_entity.hpp"

namespace Screens {

/// The story before the title in three pages, each a picture over a block of text with a sound
/// of its own: London under attack, the weapon's plans, the entry to the bunker. The player
/// turns the pages; after the third the screen ends. Run once: the page never goes back.
class Introduction : public Movra::Screens::AppScreenBase {
  public:
    Introduction();
    ~Introduction() override;
    // The laid-out lines view the screen's own texts: a copy or move would leave them dangling.
    Introduction(const Introduction&) = delete;
    Introduction& operator=(const Introduction&) = delete;
    Introduction(Introduction&&) = delete;
    Introduction& operator=(Introduction&&) = delete;

    /// Shows the pages until the player turns past the last one, presses Escape or closes the
    /// window; every sound of the screen is stopped when it leaves.
    void Run() override;

    /// Shows page number (0 to 2) with "<press>" on its full frame. With effects, the sound of
    /// the page before stops, that page fades out, this page's sound starts and it fades in;
    /// number 3 only takes the last page away. Without effects the page is drawn once, silently.
    void RenderCurrentScreen(int number, bool withEffects);

    /// The page on screen: 0 to 2, and 3 once the last one was left.
    int page = 0;

  private:
    /// The entities of page number, built on first use and kept.
    const std::vector<ScreenEntity>& Page(int number);

    const Movra::Resources::Image* londonImage_;
    const Movra::Resources::Image* plansImage_;
    const Movra::Resources::Image* bunkerImage_;
    const Movra::Resources::Sound* alarmSound_;
    const Movra::Resources::Sound* typewriterSound_;
    const Movra::Resources::Sound* footstepsSound_;
    std::string londonText_;
    std::vector<Movra::Resources::TextLine> londonLines_;
    std::string plansText_;
    std::vector<Movra::Resources::TextLine> plansLines_;
    std::string objectivesText_;
    std::vector<Movra::Resources::TextLine> objectivesLines_;
    std::array<std::optional<std::vector<ScreenEntity>>, 3> pages_;
};

}  // namespace Screens
