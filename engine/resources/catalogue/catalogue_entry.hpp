#pragma once

#include <string>

#include "engine/resources/catalogue/entry.hpp"

namespace Movra::Resources {

/// The single catalogue's entry of a resource by its name id. An unknown name throws
/// std::invalid_argument, a name without a resource std::out_of_range ("map::at"); the entry's
/// accessors throw std::bad_cast for a resource of another kind.
const Entry& CatalogueEntry(const std::string& nameId);

}  // namespace Movra::Resources
