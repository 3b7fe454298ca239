/*
 * Passes start, stop and draw on to each container in order, so later containers draw over earlier
 * ones.
 */
#include "engine/ui/layer.hpp"

namespace Movra::UI {

void Layer::Start() {
    for (Container& container : containers) {
        container.Start();
    }
}

void Layer::Stop() {
    for (Container& container : containers) {
        container.Stop();
    }
}

void Layer::Draw(const SDL2::RendererScope& renderer) {
    for (Container& container : containers) {
        container.Draw(renderer);
    }
}

}  // namespace Movra::UI
