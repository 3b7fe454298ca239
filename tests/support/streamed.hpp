#pragma once

#include <sstream>
#include <string>

namespace TestSupport {

/// What operator<< writes for value.
template <typename T>
std::string Streamed(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace TestSupport
