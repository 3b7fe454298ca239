#pragma once

#include <vector>

#include "engine/core/text/language.hpp"

namespace Viewer {

/// The languages the game offers, in its order: every language but Ukrainian.
const std::vector<Movra::Locales::Language>& OfferedLanguages();

}  // namespace Viewer
