/*
 * Tests for the game's text table and its registration into the locales manager. They check that
 * every key has a text in each of the nine languages and that the English wording is exact. They
 * check that lookups follow the current language and that translations keep the line breaks of
 * English. They also check the shape of particular texts, that only characters the fonts draw are
 * used, and that registering twice changes nothing. Small helpers decode one- and two-byte UTF-8
 * into code points, classify lowercase letters, and measure runs of line feeds.
 */
#include "game/screens/game_texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text/locales_manager.hpp"

namespace {

using Movra::Locales::Language;
using Movra::Locales::LocalesManager;

// The nine languages of the game, in the order their texts are written.
constexpr std::array<Language, 9> kGameLanguages = {
    Language::English, Language::Polish, Language::Czech,  Language::Hungarian, Language::Italian,
    Language::German,  Language::Slovak, Language::French, Language::Spanish,
};

struct ExpectedKey {
    const char* key;
    /// The English text, where it is fixed word for word; null where only its shape is.
    const char* english;
};

// The order and count here must match GameTexts() exactly, because the first test compares the two
// entry by entry.
const ExpectedKey kKeys[] = {
    {"GAME_SUB_TITLE", "Agent Q-81"},
    {"DISCLAIMER_TITLE", "---- DISCLAIMER ----"},
    {"DISCLAIMER",
     "This game is a fan-made project created purely for entertainment.\n\nThe game includes "
     "historical symbols and themes related to World War II for the sake of authenticity and "
     "storytelling. These symbols are not included to promote or glorify any ideology but rather "
     "to reflect the historical setting.\n\nWe unequivocally condemn all forms of extremism, "
     "hate, and discrimination. This game is intended for historical and educational awareness, "
     "as well as entertainment, and does not endorse any political views."},
    {"DISCLAIMER_CONFIRM", "By playing this game, you accept this disclaimer!"},
    {"INTRODUCTION_LONDON",
     "In the summer of 1944, London becomes the target of relentless attacks by a new, deadly "
     "weapon developed by fascist Germany - the V1 flying bombs. These unmanned missiles bring "
     "destruction and terror to the civilian population. To stop further air raids and find a "
     "way to counter them, Allied intelligence must obtain the plans for this secret weapon."},
    {"INTRODUCTION_PLANS",
     "Intelligence reports that the V1 plans are hidden in the heavily guarded \"Wolf's Lair\" "
     "(Wolfsschanze) bunker. Securing them will allow the Allies to develop an effective defense "
     "against further attacks."},
    {"INTRODUCTION_OBJECTIVES",
     "As a secret Polish agent deep behind enemy lines, your mission is to infiltrate the bunker, "
     "locate the V1 plans, and escape undetected. The enemy will try to stop you.\n\nGood luck, "
     "Agent Q-81!"},
    {"ABOUT_INFO", nullptr},
    {"ABOUT_ORIGINAL_GAME_HEADER", "The original Tiber Varnek game"},
    {"ABOUT_ORIGINAL_GAME_INFO", nullptr},
    {"ABOUT_COPYRIGHTS_HEADER", "Copyrights"},
    {"FINAL_COPYRIGHTS_INFO", nullptr},
    {"CONTROLS_HEADER", "Keyboard Controls"},
    {"CONTROLS_MOVE", "cursor keys - move, jump"},
    {"CONTROLS_INTERACT", "ctrl - collect items, interact"},
    {"CONTROLS_PLAN", "shift - dossier preview with plan"},
    {"CONTROLS_PAUSE", "esc / p - pause game"},
    {"CONTROLS_FULLSCREEN", "f11 - toggle fullscreen/window"},
    {"CONTROLS_PADJOY_HEADER", "Gamepad / Joystick Controls"},
    {"CONTROLS_PADJOY_MOVE", "stick / d-pad - move, jump"},
    {"CONTROLS_PADJOY_INTERACT", "A/B, 1/2 - collect items, interact"},
    {"CONTROLS_PADJOY_PLAN", "X/Y, 3/4 - dossier preview with plan"},
    {"GAME_OVER_VARNEK", "The game is over, VARNEK!"},
    // The one grammar mend: "documents were" and "With them".
    {"GAME_FINISHED_SCROLL",
     "Mission accomplished. Tiber Varnek successfully infiltrated a heavily guarded bunker of "
     "fascist Germany. After many dangers, he recovered all fragments of the deadly V1 weapon "
     "plans. The classified documents were safely delivered to Allied Command. With them, the "
     "path to an effective defense against future attacks is now open. The heroism of Agent Q-81 "
     "will remain classified. But history will remember those who acted from the shadows to "
     "change the course of war... "},
    {"NO_COLLECTED_PARTS", "V1 dossier: empty."},
    {"presents", "presents"},
    {"testing", "testing"},
    {"gfx", "gfx"},
    {"design", "design"},
    {"code", "code"},
    {"NewGame", "NEW GAME"},
    {"About", "About"},
    {"Controls", "Controls"},
    {"Quit", "Quit"},
};

/// The code points of a text, or nothing when it is not UTF-8 of one- and two-byte characters.
std::optional<std::vector<unsigned>> CodePoints(std::string_view text) {
    // Decodes only one- and two-byte UTF-8; any longer sequence makes the whole text fail rather
    // than be skipped.
    std::vector<unsigned> points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            points.push_back(lead);
            continue;
        }
        // The lead byte must have the form 110xxxxx and a following byte must exist. Stray
        // continuation bytes and three- or four-byte leads end the decode here.
        if ((lead & 0xE0) != 0xC0 || i + 1 >= text.size()) {
            return std::nullopt;
        }
        const auto next = static_cast<unsigned char>(text[++i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // For example, "ó" is 0xC3 0xB3: 0x03 shifted left by 6 gives 0xC0, OR 0x33 gives U+00F3.
        points.push_back(((lead & 0x1Fu) << 6) | (next & 0x3Fu));
    }
    return points;
}

/// Lowercase letters of ASCII, Latin-1 and Latin Extended-A, the ranges the fonts draw.
bool IsLowercase(unsigned c) {
    if (c >= 'a' && c <= 'z') {
        return true;
    }
    // Latin-1 lowercase runs from 0xDF to 0xFF, except 0xF7, the division sign.
    if (c >= 0xDF && c <= 0xFF) {
        return c != 0xF7;
    }
    // In these ranges each capital sits on an even code and its lowercase on the next odd one.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return c % 2 == 1;
    }
    // Here the pairs are shifted by one, so lowercase is even: ł is U+0142 and ż is U+017C.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return c % 2 == 0;
    }
    // Lowercase letters with no capital beside them in the table.
    return c == 0x138 || c == 0x149 || c == 0x17F;
}

