#pragma once

#include <variant>

namespace Movra {

/// A variant read as an alternative it does not hold, reported with a text of its own rather
/// than the standard library's, which differs between libraries.
class UnexpectedIndex : public std::bad_variant_access {
  public:
    const char* what() const noexcept override { return "Unexpected index"; }
};

}  // namespace Movra
