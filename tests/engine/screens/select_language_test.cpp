/*
 * Tests SelectLanguage, which lays the flags of the offered languages out in a grid on the 320 by
 * 200 screen. The selection moves by key or mouse, and Run returns the chosen language, or nothing
 * when the screen is left. LoadFlags loads one "<lowercased name>.lang" image per offered language
 * for MakeSelectLanguage to find. RunWith and FeedBatches give the screen one batch of events per
 * pass, optionally calling back each pass. ranOut tells whether the screen kept going after the
 * fed batches were used up. The last tests check the warning and refusals for layouts that cannot
 * work.
 */
#include "engine/screens/select_language.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/text/language.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "support/screen_fixture.hpp"
#include "support/sdl_events.hpp"
#include "support/stream_capture.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Position;
using Movra::Rectangle;
using Movra::Locales::Language;
using Movra::Screens::MakeSelectLanguage;
using Movra::Screens::SelectLanguage;
using TestSupport::KeyEvent;
using TestSupport::MouseEvent;
using TestSupport::PlainEvent;

/// The nine languages the game offers, in its order.
const std::vector<Language> kOffered = {Language::English, Language::Polish,    Language::German,
                                        Language::French,  Language::Spanish,   Language::Italian,
                                        Language::Czech,   Language::Hungarian, Language::Slovak};

// Start of every invalid_argument message from the constructor; each refusal case appends its own
// tail.
constexpr const char* kConstructor =
    "Movra::Screens::SelectLanguage::SelectLanguage(const std::vector<Movra::Locales::Language>&, "
    "const std::unordered_map<Movra::Locales::Language, long int>&)";

/// The opaque colour of the flag at index i of the offered languages.
std::uint32_t FlagColour(std::size_t i) {
    // Shift binds tighter than |, so only the green byte varies: 0x10 times (i + 1), with red 0xC8
    // and blue 0x32 fixed. Flag 0 is 0xC81032 and flag 1 is 0xC82032.
    return 0xC80032u | static_cast<std::uint32_t>(0x10 * (i + 1)) << 8;
}

class SelectLanguageTest : public TestSupport::ScreenTest {
  protected:
    /// Loads a flag of the given size for each offered language, "<name>.lang", anchored at its
    /// centre and coloured by FlagColour.
    void LoadFlags(int width, int height) {
        for (std::size_t i = 0; i < kOffered.size(); ++i) {
            // The enum name is lowercased to form the resource name that MakeSelectLanguage looks
            // up.
            std::string name = Movra::Locales::enumToString(kOffered[i]);
            for (char& c : name) {
                c = static_cast<char>(std::tolower(c));
            }
            // The high byte 0xFF makes the flag opaque, so its drawn pixel equals FlagColour.
            LoadImage(name + ".lang", width, height, 0xFF000000u | FlagColour(i));
        }
    }

    /// Runs the screen with one batch per pass; the optional is what Run returned.
    std::optional<Language> RunWith(SelectLanguage& screen,
                                    std::vector<std::vector<SDL_Event>> batches) {
        // Drops anything still queued, so one case's events cannot reach the next run.
        ClearQueue();
        FeedBatches(std::move(batches));
        return screen.Run();
    }
};

