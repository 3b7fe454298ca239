#pragma once

#include <string>

namespace Movra {

/// Engine-wide state that is not a setting: the debug mode of the hidden hot key.
class GlobalContextCore {
  public:
    GlobalContextCore() = default;
    GlobalContextCore(const GlobalContextCore&) = delete;
    GlobalContextCore& operator=(const GlobalContextCore&) = delete;

    /// The stored settings path; throws std::runtime_error while none is stored.
    const std::string& getLinuxSettingsPath() const;
    /// Stores path once; a second call throws std::runtime_error, an empty path
    /// std::invalid_argument.
    void setLinuxSettingsPath(const std::string& path);

    std::string linuxSettingsPath;
    /// Flipped by the debug hot key; the playing screen shows its debug view while it is on.
    bool debugMode = false;
};

namespace GlobalContext {
/// The single global context, created on first use.
GlobalContextCore& Instance();
}  // namespace GlobalContext

}  // namespace Movra
