/*
 * Shows one flag per offered language in a grid and returns the one the player picks.
 * MakeSelectLanguage maps each language to its flag image id through the resource catalogue. The
 * constructor checks the list; Layout then sizes the grid from the first flag and the logical
 * screen and fills flagPositions and flagRectangles for the placed languages. Run draws once, then
 * loops on the input state: arrows move selected by one step or by a whole row, and mouse events
 * reach HandleEvent, which selects or chooses. Draw repaints only when redraw is set.
 */
#include "engine/screens/select_language.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "engine/core/collision/geometry_utils.hpp"
#include "engine/core/color/named_colors.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/render/draw_color_scope.hpp"
#include "engine/platform/render/texture_alpha_mod_scope.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Screens {

namespace {

// Prefixed to every std::invalid_argument message thrown here, so each one names the constructor,
// whether the check failed in CheckLanguages or in Layout.
constexpr const char* kConstructor =
    "Movra::Screens::SelectLanguage::SelectLanguage(const std::vector<Movra::Locales::Language>&, "
    "const std::unordered_map<Movra::Locales::Language, long int>&)";

/// The flag image of each language, by the language's value.
constexpr std::array<const char*, 10> kFlagNames = {
    "english.lang", "polish.lang",  "ukrainian.lang", "german.lang",    "french.lang",
    "spanish.lang", "italian.lang", "czech.lang",     "hungarian.lang", "slovak.lang"};

// Alpha modulation for the selected flag (opaque) and for the others (dimmed), set by Draw around
// each flag's draw call.
constexpr std::uint8_t kSelectedAlpha = 255;
constexpr std::uint8_t kOtherAlpha = 100;

// The language's underlying integer as text, used only in error messages.
std::string Value(Locales::Language language) {
    return std::to_string(static_cast<int>(language));
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Looks the flag up in the catalogue by id on every call; the stored long is cast to
// Resources::Id.
const Resources::Image& FlagImage(long id) {
    return Resources::ResourceManager::Instance()
        .GetResource(static_cast<Resources::Id>(id))
        .image();
}

/// Refuses what the layout cannot place: nothing to show, a language twice (it would take two
/// places for one flag), a language without a flag.
void CheckLanguages(const std::vector<Locales::Language>& languages,
                    const std::unordered_map<Locales::Language, long>& flagIds) {
    // Either kind of empty input would leave Layout without a first language whose flag sizes the
    // grid.
    if (flagIds.empty() || languages.empty()) {
        throw std::invalid_argument(std::string(kConstructor) + " missing languages");
    }
    std::unordered_set<Locales::Language> seen;
    for (const Locales::Language language : languages) {
        if (!seen.insert(language).second) {
            throw std::invalid_argument(std::string(kConstructor) + " duplicate language (" +
                                        Value(language) + ")");
        }
        // flagIds may hold languages that are not listed; only the listed ones must have a flag.
        if (!flagIds.contains(language)) {
            throw std::invalid_argument(std::string(kConstructor) + " missing flag for language (" +
                                        Value(language) + ")");
        }
    }
}

}  // namespace

SelectLanguage::SelectLanguage(const std::vector<Locales::Language>& languages,
                               const std::unordered_map<Locales::Language, long>& flagIds)
    : flagIds(flagIds), languages(languages) {
    // The members are copied before this check, but a throw here still ends construction, so no
    // partly built screen is returned.
    CheckLanguages(languages, flagIds);
    // Both vectors get one slot per language even when fewer are placed; slots at placed and
    // beyond stay default and are never read by Draw or HandleEvent.
    flagRectangles.resize(languages.size());
    flagPositions.resize(languages.size());
    Layout();
}

void SelectLanguage::Layout() {
    const auto& settings = Settings::SettingsManager::Instance();
    const int screenWidth = settings.logicalWidth;
    const int screenHeight = settings.logicalHeight;
    // All flags are drawn at one size; the first language's flag gives it.
    const Resources::Image& sample = FlagImage(flagIds.at(languages.front()));
    cellWidth = sample.GetWidth();
    cellHeight = sample.GetHeight();
    // A zero size would divide by zero in screenHeight / cellHeight below.
    if (cellWidth < 1 || cellHeight < 1) {
        throw std::invalid_argument(std::string(kConstructor) + " empty flag (" +
                                    SizeText(cellWidth, cellHeight) + ")");
    }
    // Refusing a flag larger than the screen guarantees at least one row and one column, so placed
    // is at least 1 and MoveSelection's placed - 1 is never negative.
    if (cellWidth > screenWidth || cellHeight > screenHeight) {
        throw std::invalid_argument(std::string(kConstructor) + " flag (" +
                                    SizeText(cellWidth, cellHeight) + ") larger than the screen (" +
                                    SizeText(screenWidth, screenHeight) + ")");
    }

    const int count = static_cast<int>(languages.size());
    const int rowsThatFit = screenHeight / cellHeight;
    columns = std::min(screenWidth / cellWidth, count);
    // Example on a 320x200 screen with 60x40 flags and 7 languages: rowsThatFit is 5, columns is
    // min(5, 7) = 5, then min(5, 4) = 4; gap is (320 - 240) / 5 = 16 and capacity is 20, so all 7
    // are placed.
    if (rowsThatFit > 1 && count > 3) {
        // With room for several rows, no row holds more than half the languages.
        columns = std::min(columns, (count + 1) / 2);
    }
    // The leftover width is split into columns + 1 equal gaps, one before each column and one
    // after the last; the remainder of the division is left at the right edge.
    const int gap = (screenWidth - cellWidth * columns) / (columns + 1);
    const int capacity = rowsThatFit * columns;
    placed = count;
    // Languages past capacity keep their slots but are neither drawn nor selectable.
    if (capacity < count) {
        std::cerr << "Warning: SelectLanguage screen can display only " << capacity
                  << " languages out of " << count << " available." << std::endl;
        placed = capacity;
    }
    // Rows are counted from the placed flags, rounding up, and share the screen height equally: in
    // the example (7 + 3) / 4 = 2 rows give a pitch of 100.
    const int rows = (placed + columns - 1) / columns;
    const int pitch = screenHeight / rows;
    for (int i = 0; i < placed; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        // x is the middle of the flag's column slot; y is the middle of its row, shifted down by
        // half the frame. In the example, index 5 lands at x = 76 + 16 + 30 = 122 and y = 200 - 50
        // + 1 = 151.
        flagPositions[i] = Position(column * (cellWidth + gap) + gap + cellWidth / 2,
                                    (row + 1) * pitch - pitch / 2 + frameWidth / 2);
        // This rectangle is what HandleEvent hit-tests and what Draw frames.
        flagRectangles[i] = FlagImage(flagIds.at(languages[i])).RectAt(flagPositions[i]);
    }
}

void SelectLanguage::Draw(unsigned int highlighted) {
    // Each frame is redrawn in full after a clear, so the frame around a previously selected flag
    // disappears.
    renderer->Clear();
    for (int i = 0; i < placed; ++i) {
        const bool isSelected = static_cast<unsigned int>(i) == highlighted;
        const Resources::Image& flag = FlagImage(flagIds.at(languages[i]));
        {
            // The braces end the alpha scope, so the modulation is set only around this flag's
            // draw and not around the gold frame.
            SDL2::TextureAlphaModScope alpha(flag.GetTexture(),
                                             isSelected ? kSelectedAlpha : kOtherAlpha);
            flag.Draw(*renderer, flagPositions[i], Flip{}, std::nullopt, std::nullopt);
        }
        if (isSelected) {
            const Rectangle& rect = flagRectangles[i];
            SDL2::DrawColorScope gold(*renderer, ColorRGBA(Colors::Gold, 255));
            // The frame is sized from cellWidth and cellHeight, not from the rectangle, and grows
            // by frameWidth on each side; it fits only flags the size of the first one.
            renderer->DrawFrame(
                Rectangle(Position(rect.x - frameWidth, rect.y - frameWidth),
                          Size(cellWidth + 2 * frameWidth, cellHeight + 2 * frameWidth)),
                frameWidth);
        }
    }
    renderer->Present();
}

void SelectLanguage::HandleEvent(const SDL_Event& event, bool first) {
    // The base handling runs for every event; only mouse motion and button presses go on to the
    // hit test.
    ScreenBase::HandleEvent(event, first);
    const bool motion = event.type == SDL_MOUSEMOTION;
    if (!motion && event.type != SDL_MOUSEBUTTONDOWN) {
        return;
    }
    const Position point = motion ? Position(event.motion.x, event.motion.y)
                                  : Position(event.button.x, event.button.y);
    // The first flag containing the point wins; a point over no flag changes nothing.
    for (int i = 0; i < placed; ++i) {
        if (!GeometryUtils::IsInside(point, flagRectangles[i])) {
            continue;
        }
        // A press chooses what is selected; the motion onto the flag has normally selected it.
        if (motion) {
            selected = static_cast<unsigned int>(i);
            redraw = true;
        } else {
            chosen = true;
        }
        return;
    }
}

void SelectLanguage::MoveSelection(int delta) {
    // Computed in 64 bits, so a negative target (selected 0 with delta -1 or -columns) clamps to 0
    // instead of wrapping as an unsigned value.
    const std::int64_t target = static_cast<std::int64_t>(selected) + delta;
    // Up and Down move by a whole row. With 4 columns and 7 placed, Up from 2 gives -2, clamped to
    // 0, and Down from 5 gives 9, clamped to 6.
    selected = static_cast<unsigned int>(std::clamp<std::int64_t>(target, 0, placed - 1));
    redraw = true;
}

std::optional<Locales::Language> SelectLanguage::Run() {
    NotifyRunStart();
    // The first frame is drawn before any input is read.
    Draw(selected);
    ProcessEvents();
    // Each direction keeps its own latch, so a held key moves the selection once per press rather
    // than once per pass.
    struct Move {
        bool (Input::InputState::*held)() const;
        int delta;
        bool latch;
    };
    // Up and Down step by the column count fixed by Layout.
    std::array<Move, 4> moves = {Move{&Input::InputState::IsLeft, -1, false},
                                 Move{&Input::InputState::IsRight, 1, false},
                                 Move{&Input::InputState::IsUp, -columns, false},
                                 Move{&Input::InputState::IsDown, columns, false}};
    for (;;) {
        // chosen, set when a mouse button went down over a flag, is tested before Escape and
        // close, so such a press wins over leaving in the same pass.
        if (chosen) {
            return languages[selected];
        }
        if (inputState.quit || inputState.IsEscape()) {
            return std::nullopt;
        }
        // Confirm or any action button returns the highlighted language, whether it was reached by
        // keys or by mouse motion.
        if (inputState.IsConfirm() || inputState.IsAnyButton()) {
            return languages[selected];
        }
        for (Move& move : moves) {
            // Releasing clears the latch; pressing while unlatched steps once and latches.
            if (!(inputState.*move.held)()) {
                move.latch = false;
            } else if (!move.latch) {
                move.latch = true;
                MoveSelection(move.delta);
            }
        }
        // Only MoveSelection or mouse motion over a flag sets redraw, so an idle loop does not
        // repaint.
        if (redraw) {
            Draw(selected);
            redraw = false;
        }
        ProcessEvents();
    }
}

// Each language's integer value indexes kFlagNames, and the catalogue's CheckNameId turns that
// name into the id stored in the map.
SelectLanguage MakeSelectLanguage(const std::vector<Locales::Language>& languages) {
    auto& catalogue = Resources::ResourceManager::Instance();
    std::unordered_map<Locales::Language, long> flagIds;
    for (const Locales::Language language : languages) {
        const int value = static_cast<int>(language);
        // Values outside the ten names are refused before they index the array.
        if (value < 0 || value >= static_cast<int>(kFlagNames.size())) {
            throw std::invalid_argument("Unsupported language");
        }
        flagIds[language] = catalogue.CheckNameId(kFlagNames[value]);
    }
    // Built in place: the screen's input manager holds its address, so it is never copied.
    return SelectLanguage{languages, flagIds};
}

}  // namespace Movra::Screens