// Nine flags of 48 by 32 fill five columns and two rows, at y 51 and 151, x steps of 61. Three
// stay in one row at y 101. Four make two columns of two. The first rectangle is the flag centred
// on its position, from (x - 24, y - 16).
TEST_F(SelectLanguageTest, GridFollowsTheScreenAndFlagSizes) {
    LoadFlags(48, 32);
    struct Case {
        std::size_t languages;
        int columns;
        std::vector<Position> positions;
    };
    const Case cases[] = {
        // Nine: two rows of pitch 100, at most half the languages in a row.
        {9,
         5,
         {{37, 51},
          {98, 51},
          {159, 51},
          {220, 51},
          {281, 51},
          {37, 151},
          {98, 151},
          {159, 151},
          {220, 151}}},
        // Three languages stay in one row: halving needs more than three.
        {3, 3, {{68, 101}, {160, 101}, {252, 101}}},
        {4, 2, {{98, 51}, {220, 51}, {98, 151}, {220, 151}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages);
        // The first c.languages entries of the offered list.
        const std::vector<Language> list(kOffered.begin(), kOffered.begin() + c.languages);
        const SelectLanguage screen = MakeSelectLanguage(list);
        EXPECT_EQ(screen.columns, c.columns);
        EXPECT_EQ(screen.placed, static_cast<int>(c.languages));
        EXPECT_EQ(screen.flagPositions, c.positions);
        EXPECT_EQ(
            screen.flagRectangles.front(),
            Rectangle(Position(c.positions[0].x - 24, c.positions[0].y - 16), Movra::Size(48, 32)));
        EXPECT_EQ(screen.selected, 0u);
        EXPECT_FALSE(screen.chosen);
    }
}

TEST_F(SelectLanguageTest, MovesAreClampedByIndexAndActOncePerPress) {
    LoadFlags(48, 32);
    struct Case {
        unsigned int from;
        SDL_Keycode key;
        unsigned int to;
    };
    // Moves work by index in the five-column grid. Down adds 5 and stops at 8 (4 goes to 8), Up
    // subtracts 5 and stops at 0 (1 goes to 0), and Left from 5 goes to 4, across the row break.
    // Home and PageUp move as the last two cases expect.
    const Case cases[] = {{4, SDLK_DOWN, 8}, {2, SDLK_DOWN, 7},  {8, SDLK_DOWN, 8},
                          {1, SDLK_UP, 0},   {6, SDLK_UP, 1},    {5, SDLK_LEFT, 4},
                          {0, SDLK_LEFT, 0}, {8, SDLK_RIGHT, 8}, {3, SDLK_RIGHT, 4},
                          {0, SDLK_HOME, 0}, {7, SDLK_PAGEUP, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + SDL_GetKeyName(c.key));
        SelectLanguage screen = MakeSelectLanguage(kOffered);
        screen.selected = c.from;
        // One batch only, so the screen never chooses; it is left once the batches are used up and
        // returns nothing.
        EXPECT_EQ(RunWith(screen, {{KeyEvent(SDL_KEYDOWN, c.key)}}), std::nullopt);
        EXPECT_EQ(screen.selected, c.to);
    }

    // Held through repeats Right moves once; a new press moves again.
    SelectLanguage screen = MakeSelectLanguage(kOffered);
    // Only the two fresh presses move the selection, so it ends at 2; the repeats in between are
    // ignored.
    RunWith(screen, {{KeyEvent(SDL_KEYDOWN, SDLK_RIGHT)},
                     {KeyEvent(SDL_KEYDOWN, SDLK_RIGHT, true)},
                     {KeyEvent(SDL_KEYDOWN, SDLK_RIGHT, true)},
                     {KeyEvent(SDL_KEYUP, SDLK_RIGHT)},
                     {KeyEvent(SDL_KEYDOWN, SDLK_RIGHT)}});
    EXPECT_EQ(screen.selected, 2u);
}

TEST_F(SelectLanguageTest, LeavingGivesNothingAndConfirmingGivesTheSelectedLanguage) {
    LoadFlags(48, 32);
    struct Case {
        std::string name;
        std::vector<SDL_Event> batch;
        std::optional<Language> result;
        bool ranOut;
    };
    // With German selected (index 2), Escape and a close give nothing, while Return, Ctrl, Shift
    // and a joystick button give German. Alt with Return toggles full screen instead, so the
    // screen outlives its batch. The click at (37, 51) lies over English, yet German is returned.
    const Case cases[] = {
        {"escape", {KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)}, std::nullopt, false},
        {"close", {PlainEvent(SDL_QUIT)}, std::nullopt, false},
        {"return", {KeyEvent(SDL_KEYDOWN, SDLK_RETURN)}, Language::German, false},
        {"left ctrl", {KeyEvent(SDL_KEYDOWN, SDLK_LCTRL)}, Language::German, false},
        {"right shift", {KeyEvent(SDL_KEYDOWN, SDLK_RSHIFT)}, Language::German, false},
        {"joystick", {TestSupport::ButtonEvent(SDL_JOYBUTTONDOWN, 3)}, Language::German, false},
        // Alt with Return switches full screen instead.
        {"alt return",
         {KeyEvent(SDL_KEYDOWN, SDLK_RALT), KeyEvent(SDL_KEYDOWN, SDLK_RETURN)},
         std::nullopt,
         true},
        // A click in the same batch as a close still chooses.
        {"click and close",
         {MouseEvent(SDL_MOUSEBUTTONDOWN, 37, 51), PlainEvent(SDL_QUIT)},
         Language::German,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectLanguage screen = MakeSelectLanguage(kOffered);
        screen.selected = 2;
        EXPECT_EQ(RunWith(screen, {c.batch}), c.result);
        EXPECT_EQ(ranOut, c.ranOut);
    }
}

// Flag 1 covers x 74 to 121 and y 35 to 66. So (122, 51) selects nothing new, while (121, 66)
// selects flag 1. The press at (5, 5) hits no flag. The press over flag 2 chooses the selection,
// Polish. The callback sees each pass before its batch is handled, giving {0, 2, 2, 1, 1}.
TEST_F(SelectLanguageTest, MouseMotionSelectsAndAPressOverAFlagChooses) {
    LoadFlags(48, 32);
    SelectLanguage screen = MakeSelectLanguage(kOffered);
    std::vector<unsigned int> selection;
    // Right and bottom edges lie outside a flag: (122, 51) is in the gap after the second.
    FeedBatches({{MouseEvent(SDL_MOUSEMOTION, 159, 51)},
                 {MouseEvent(SDL_MOUSEMOTION, 122, 51)},
                 {MouseEvent(SDL_MOUSEMOTION, 121, 66)},
                 {MouseEvent(SDL_MOUSEBUTTONDOWN, 5, 5)},
                 {MouseEvent(SDL_MOUSEBUTTONDOWN, 159, 51)}},
                [&](std::size_t) { selection.push_back(screen.selected); });
    // The press over the third flag chooses what the motion selected last: the second.
    EXPECT_EQ(screen.Run(), Language::Polish);
    EXPECT_EQ(selection, (std::vector<unsigned int>{0, 2, 2, 1, 1}));
    EXPECT_FALSE(ranOut);
}

// Flag 1 is selected, and the callback samples the drawn frame on the first pass. Its rectangle is
// x 74 to 121 and y 35 to 66. The gold frame covers the three pixels outside it: (71, 32) to (124,
// 69). (70, 31) and (125, 70), four pixels out, stay black.
TEST_F(SelectLanguageTest, SelectedFlagIsOpaqueInAGoldFrameAndTheOthersDimmed) {
    LoadFlags(48, 32);
    SelectLanguage screen = MakeSelectLanguage(kOffered);
    screen.selected = 1;
    std::vector<std::uint32_t> frame;
    FeedBatches({{PlainEvent(SDL_QUIT)}}, [&](std::size_t) {
        frame = {Rgb(98, 51), Rgb(37, 51),  Rgb(71, 32),  Rgb(73, 34),
                 Rgb(74, 35), Rgb(124, 69), Rgb(125, 70), Rgb(70, 31)};
    });
    screen.Run();
    ASSERT_EQ(frame.size(), 8u);
    EXPECT_EQ(frame[0], FlagColour(1));
    // 100 of 255 over black, channel by channel (SDL may round either way).
    for (int shift : {16, 8, 0}) {
        const int dimmed = static_cast<int>((frame[1] >> shift) & 0xFF);
        const int full = static_cast<int>((FlagColour(0) >> shift) & 0xFF);
        EXPECT_NEAR(dimmed, full * 100 / 255, 1) << shift;
    }
    const std::uint32_t gold = 0xFFD700;
    EXPECT_EQ(frame[2], gold);
    EXPECT_EQ(frame[3], gold);
    EXPECT_EQ(frame[4], FlagColour(1));
    EXPECT_EQ(frame[5], gold);
    EXPECT_EQ(frame[6], 0u);
    EXPECT_EQ(frame[7], 0u);
    // Each flag's texture has its own alpha back after the frame.
    for (const auto& [language, id] : screen.flagIds) {
        Uint8 alpha = 0;
        SDL_GetTextureAlphaMod(
            catalogue().GetResource(static_cast<int>(id)).image().GetTexture().texture, &alpha);
        EXPECT_EQ(alpha, 255) << language;
    }
}

// Flags 150 tall leave room for one row of six 48-wide flags, at x 28 to 288 in steps of 52, and a
// warning is printed. End then Right stop at index 5, the last placed flag. An unplaced flag would
// stand at (1, 1), which stays black, and the mouse there selects nothing.
TEST_F(SelectLanguageTest, ATooSmallScreenPlacesDrawsAndSelectsOnlyTheFlagsThatFit) {
    LoadFlags(48, 150);
    TestSupport::StreamCapture err(std::cerr);
    SelectLanguage screen = MakeSelectLanguage(kOffered);
    EXPECT_EQ(err.Text(),
              "Warning: SelectLanguage screen can display only 6 languages out of 9 available.\n");
    EXPECT_EQ(screen.columns, 6);
    EXPECT_EQ(screen.placed, 6);
    EXPECT_EQ(screen.flagPositions[5], Position(288, 101));

    std::vector<std::uint32_t> drawn;
    FeedBatches({{KeyEvent(SDL_KEYDOWN, SDLK_END)},
                 {KeyEvent(SDL_KEYUP, SDLK_END), KeyEvent(SDL_KEYDOWN, SDLK_RIGHT)},
                 {MouseEvent(SDL_MOUSEMOTION, 1, 1)},
                 {MouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1)}},
                [&](std::size_t pass) {
                    if (pass == 0) {
                        for (int x : {28, 80, 132, 184, 236, 288}) {
                            drawn.push_back(Rgb(x, 101));
                        }
                        // An unplaced flag would stand at the corner.
                        drawn.push_back(Rgb(1, 1));
                    }
                });
    // Set before Run, after the batches are queued, so the keys start from index 3.
    screen.selected = 3;
    EXPECT_EQ(screen.Run(), std::nullopt);
    EXPECT_EQ(screen.selected, 5u);
    ASSERT_EQ(drawn.size(), 7u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NE(drawn[i], 0u) << i;
    }
    EXPECT_EQ(drawn[6], 0u);
    EXPECT_TRUE(ranOut);
}

