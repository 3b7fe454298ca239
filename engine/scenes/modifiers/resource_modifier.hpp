#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/resources/object.hpp"
#include "engine/scenes/objects/modifier.hpp"
#include "engine/scenes/variables/global_variables.hpp"

namespace Movra::Scenes {

/// Switches its object's resource to the one that a table assigns to the current value of a
/// global variable. It is active from Start on and reads the store every frame.
class ResourceModifier : public Modifier {
  public:
    /// Variable value to resource id; every key holds the same alternative.
    using ValuesMap = std::map<GlobalVariableValue, long>;

    /// The delay is taken but not used: the modifier starts at once. An empty name, or keys
    /// of different alternatives, throw std::invalid_argument.
    ResourceModifier(const std::string& variableName, ValuesMap valuesMap, Uint64 delay);

    /// Starts at once; with a table, the variable must exist and hold the keys' alternative,
    /// else std::runtime_error, so that a scene that could never switch fails as it starts.
    void Start(Object& object) override;

    /// There is a table and its variable exists.
    bool IsReady() const;

    std::string variableName;
    ValuesMap valuesMap;

  protected:
    /// For Update: the resource of the variable's current value, none while the modifier waits,
    /// is not ready or the value is not in the table (the object then keeps its resource).
    std::optional<Resources::Id> CurrentResource();
};

}  // namespace Movra::Scenes
