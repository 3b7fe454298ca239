/*
 * Tests LocalesManagerCore, a table of display texts keyed by language and then by id. A new table
 * is set to English and lists only English in its languages, yet it already holds the engine's
 * fourteen texts in all ten languages, plus each language's native name. GetText looks an id up in
 * the current language only. AddText adds or replaces entries one language at a time and creates a
 * language's table when needed. Failures use distinct exception types, and Instance returns one
 * shared manager.
 */
#include "engine/core/text/locales_manager.hpp"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {

using Movra::Locales::Language;
using Movra::Locales::LocalesManagerCore;

// The order follows the enum values 0 to 9, so an index into this array also picks the column of
// each expected text.
constexpr std::array<Language, 10> kLanguageOrder = {
    Language::English,   Language::Polish,  Language::Ukrainian, Language::German,
    Language::French,    Language::Spanish, Language::Italian,   Language::Czech,
    Language::Hungarian, Language::Slovak,
};

struct ExpectedText {
    const char* id;
    std::array<const char*, 10> texts;  // in kLanguageOrder
};

// Some ids differ from their English text, for example WindowScaling shows "Scaling" and GameSFX
// shows "SoundFX". The lookups must use the id.
const ExpectedText kEngineTexts[] = {
    {"yes", {"yes", "tak", "так", "ja", "oui", "sí", "sì", "ano", "igen", "áno"}},
    {"no", {"no", "nie", "ні", "nein", "non", "no", "no", "ne", "nem", "nie"}},
    {"Mode",
     {"Mode", "Tryb", "Режим", "Modus", "Mode", "Modo", "Modalità", "Režim", "Mód", "Režim"}},
    {"Windowed",
     {"Windowed", "Okienkowy", "Віконний", "Fenster", "Fenêtré", "Ventana", "Finestra", "Okno",
      "Ablakos", "Okno"}},
    {"Fullscreen",
     {"Fullscreen", "Pełny ekran", "Повноекранний", "Vollbild", "Plein écran", "Pantalla completa",
      "Schermo intero", "Celá obrazovka", "Teljes képernyő", "Celá obrazovka"}},
    {"WindowScaling",
     {"Scaling", "Skalowanie", "Масштабування", "Skalierung", "Mise à l'échelle", "Escalado",
      "Ridimensionamento", "Měřítko", "Méretezés", "Mierka"}},
    {"GameMusic",
     {"Music", "Muzyka", "Музика", "Musik", "Musique", "Música", "Musica", "Hudba", "Zene",
      "Hudba"}},
    {"GameSFX",
     {"SoundFX", "Efekty dźwiękowe", "Звукові ефекти", "Soundeffekte", "Effets sonores",
      "Efectos de sonido", "Effetti sonori", "Zvukové efekty", "Hangeffektek", "Zvukové efekty"}},
    {"SkipIntro",
     {"Skip Intro", "Pomiń Intro", "Пропустити вступ", "Intro überspringen", "Passer l'intro",
      "Saltar intro", "Salta l'intro", "Přeskočit intro", "Bevezető kihagyása", "Preskočiť intro"}},
    {"back",
     {"back", "wstecz", "назад", "zurück", "retour", "atrás", "indietro", "zpět", "vissza",
      "späť"}},
    {"Language",
     {"Language", "Język", "Мова", "Sprache", "Langue", "Idioma", "Lingua", "Jazyk", "Nyelv",
      "Jazyk"}},
    {"Settings",
     {"Settings", "Ustawienia", "Налаштування", "Einstellungen", "Paramètres", "Configuración",
      "Impostazioni", "Nastavení", "Beállítások", "Nastavenia"}},
    {"Continue",
     {"Continue", "Kontynuuj", "Продовжити", "Fortsetzen", "Continuer", "Continuar", "Continua",
      "Pokračovat", "Folytatás", "Pokračovať"}},
    {"ExitToMainMenu",
     {"Exit to Main Menu", "Wyjdź do menu głównego", "Вийти в головне меню",
      "Zum Hauptmenü verlassen", "Quitter vers le menu principal", "Salir al menú principal",
      "Esci al menu principale", "Odejít do hlavního menu", "Kilépés a főmenübe",
      "Odísť do hlavného menu"}},
};

const std::array<const char*, 10> kNativeNames = {
    "English", "Polski",   "Українська", "Deutsch", "Français",
    "Español", "Italiano", "Čeština",    "Magyar",  "Slovenčina",
};

TEST(LocalesManagerTest, StartsInEnglishOfferingOnlyEnglish) {
    LocalesManagerCore table;
    EXPECT_EQ(table.current, Language::English);
    // Only English is listed in languages, even though texts already holds ten tables, so the two
    // members are kept separately.
    EXPECT_EQ(table.languages, std::vector<Language>{Language::English});
}