TEST_F(SelectLanguageTest, WhatCannotBeLaidOutIsRefused) {
    LoadFlags(48, 32);
    LoadImage("wide.flag", 321, 20, 0xFFFFFFFF);
    LoadImage("tall.flag", 20, 201, 0xFFFFFFFF);
    // Ids of loaded images, used to build flag maps for the constructor directly, without
    // MakeSelectLanguage.
    const long english = catalogue().CheckNameId("english.lang");
    const long wide = catalogue().CheckNameId("wide.flag");
    const long tall = catalogue().CheckNameId("tall.flag");
    using Map = std::unordered_map<Language, long>;
    struct Case {
        std::vector<Language> languages;
        Map flags;
        std::string tail;
    };
    // Refused: no languages, even when flags are given; a language listed twice; a language with
    // no flag; and a flag one pixel too wide or too tall for 320 by 200. Any image id can serve as
    // a flag, so German may map to English's flag.
    const Case cases[] = {
        {{}, {}, " missing languages"},
        {{}, {{Language::English, english}}, " missing languages"},
        {{Language::English, Language::German, Language::English},
         {{Language::English, english}, {Language::German, english}},
         " duplicate language (0)"},
        {{Language::English, Language::Czech},
         {{Language::English, english}},
         " missing flag for language (7)"},
        {{Language::English},
         {{Language::English, wide}},
         " flag (321x20) larger than the screen (320x200)"},
        {{Language::English},
         {{Language::English, tall}},
         " flag (20x201) larger than the screen (320x200)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                      [&] { SelectLanguage screen(c.languages, c.flags); }),
                  kConstructor + c.tail);
    }
    // The factory rejects a Language cast from 10 before any lookup. Ukrainian passes it but has
    // no ukrainian.lang loaded, so the catalogue lookup throws.
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>([] {
                  MakeSelectLanguage({Language::English, static_cast<Language>(10)});
              }),
              "Unsupported language");
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                  [] { MakeSelectLanguage({Language::Ukrainian}); }),
              "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const "
              "string&) const undefined name.id=ukrainian.lang");
}

}  // namespace
