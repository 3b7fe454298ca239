/*
 * Both checks come down to CheckVariableIn. CheckVariable passes it the store's own table, so the
 * store and a declared table are judged alike. Each error names the variable and, for a wrong
 * type, the found and expected alternative indices.
 */
#include "engine/scenes/modifiers/variable_check.hpp"

namespace Movra::Scenes {

void CheckVariable(const char* signature, const std::string& name, std::size_t expected) {
    CheckVariableIn(GlobalVariables::Instance().variables, signature, name, expected);
}

void CheckVariableIn(const GlobalVariablesCore::Table& variables, const char* signature,
                     const std::string& name, std::size_t expected) {
    const auto found = variables.find(name);
    if (found == variables.end()) {
        throw MissingVariable(signature, name);
    }
    // Example: a variable holding a bool (index 3), checked against expected 0, reports "has
    // different type (3) than expected (0)".
    if (found->second.index() != expected) {
        throw std::runtime_error(std::string(signature) + " global variable '" + name +
                                 "' has different type (" + std::to_string(found->second.index()) +
                                 ") than expected (" + std::to_string(expected) + ")");
    }
}

// Returned rather than thrown, so each caller writes its own throw, as ShowHideModifier::Update
// does.
std::runtime_error MissingVariable(const char* signature, const std::string& name) {
    return std::runtime_error(std::string(signature) + " global variable '" + name +
                              "' doesn't exist");
}

}  // namespace Movra::Scenes
