/*
 * Forwards Start, Stop and Draw to each entry's object in entries order, so later entries are
 * drawn after earlier ones.
 */
#include "engine/ui/container.hpp"

namespace Movra::UI {

void Container::Start() {
    for (const Entry& entry : entries) {
        entry.object().Start();
    }
}

void Container::Stop() {
    for (const Entry& entry : entries) {
        entry.object().Stop();
    }
}

void Container::Draw(const SDL2::RendererScope& renderer) {
    for (const Entry& entry : entries) {
        entry.object().Draw(renderer);
    }
}

}  // namespace Movra::UI