TEST(LocalesManagerTest, HoldsTheEngineTextsInEveryLanguageAndNothingElse) {
    LocalesManagerCore table;
    ASSERT_EQ(table.texts.size(), 10u);
    for (std::size_t lang = 0; lang < kLanguageOrder.size(); ++lang) {
        table.current = kLanguageOrder[lang];
        SCOPED_TRACE(Movra::Locales::enumToString(table.current));
        // Equal sizes show that no language holds ids beyond these fourteen.
        EXPECT_EQ(table.texts.at(table.current).size(), std::size(kEngineTexts));
        for (const auto& text : kEngineTexts) {
            SCOPED_TRACE(text.id);
            // The expected text comes from the column of the same index as the language just set
            // as current.
            EXPECT_EQ(table.GetText(text.id), text.texts[lang]);
        }
    }
}

TEST(LocalesManagerTest, KnowsEveryLanguageByItsNativeName) {
    LocalesManagerCore table;
    ASSERT_EQ(table.nativeNames.size(), 10u);
    for (std::size_t lang = 0; lang < kLanguageOrder.size(); ++lang) {
        // Native names are keyed by language, so each is checked through the same order as the
        // texts.
        EXPECT_EQ(table.nativeNames.at(kLanguageOrder[lang]), kNativeNames[lang]);
    }
}

// Expects call to throw exactly the exception type E with exactly the message.
template <typename E, typename Call>
void ExpectFailure(Call call, const std::string& message) {
    // If the call does not throw, or throws a std::exception that is not an E, a failure is added.
    // The message has to match in full.
    try {
        call();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const E& error) {
        EXPECT_EQ(std::string(error.what()), message);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "wrong exception type: " << error.what();
    }
}

TEST(LocalesManagerTest, LookupFailuresNameTheirCause) {
    LocalesManagerCore table;
    // Each cause has its own type: invalid_argument for an empty id, out_of_range for an unknown
    // id, and runtime_error for a language with no table.
    ExpectFailure<std::invalid_argument>([&] { table.GetText(""); }, "Locale id cannot be empty");
    ExpectFailure<std::out_of_range>([&] { table.GetText("MainMenu"); },
                                     "Locale id not found: MainMenu");
    // Ids are case-sensitive.
    ExpectFailure<std::out_of_range>([&] { table.GetText("settings"); },
                                     "Locale id not found: settings");
    // Value 10 is outside the ten named languages and has no table, so a lookup of any non-empty
    // id fails on the language.
    table.current = static_cast<Language>(10);
    ExpectFailure<std::runtime_error>([&] { table.GetText("yes"); },
                                      "No locales found for default language");
    // The empty id is reported before the language is looked at.
    ExpectFailure<std::invalid_argument>([&] { table.GetText(""); }, "Locale id cannot be empty");
}

// A text added only in Polish is found while Polish is current. It is not found in English,
// because no other language is tried.
TEST(LocalesManagerTest, NoFallbackToAnotherLanguage) {
    LocalesManagerCore table;
    table.AddText("OnlyPolish", {{Language::Polish, "Tylko po polsku"}});
    table.current = Language::Polish;
    EXPECT_EQ(table.GetText("OnlyPolish"), "Tylko po polsku");
    table.current = Language::English;
    ExpectFailure<std::out_of_range>([&] { table.GetText("OnlyPolish"); },
                                     "Locale id not found: OnlyPolish");
}

TEST(LocalesManagerTest, AddTextReplacesOnlyTheLanguagesGiven) {
    LocalesManagerCore table;
    // Only the Polish text of "yes" changes, and the other nine keep the engine text.
    table.AddText("yes", {{Language::Polish, "pewnie"}});
    for (std::size_t lang = 0; lang < kLanguageOrder.size(); ++lang) {
        table.current = kLanguageOrder[lang];
        // Index 1 in the order is Polish, so it alone expects the replacement.
        const std::string expected = lang == 1 ? "pewnie" : kEngineTexts[0].texts[lang];
        EXPECT_EQ(table.GetText("yes"), expected);
    }
}

// A language value outside the named ten still gets a table of its own when a text is added for
// it.
TEST(LocalesManagerTest, AddTextCreatesTheTableOfANewLanguage) {
    LocalesManagerCore table;
    const auto extra = static_cast<Language>(10);
    table.AddText("yes", {{extra, "da"}});
    table.current = extra;
    EXPECT_EQ(table.GetText("yes"), "da");
}

TEST(LocalesManagerTest, AddTextWithEmptyIdChangesNothing) {
    LocalesManagerCore table;
    // The copy is taken before both calls, so the final comparison covers both. An empty id throws
    // before anything is stored, and an empty map for a new id stores nothing, not even an empty
    // entry.
    const auto before = table.texts;
    ExpectFailure<std::invalid_argument>(
        [&] {
            table.AddText("", {{Language::English, "text"}});
        },
        "Locale id cannot be empty");
    table.AddText("Nothing", {});
    EXPECT_EQ(table.texts, before);
}

// Both calls give the same object, and it already holds the engine texts. WindowScaling reads
// "Scaling" in English.
TEST(LocalesManagerTest, InstanceIsOneTable) {
    auto& first = Movra::Locales::LocalesManager::Instance();
    auto& second = Movra::Locales::LocalesManager::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.GetText("WindowScaling"), "Scaling");
}

}  // namespace
