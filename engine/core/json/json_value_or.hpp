#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/json/json_int.hpp"

namespace Movra {

/// The value of an optional key: the key's value when entry is an object holding it (a value of
/// the wrong type fails as the JSON library's type error), else the default.
template <class T>
T JsonValueOr(const json& entry, const std::string& key, const T& defaultValue) {
    if (!entry.is_object()) {
        return defaultValue;
    }
    const auto found = entry.find(key);
    if (found == entry.end()) {
        return defaultValue;
    }
    return found->template get<T>();
}

/// Integers go through the checked 32-bit reader, so a value beyond the range is refused.
template <>
inline int JsonValueOr<int>(const json& entry, const std::string& key, const int& defaultValue) {
    if (!entry.is_object()) {
        return defaultValue;
    }
    const auto found = entry.find(key);
    return found == entry.end() ? defaultValue : JsonToInt(*found);
}

}  // namespace Movra
