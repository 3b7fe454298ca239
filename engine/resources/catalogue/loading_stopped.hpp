#pragma once

#include <exception>

namespace Movra::Resources {

/// Thrown by the progress function of ResourceManagerCore::LoadAssets to end the load before its
/// last file, as when the window is closed while it runs. Nothing failed: the loader passes it
/// on without a report, and what it loaded before stays.
class LoadingStopped : public std::exception {
  public:
    const char* what() const noexcept override { return "loading stopped"; }
};

}  // namespace Movra::Resources
