/*
 * Guards the settings path: it can be read only after it was set, and set only once with a
 * non-empty value. Instance hands out the one GlobalContextCore kept for the whole program.
 */
#include "engine/core/global_context.hpp"

#include <stdexcept>

namespace Movra {

const std::string& GlobalContextCore::getLinuxSettingsPath() const {
    if (linuxSettingsPath.empty()) {
        throw std::runtime_error(
            "const string& Movra::GlobalContextCore::getLinuxSettingsPath() const - Settings path "
            "is not set");
    }
    return linuxSettingsPath;
}

void GlobalContextCore::setLinuxSettingsPath(const std::string& path) {
    if (!linuxSettingsPath.empty()) {
        throw std::runtime_error(
            "void Movra::GlobalContextCore::setLinuxSettingsPath(const string&) - Settings path is "
            "already set to: " +
            linuxSettingsPath);
    }
    if (path.empty()) {
        throw std::invalid_argument(
            "void Movra::GlobalContextCore::setLinuxSettingsPath(const string&) - Settings path "
            "cannot be empty");
    }
    linuxSettingsPath = path;
}

GlobalContextCore& GlobalContext::Instance() {
    // A function-local static is built on the first call, and C++11 and later make that first
    // construction thread-safe.
    static GlobalContextCore context;
    return context;
}

}  // namespace Movra
