#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace Movra::Locales {

/// The languages the engine knows; the values are stored in settings and must not change.
enum class Language : int {
    English = 0,
    Polish = 1,
    Ukrainian = 2,
    German = 3,
    French = 4,
    Spanish = 5,
    Italian = 6,
    Czech = 7,
    Hungarian = 8,
    Slovak = 9,
};

/// The language whose English name is exactly name (case-sensitive), or none.
std::optional<Language> stringToEnum(const std::string& name);

/// The English name of the language, as the settings file stores it; "Unknown" outside the ten.
std::string enumToString(Language language);

/// Writes the same name as enumToString.
std::ostream& operator<<(std::ostream& out, Language language);

}  // namespace Movra::Locales