bool HasLowercase(std::string_view text) {
    const auto points = CodePoints(text);
    // Text that does not decode counts as having lowercase, so the capitals-only checks fail on it
    // rather than pass.
    if (!points) {
        return true;
    }
    for (unsigned c : *points) {
        if (IsLowercase(c)) {
            return true;
        }
    }
    return false;
}

/// The lengths of the runs of line feeds, in order.
std::vector<int> LineFeedRuns(std::string_view text) {
    std::vector<int> runs;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '\n') {
            ++i;
            continue;
        }
        int run = 0;
        for (; i < text.size() && text[i] == '\n'; ++i) {
            ++run;
        }
        runs.push_back(run);
    }
    return runs;
}

// at() throws std::out_of_range for a missing language or key, so an absent text fails the test
// instead of reading as empty.
const std::string& Text(const std::string& key, Language language) {
    return LocalesManager::Instance().texts.at(language).at(key);
}

class GameTextsTest : public ::testing::Test {
  protected:
    // Registers once for the whole suite; the last test shows that registering again is harmless.
    static void SetUpTestSuite() { RegisterGameTexts(); }
};

TEST_F(GameTextsTest, EveryKeyHasItsNineTextsAndEnglishAsGiven) {
    const std::vector<GameText>& table = GameTexts();
    ASSERT_EQ(table.size(), std::size(kKeys));
    const auto& texts = LocalesManager::Instance().texts;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ExpectedKey& expected = kKeys[i];
        SCOPED_TRACE(expected.key);
        EXPECT_EQ(table[i].key, expected.key);
        EXPECT_EQ(table[i].texts.size(), kGameLanguages.size());
        for (Language language : kGameLanguages) {
            SCOPED_TRACE(Movra::Locales::enumToString(language));
            ASSERT_TRUE(texts.at(language).contains(expected.key));
            EXPECT_FALSE(Text(expected.key, language).empty());
        }
        // A Ukrainian table may exist in the manager, but it must hold none of the game's keys.
        EXPECT_FALSE(texts.contains(Language::Ukrainian) &&
                     texts.at(Language::Ukrainian).contains(expected.key));
        // A null English entry means only the presence of a non-empty text is checked.
        if (expected.english != nullptr) {
            EXPECT_EQ(Text(expected.key, Language::English), expected.english);
        }
    }
}

