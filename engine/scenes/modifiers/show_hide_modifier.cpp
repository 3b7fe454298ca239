#include "engine/scenes/modifiers/show_hide_modifier.hpp"

#include <stdexcept>
#include <variant>

#include "engine/core/text/signature.hpp"
#include "engine/core/unexpected_index.hpp"
#include "engine/scenes/modifiers/variable_check.hpp"
#include "engine/scenes/objects/object.hpp"
#include "engine/scenes/variables/global_variables.hpp"

template <>
struct Movra::TypeText<Movra::Scenes::Object> {
    static constexpr std::string_view kText = "Movra::Scenes::Object";
};

namespace Movra::Scenes {

namespace {

const std::string kStartSignature =
    Signature<&ShowHideModifier::Start>("Movra::Scenes::ShowHideModifier::Start", "virtual");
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
    CheckVariable(kStartSignature.c_str(), variableName, kBoolIndex);
}

void ShowHideModifier::Update(Object& object) {
    CheckDelay();
    if (!started) {
        return;
    }
    const GlobalVariablesCore& store = GlobalVariables::Instance();
    if (store.Find(variableName) == nullptr) {
        throw MissingVariable(kUpdateSignature, variableName);
    }
    const GlobalVariableValue value = store.GetOrDefault(variableName, true);
    const bool* shown = std::get_if<bool>(&value);
    if (shown == nullptr) {
        throw UnexpectedIndex();
    }
    object.state = *shown ? ObjectState::Collidable : ObjectState::Hidden;
}

}  // namespace Movra::Scenes
