#pragma once

#include <string>
#include <unordered_map>
#include <variant>

namespace Movra {

/// A value the game publishes for the scene: int, float, string or bool. The alternative's index
/// is the type number that messages print; values compare and order as std::variant does.
using GlobalVariableValue = std::variant<int, float, std::string, bool>;

/// The named values through which the game speaks to the scene's modifiers. The game writes
/// `variables` directly; readers look names up without ever creating them.
class GlobalVariablesCore {
  public:
    using Table = std::unordered_map<std::string, GlobalVariableValue>;

    GlobalVariablesCore() = default;
    GlobalVariablesCore(const GlobalVariablesCore&) = delete;
    GlobalVariablesCore& operator=(const GlobalVariablesCore&) = delete;

    /// The value of name, or nullptr when there is no such variable.
    const GlobalVariableValue* Find(const std::string& name) const;
    /// A copy of the value of name, or defaultValue when there is none; never inserts.
    GlobalVariableValue GetOrDefault(const std::string& name,
                                     const GlobalVariableValue& defaultValue) const;
    /// The same lookup inside a group; a missing group or name gives defaultValue.
    GlobalVariableValue GetGroupOrDefault(const std::string& group, const std::string& name,
                                          const GlobalVariableValue& defaultValue) const;
    /// Removes name from group, and the group once it is empty; anything missing is ignored.
    void RemoveFromGroup(const std::string& group, const std::string& name);

    /// The variables by name.
    Table variables;
    /// Variables by group name, then by name.
    std::unordered_map<std::string, Table> groups;
};

namespace GlobalVariables {
/// The single store, created empty on first use.
GlobalVariablesCore& Instance();
}  // namespace GlobalVariables

}  // namespace Movra
