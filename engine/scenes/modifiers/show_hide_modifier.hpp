#pragma once

#include <string>

#include "engine/scenes/objects/modifier.hpp"

namespace Movra::Scenes {

/// Shows its object (collidable) while a bool global variable is true and hides it while it is
/// false. It is active from Start on and reads the store every frame.
class ShowHideModifier : public Modifier {
  public:
    /// An empty name throws std::invalid_argument.
    explicit ShowHideModifier(const std::string& variableName);

    /// Starts at once; the variable must exist and hold a bool, else std::runtime_error, so
    /// that a scene whose content names a wrong variable fails as it starts, not in mid-play.
    void Start(Object& object) override;
    /// A variable that has gone since throws std::runtime_error, one that is no longer a bool
    /// std::bad_variant_access.
    void Update(Object& object) override;

    std::string variableName;
};

}  // namespace Movra::Scenes
