/*
 * Checks a resource modifier's name and table when it is built, and its variable when it starts.
 * CurrentResource then looks up the variable's current value in the table to find a resource id.
 * It gives nothing until the modifier has started and IsReady holds.
 */
#include "engine/scenes/modifiers/resource_modifier.hpp"

#include <stdexcept>
#include <utility>

#include "engine/scenes/modifiers/variable_check.hpp"

namespace Movra::Scenes {

namespace {

constexpr const char* kSignature =
    "Movra::Scenes::ResourceModifier::ResourceModifier(const string&, "
    "std::map<std::variant<int, float, std::__cxx11::basic_string<char, std::char_traits<char>, "
    "std::allocator<char> >, bool>, long int>, Uint64)";
constexpr const char* kStartSignature =
    "virtual void Movra::Scenes::ResourceModifier::Start(Movra::Scenes::Object&)";

}  // namespace

ResourceModifier::ResourceModifier(const std::string& variableName, ValuesMap valuesMap,
                                   Uint64 /*delay*/)
    : Modifier(0), variableName(variableName), valuesMap(std::move(valuesMap)) {
    if (this->variableName.empty()) {
        throw std::invalid_argument(std::string(kSignature) + " empty varName");
    }
    // The map orders keys by alternative first, so mixed keys show at its two ends.
    if (!this->valuesMap.empty() &&
        this->valuesMap.begin()->first.index() != this->valuesMap.rbegin()->first.index()) {
        throw std::invalid_argument(std::string(kSignature) + " inconsistent key types of map");
    }
}

void ResourceModifier::Start(Object& object) {
    Modifier::Start(object);
    // An empty table skips the variable check. Such a modifier is never ready, so it never
    // switches.
    if (valuesMap.empty()) {
        return;
    }
    // The constructor made every key hold the same alternative, so the first key's index stands
    // for all of them.
    CheckVariable(kStartSignature, variableName, valuesMap.begin()->first.index());
}

std::optional<Resources::Id> ResourceModifier::CurrentResource() {
    CheckDelay();
    if (!started || !IsReady()) {
        return std::nullopt;
    }
    const GlobalVariableValue value = GlobalVariables::Instance().GetOrDefault(variableName, 0);
    // std::variant compares the alternative index first, so a value of a different alternative
    // from the keys never matches one and finds nothing.
    const auto found = valuesMap.find(value);
    if (found == valuesMap.end()) {
        return std::nullopt;
    }
    // The table stores ids as long, and they are narrowed to Resources::Id here.
    return static_cast<Resources::Id>(found->second);
}

bool ResourceModifier::IsReady() const {
    return !valuesMap.empty() && GlobalVariables::Instance().Find(variableName) != nullptr;
}

}  // namespace Movra::Scenes
