#pragma once

#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/core/geometry/value_text.hpp"

namespace Movra {

/// A width and a height that are never negative. Derived names the instance: it provides
/// kConstructorSignature, the signature its messages begin with. T writes itself through an
/// overload of ValueText.
template <typename Derived, typename T>
struct SizeT {
    T width{};
    T height{};

    SizeT() = default;
    /// Checks width, then height; a negative one throws std::invalid_argument.
    SizeT(const T& w, const T& h) : width(w), height(h) {
        if (width < T{}) {
            throw std::invalid_argument(std::string(Derived::kConstructorSignature) +
                                        " invalid width (" + ValueText(width) + "), required >= 0");
        }
        if (height < T{}) {
            throw std::invalid_argument(std::string(Derived::kConstructorSignature) +
                                        " invalid height (" + ValueText(height) +
                                        "), required >= 0");
        }
    }

    std::string ToString() const {
        return "[w:" + ValueText(width) + ", h:" + ValueText(height) + "]";
    }

    friend bool operator==(const SizeT&, const SizeT&) = default;
};

template <typename Derived, typename T>
std::ostream& operator<<(std::ostream& out, const SizeT<Derived, T>& size) {
    return out << size.ToString();
}

/// A size in pixels.
struct Size : SizeT<Size, int> {
    static constexpr const char* kConstructorSignature =
        "Movra::SizeT<Derived, T>::SizeT(const T&, const T&) [with Derived = Movra::Size; T = int]";

    using SizeT::SizeT;
};

}  // namespace Movra
