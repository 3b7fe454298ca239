#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/geometry/position.hpp"
#include "engine/core/geometry/rectangle.hpp"
#include "engine/core/text/language.hpp"
#include "engine/screens/screen_base.hpp"

namespace Movra::Screens {

/// One flag per offered language in a grid computed from the screen and flag sizes; the player
/// picks one with the keys, a joystick or controller, or the mouse. Made by MakeSelectLanguage.
class SelectLanguage : public ScreenBase {
  public:
    /// Lays out the grid. An empty list or map, a language listed twice, a listed language
    /// without a flag and a flag larger than the screen throw std::invalid_argument. When the
    /// screen holds fewer flags than languages, a warning goes to standard error and only the
    /// first that fit are placed, drawn and selectable.
    SelectLanguage(const std::vector<Locales::Language>& languages,
                   const std::unordered_map<Locales::Language, long>& flagIds);

    /// The loop: the chosen language, or none when the player leaves (Escape or a close).
    std::optional<Locales::Language> Run();
    /// The base's handling, then the mouse: motion over a flag selects it, a button pressed
    /// over a flag chooses the selected one.
    void HandleEvent(const SDL_Event& event, bool first) override;

    /// Thickness of the selection frame and its distance from the flag.
    const int frameWidth = 3;
    /// The Id of each language's flag image.
    std::unordered_map<Locales::Language, long> flagIds;
    /// The screen rectangle of each placed flag, by index into languages.
    std::vector<Rectangle> flagRectangles;
    /// Where each placed flag's anchor lands, by index into languages.
    std::vector<Position> flagPositions;
    /// The offered languages in display order.
    std::vector<Locales::Language> languages;
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 0;
    /// How many languages have a place: all of them unless the screen is too small.
    int placed = 0;
    /// Index into languages of the highlighted flag.
    unsigned int selected = 0;
    /// Set when a mouse button was pressed over a flag.
    bool chosen = false;

  private:
    void Layout();
    /// Draws every placed flag, the one at highlighted with the frame, and presents.
    void Draw(unsigned int highlighted);
    /// Moves the selection by delta, held within the placed flags.
    void MoveSelection(int delta);
};

/// The language selection for the languages, each with its flag image "<language>.lang". A
/// value outside the ten languages throws std::invalid_argument "Unsupported language"; a
/// missing flag throws from the catalogue.
SelectLanguage MakeSelectLanguage(const std::vector<Locales::Language>& languages);

}  // namespace Movra::Screens
