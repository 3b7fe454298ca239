/*
 * Lookups on the shared variable store use find, so reading a missing name or group never inserts
 * it.
 */
#include "engine/scenes/variables/global_variables.hpp"

namespace Movra {

const GlobalVariableValue* GlobalVariablesCore::Find(const std::string& name) const {
    const auto found = variables.find(name);
    // The pointer points into the map and stays usable until that entry is erased.
    return found != variables.end() ? &found->second : nullptr;
}

GlobalVariableValue GlobalVariablesCore::GetOrDefault(
    const std::string& name, const GlobalVariableValue& defaultValue) const {
    const GlobalVariableValue* value = Find(name);
    return value != nullptr ? *value : defaultValue;
}

GlobalVariableValue GlobalVariablesCore::GetGroupOrDefault(
    const std::string& group, const std::string& name,
    const GlobalVariableValue& defaultValue) const {
    const auto foundGroup = groups.find(group);
    if (foundGroup == groups.end()) {
        return defaultValue;
    }
    const auto found = foundGroup->second.find(name);
    return found != foundGroup->second.end() ? found->second : defaultValue;
}

void GlobalVariablesCore::RemoveFromGroup(const std::string& group, const std::string& name) {
    const auto foundGroup = groups.find(group);
    if (foundGroup == groups.end()) {
        return;
    }
    foundGroup->second.erase(name);
    // Dropping a group once it is empty means groups never holds an empty table.
    if (foundGroup->second.empty()) {
        groups.erase(foundGroup);
    }
}

GlobalVariablesCore& GlobalVariables::Instance() {
    // A function-local static, built on the first call and, from C++11 on, initialised only once
    // even if threads reach it together.
    static GlobalVariablesCore store;
    return store;
}

}  // namespace Movra
