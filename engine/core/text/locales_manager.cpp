/*
 * Builds the single text table from compile-time tables and answers lookups by id in the current
 * language. The constructor copies every built-in text into texts for each language and fills
 * nativeNames. AddText later adds or overrides entries per language. GetText reads only the
 * current language's map. The members are public, so callers change current and languages
 * directly.
 */
#include "engine/core/text/locales_manager.hpp"

#include <array>
#include <stdexcept>
#include <string_view>

namespace Movra::Locales {

namespace {

// Position i here, in kNativeNames and in each EngineText::texts belongs to the same language.
// Reordering one array without the others files translations under the wrong language.
constexpr std::array<Language, 10> kAllLanguages = {
    Language::English,   Language::Polish,  Language::Ukrainian, Language::German,
    Language::French,    Language::Spanish, Language::Italian,   Language::Czech,
    Language::Hungarian, Language::Slovak,
};

// Indexed like kAllLanguages.
constexpr std::array<std::string_view, 10> kNativeNames = {
    "English", "Polski",   "Українська", "Deutsch", "Français",
    "Español", "Italiano", "Čeština",    "Magyar",  "Slovenčina",
};

/// One engine text with its translations, indexed like kAllLanguages.
struct EngineText {
    // The key of the per-language maps, which is what GetText is asked for.
    std::string_view id;
    std::array<std::string_view, 10> texts;
};

// The texts of the engine's own screens.
constexpr std::array<EngineText, 14> kEngineTexts = {{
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
}};

}  // namespace

// Column i of every table goes to kAllLanguages[i]. For example, i = 1 stores "Polski" as Polish's
// native name and "tak" under "yes" in the Polish map. Afterwards each of the ten languages holds
// all 14 ids.
LocalesManagerCore::LocalesManagerCore() {
    for (std::size_t i = 0; i < kAllLanguages.size(); ++i) {
        nativeNames[kAllLanguages[i]] = std::string(kNativeNames[i]);
        auto& table = texts[kAllLanguages[i]];
        for (const EngineText& text : kEngineTexts) {
            table[std::string(text.id)] = std::string(text.texts[i]);
        }
    }
}

std::string LocalesManagerCore::GetText(const std::string& id) const {
    if (id.empty()) {
        throw std::invalid_argument("Locale id cannot be empty");
    }
    const auto language = texts.find(current);
    // This is reached when current has no map, for instance a value outside the ten, or a map
    // erased through the public texts member.
    if (language == texts.end()) {
        throw std::runtime_error("No locales found for default language");
    }
    const auto text = language->second.find(id);
    // An id added for only some languages throws here whenever current is one of the others.
    if (text == language->second.end()) {
        throw std::out_of_range("Locale id not found: " + id);
    }
    return text->second;
}

void LocalesManagerCore::AddText(const std::string& id,
                                 const std::map<Language, std::string>& byLanguage) {
    if (id.empty()) {
        throw std::invalid_argument("Locale id cannot be empty");
    }
    // Languages absent from byLanguage keep whatever text they had for id, and an empty map
    // changes nothing. texts[language] creates a language's map on first use.
    for (const auto& [language, text] : byLanguage) {
        texts[language][id] = text;
    }
}

LocalesManagerCore& LocalesManager::Instance() {
    // A function-local static is built once, on the first call, with initialisation guarded by the
    // language against concurrent first calls. It lives until program exit.
    static LocalesManagerCore instance;
    return instance;
}

}  // namespace Movra::Locales