TEST_F(GameTextsTest, TheTableAnswersInTheCurrentLanguage) {
    auto& table = LocalesManager::Instance();
    const Language before = table.current;
    for (Language language : kGameLanguages) {
        table.current = language;
        for (const GameText& text : GameTexts()) {
            EXPECT_EQ(table.GetText(text.key), text.texts.at(language)) << text.key;
        }
    }
    // Restores the language so later tests in the process start from the one they found.
    table.current = before;
}

TEST_F(GameTextsTest, TranslationsKeepTheLineStructureOfEnglish) {
    // Six languages set the opening sentence of the earlier game's story apart.
    const std::array<Language, 6> blankAfterFirstLine = {
        Language::Polish, Language::Czech,  Language::Hungarian,
        Language::Slovak, Language::French, Language::Spanish,
    };
    for (const GameText& text : GameTexts()) {
        const auto english = LineFeedRuns(text.texts.at(Language::English));
        for (Language language : kGameLanguages) {
            SCOPED_TRACE(text.key + " " + Movra::Locales::enumToString(language));
            auto expected = english;
            if (text.key == "ABOUT_ORIGINAL_GAME_INFO" &&
                std::find(blankAfterFirstLine.begin(), blankAfterFirstLine.end(), language) !=
                    blankAfterFirstLine.end()) {
                // Those six languages add one line feed to the first run of English. For example,
                // English runs {1, 2} would be expected as {2, 2}.
                ASSERT_FALSE(expected.empty());
                expected.front() += 1;
            }
            EXPECT_EQ(LineFeedRuns(text.texts.at(language)), expected);
        }
    }
}

TEST_F(GameTextsTest, TextsKeepTheirShapeInEveryLanguage) {
    for (Language language : kGameLanguages) {
        SCOPED_TRACE(Movra::Locales::enumToString(language));

        const std::string& scroll = Text("GAME_FINISHED_SCROLL", language);
        EXPECT_EQ(scroll.find('\n'), std::string::npos);
        // Three dots and exactly one space: a word, not a space, stands before the dots.
        ASSERT_GE(scroll.size(), 5u);
        EXPECT_EQ(scroll.substr(scroll.size() - 4), "... ");
        EXPECT_NE(scroll[scroll.size() - 5], ' ');

        const std::string& title = Text("DISCLAIMER_TITLE", language);
        // More than ten bytes, so the word between "---- " and " ----" is not empty.
        ASSERT_GT(title.size(), 10u);
        EXPECT_EQ(title.substr(0, 5), "---- ");
        EXPECT_EQ(title.substr(title.size() - 5), " ----");
        const std::string word = title.substr(5, title.size() - 10);
        // The middle must be one word, with no spaces or hyphens, written in capitals only.
        EXPECT_EQ(word.find_first_of(" -"), std::string::npos) << title;
        EXPECT_FALSE(HasLowercase(word)) << title;

        // Only Italian and Spanish spell the subtitle "Agente"; all the others keep "Agent".
        const bool agente = language == Language::Italian || language == Language::Spanish;
        EXPECT_EQ(Text("GAME_SUB_TITLE", language), agente ? "Agente Q-81" : "Agent Q-81");

        // English menu items are exempt; its "About" and "Quit" are mixed case, but every
        // translation must be capitals only.
        if (language != Language::English) {
            for (const char* item : {"NewGame", "About", "Controls", "Quit"}) {
                EXPECT_FALSE(HasLowercase(Text(item, language))) << Text(item, language);
            }
        }
    }
}

