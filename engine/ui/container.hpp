#pragma once

#include <vector>

#include "engine/ui/entry.hpp"

namespace Movra::UI {

/// The objects of one row or column of a layout, in layout order; later ones draw over earlier
/// ones.
class Container {
  public:
    void Start();
    void Stop();
    void Draw(const SDL2::RendererScope& renderer);

    std::vector<Entry> entries;
};

}  // namespace Movra::UI
