/*
 * Converts between Language values and their English names through one table indexed by the
 * enumeration's numeric value, so the table order must follow the enum values.
 */
#include "engine/core/text/language.hpp"

#include <array>
#include <string_view>

namespace Movra::Locales {

namespace {

// Indexed by the enumeration's value.
constexpr std::array<std::string_view, 10> kEnglishNames = {
    "English", "Polish",  "Ukrainian", "German",    "French",
    "Spanish", "Italian", "Czech",     "Hungarian", "Slovak",
};

}  // namespace

std::optional<Language> stringToEnum(const std::string& name) {
    // This is a linear scan where the index becomes the value. For example, "German" at index 3
    // gives Language::German, and "german" gives none.
    for (std::size_t i = 0; i < kEnglishNames.size(); ++i) {
        if (kEnglishNames[i] == name) {
            return static_cast<Language>(i);
        }
    }
    return std::nullopt;
}

std::string enumToString(Language language) {
    const int value = static_cast<int>(language);
    // This catches values cast from integers outside 0–9.
    if (value < 0 || value >= static_cast<int>(kEnglishNames.size())) {
        return "Unknown";
    }
    return std::string(kEnglishNames[static_cast<std::size_t>(value)]);
}

std::ostream& operator<<(std::ostream& out, Language language) {
    return out << enumToString(language);
}

}  // namespace Movra::Locales
