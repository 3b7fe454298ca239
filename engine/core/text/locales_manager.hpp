#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/text/language.hpp"

namespace Movra::Locales {

/// The text table: every text the program shows, by text id and language.
class LocalesManagerCore {
  public:
    /// Starts in English with the engine's own texts in all ten languages.
    LocalesManagerCore();

    /// The text of id in the current language; no fallback to another language.
    std::string GetText(const std::string& id) const;

    /// Sets the text of id in every language given, replacing texts already there.
    void AddText(const std::string& id, const std::map<Language, std::string>& byLanguage);

    std::map<Language, std::map<std::string, std::string>> texts;
    /// The language GetText answers in; the settings set it.
    Language current = Language::English;
    /// The languages offered to the player, in the order of offering.
    std::vector<Language> languages{Language::English};
    /// Every language's name in that language, for the language choices.
    std::map<Language, std::string> nativeNames;
};

/// Access to the single text table, created on first use.
class LocalesManager {
  public:
    static LocalesManagerCore& Instance();
};

}  // namespace Movra::Locales
