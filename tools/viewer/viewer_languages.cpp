/*
 * Supplies the fixed list of languages the viewer shoots screens in, in a set order.
 */
#include "viewer_languages.hpp"

namespace Viewer {

const std::vector<Movra::Locales::Language>& OfferedLanguages() {
    using Movra::Locales::Language;
    // Built on first call and kept for the program's life, so callers can hold the reference.
    static const std::vector<Language> languages = {
        Language::English, Language::Polish,    Language::German,
        Language::French,  Language::Spanish,   Language::Italian,
        Language::Czech,   Language::Hungarian, Language::Slovak};
    return languages;
}

}  // namespace Viewer
