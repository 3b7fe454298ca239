#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/scenes/variables/global_variables.hpp"

namespace Movra::Scenes {

/// Throws std::runtime_error, its text beginning with signature, unless the global variable
/// name exists and holds the alternative of index expected. The variable-driven modifiers
/// check their variable this way when they start.
void CheckVariable(const char* signature, const std::string& name, std::size_t expected);

/// The same check against a table of variables instead of the store: the scene readers check
/// modifier entries against the variables that the game declares it will publish.
void CheckVariableIn(const GlobalVariablesCore::Table& variables, const char* signature,
                     const std::string& name, std::size_t expected);

/// The std::runtime_error for a global variable name that does not exist.
std::runtime_error MissingVariable(const char* signature, const std::string& name);

}  // namespace Movra::Scenes
