#pragma once

#include <utility>
#include <vector>

#include "engine/core/geometry/geometry.hpp"
#include "engine/ui/container.hpp"

namespace Movra::UI {

/// One whole layout. A copy shares the objects of the original: starting either starts the
/// animations that both draw.
class Layer {
  public:
    Layer(const Size& screenSize, std::vector<Container> layoutContainers)
        : size(screenSize), containers(std::move(layoutContainers)) {}

    void Start();
    void Stop();
    /// Draws the containers in layout order.
    void Draw(const SDL2::RendererScope& renderer);

    /// The logical screen the layout was computed for.
    Size size;
    std::vector<Container> containers;
};

}  // namespace Movra::UI
