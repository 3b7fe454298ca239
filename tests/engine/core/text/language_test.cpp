/*
 * Checks that each of the ten Language values keeps its numeric value and English name.
 * enumToString and the stream operator give the name, and stringToEnum reads it back only on an
 * exact match. Any value outside 0 to 9 prints as "Unknown".
 */
#include "engine/core/text/language.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Movra::Locales::Language;

struct NamedLanguage {
    Language language;
    int value;
    const char* englishName;
};

// The names are stored in settings files: they must never change.
const NamedLanguage kLanguages[] = {
    {Language::English, 0, "English"},     {Language::Polish, 1, "Polish"},
    {Language::Ukrainian, 2, "Ukrainian"}, {Language::German, 3, "German"},
    {Language::French, 4, "French"},       {Language::Spanish, 5, "Spanish"},
    {Language::Italian, 6, "Italian"},     {Language::Czech, 7, "Czech"},
    {Language::Hungarian, 8, "Hungarian"}, {Language::Slovak, 9, "Slovak"},
};

TEST(LanguageTest, EveryLanguageHasItsValueAndEnglishNameBothWays) {
    for (const auto& entry : kLanguages) {
        SCOPED_TRACE(entry.englishName);
        // The cast fixes the numbering, so reordering the enum would fail here.
        EXPECT_EQ(static_cast<int>(entry.language), entry.value);
        EXPECT_EQ(Movra::Locales::enumToString(entry.language), entry.englishName);
        EXPECT_EQ(Movra::Locales::stringToEnum(entry.englishName), entry.language);
        std::ostringstream out;
        out << entry.language;
        EXPECT_EQ(out.str(), entry.englishName);
    }
}

// Case, surrounding spaces, native names and the empty string all give no value.
TEST(LanguageTest, NamesMatchOnlyExactly) {
    for (const char* name : {"german", "GERMAN", " German", "German ", "", "Deutsch", "Unknown"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Movra::Locales::stringToEnum(name).has_value());
    }
}

// "Unknown" is only output: stringToEnum does not accept it, as the previous test shows.
TEST(LanguageTest, ValuesOutsideTheTenAreUnknown) {
    for (int value : {10, -1, 1000}) {
        SCOPED_TRACE(value);
        const auto language = static_cast<Language>(value);
        EXPECT_EQ(Movra::Locales::enumToString(language), "Unknown");
        std::ostringstream out;
        out << language;
        EXPECT_EQ(out.str(), "Unknown");
    }
}

}  // namespace
