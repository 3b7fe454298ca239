/*
 * Drives an object's state from a bool global variable. Start checks that the variable exists and
 * holds a bool. Each Update, once started, reads the variable again and sets the object to
 * collidable or hidden.
 */
#include "engine/scenes/modifiers/show_hide_modifier.hpp"

#include <stdexcept>
#include <variant>

#include "engine/core/unexpected_index.hpp"
#include "engine/scenes/modifiers/variable_check.hpp"
#include "engine/scenes/objects/object.hpp"
#include "engine/scenes/variables/global_variables.hpp"

namespace Movra::Scenes {

namespace {

constexpr const char* kStartSignature =
    "virtual void Movra::Scenes::ShowHideModifier::Start(Movra::Scenes::Object&)";
constexpr const char* kUpdateSignature =
    "virtual void Movra::Scenes::ShowHideModifier::Update(Movra::Scenes::Object&)";

/// The alternative index of bool in a variable's value.
constexpr std::size_t kBoolIndex = 3;

}  // namespace

ShowHideModifier::ShowHideModifier(const std::string& variableName)
    : Modifier(0), variableName(variableName) {
    if (variableName.empty()) {
        throw std::invalid_argument(
            "Movra::Scenes::ShowHideModifier::ShowHideModifier(const string&) empty varName");
    }
}

void ShowHideModifier::Start(Object& object) {
    Modifier::Start(object);
    CheckVariable(kStartSignature, variableName, kBoolIndex);
}

void ShowHideModifier::Update(Object& object) {
    CheckDelay();
    if (!started) {
        return;
    }
    const GlobalVariablesCore& store = GlobalVariables::Instance();
    // Checked on every frame because the variable may be gone since Start. The explicit lookup
    // makes a missing variable throw instead of falling back to the default true.
    if (store.Find(variableName) == nullptr) {
        throw MissingVariable(kUpdateSignature, variableName);
    }
    const GlobalVariableValue value = store.GetOrDefault(variableName, true);
    const bool* shown = std::get_if<bool>(&value);
    // A variable that now holds another alternative throws UnexpectedIndex instead of being read.
    if (shown == nullptr) {
        throw UnexpectedIndex();
    }
    // Only these two states are ever set here: true gives Collidable and false gives Hidden.
    object.state = *shown ? ObjectState::Collidable : ObjectState::Hidden;
}

}  // namespace Movra::Scenes
