#include "engine/scenes/modifiers/variable_check.hpp"

#include <stdexcept>

#include "engine/scenes/variables/global_variables.hpp"

namespace Movra::Scenes {

void CheckVariable(const char* signature, const std::string& name, std::size_t expected) {
    const GlobalVariableValue* value = GlobalVariables::Instance().Find(name);
    if (value == nullptr) {
        throw MissingVariable(signature, name);
    }
    if (value->index() != expected) {
        throw std::runtime_error(std::string(signature) + " global variable '" + name +
                                 "' has different type (" + std::to_string(value->index()) +
                                 ") than expected (" + std::to_string(expected) + ")");
    }
}

std::runtime_error MissingVariable(const char* signature, const std::string& name) {
    return std::runtime_error(std::string(signature) + " global variable '" + name +
                              "' doesn't exist");
}

}  // namespace Movra::Scenes