// The game-over line calls the hero by his surname in capitals and ends on an exclamation, in
// every language; a rewording that ends it on a full stop or a small-letter name breaks it.
TEST_F(GameTextsTest, GameOverLineEndsWithTheSurnameInCapitalsAndAnExclamationMark) {
    for (Language language : kGameLanguages) {
        const std::string& gameOver = Text("GAME_OVER_VARNEK", language);
        SCOPED_TRACE(Movra::Locales::enumToString(language) + ": " + gameOver);
        ASSERT_GE(gameOver.size(), 2u);
        EXPECT_EQ(gameOver.back(), '!');
        // With no space at all, rfind yields npos, and npos + 1 wraps to 0, so the whole line is
        // taken as the last word.
        const std::string lastWord = gameOver.substr(gameOver.rfind(' ') + 1);
        const std::string surname = lastWord.substr(0, lastWord.size() - 1);
        // The surname may take its language's ending (VARNEKU), still in capitals.
        EXPECT_EQ(surname.rfind("VARNEK", 0), 0u);
        EXPECT_FALSE(HasLowercase(surname));
        // Only the final "!" may follow the name; no other punctuation may remain inside it.
        EXPECT_EQ(surname.find_first_of(".!?,"), std::string::npos);
    }
}

TEST_F(GameTextsTest, OnlyCharactersTheFontsDraw) {
    for (const GameText& text : GameTexts()) {
        for (const auto& [language, value] : text.texts) {
            SCOPED_TRACE(text.key + " " + Movra::Locales::enumToString(language));
            const auto points = CodePoints(value);
            ASSERT_TRUE(points.has_value()) << "not UTF-8 of one- and two-byte characters";
            for (unsigned c : *points) {
                // Printable ASCII plus U+00C0 to U+017F. This leaves out the rest of Latin-1,
                // including "¡" and "¿", which the Spanish test depends on.
                const bool drawn = (c >= 32 && c <= 126) || (c >= 0xC0 && c <= 0x17F);
                EXPECT_TRUE(drawn || c == '\n') << "U+" << std::hex << c;
            }
            // A line break never leaves a space behind it or before it.
            EXPECT_EQ(value.find(" \n"), std::string::npos);
            EXPECT_EQ(value.find("\n "), std::string::npos);
        }
    }
}

// Spanish opens an exclamation with "¡" and a question with "¿", and the fonts draw neither:
// a Spanish text says what it says without them rather than half-punctuated. The game-over line
// is the one exception: it ends on its exclamation in every language, so it goes without "¡".
TEST_F(GameTextsTest, SpanishTextsNeedNoOpeningMarkTheFontsCannotDraw) {
    for (const GameText& text : GameTexts()) {
        for (const auto& [language, value] : text.texts) {
            // Every other language is skipped, as is the Spanish game-over line, which must end on
            // "!" like all the others.
            if (language != Language::Spanish || text.key == "GAME_OVER_VARNEK") {
                continue;
            }
            SCOPED_TRACE(text.key);
            EXPECT_EQ(value.find_first_of("!?"), std::string::npos) << value;
        }
    }
}

TEST_F(GameTextsTest, RegisteringAgainChangesNothing) {
    // A full copy of every language's map, so any duplicate, added or changed text shows in the
    // comparison.
    const auto before = LocalesManager::Instance().texts;
    RegisterGameTexts();
    EXPECT_EQ(LocalesManager::Instance().texts, before);
}

}  // namespace
