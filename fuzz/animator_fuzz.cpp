// Feeds arbitrary bytes to the animator file reader over the fixed catalogue, then plays and
// draws every controller of every animator it built.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "engine/resources/animators/animator_manager.hpp"
#include "fuzz/catalogue_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SDL2::RendererScope& renderer = CatalogueSupport::Prepare();
    const std::string file = FuzzSupport::InPrivateFolder("animator.json");
    FuzzSupport::WriteInput(file, data, size);
    Movra::Animators::AnimatorManagerCore store;
    try {
        store.parseJson(file);
    } catch (const std::exception&) {
        // Rejected: the reader said why.
    }
    for (const auto& [name, stored] : store.animators) {
        Movra::Animators::Animator animator(stored);
        for (const auto& [id, controller] : stored.Controllers()) {
            animator.Switch(id, 0, Movra::Resources::AnimationPlaybackMode::Default);
            animator.Draw(renderer, {50, 50}, {}, std::nullopt, std::nullopt);
            animator.Restart(id, 0, Movra::Resources::AnimationPlaybackMode::PingPongNTimes);
            animator.Draw(renderer, {50, 50}, {false, true}, 200, std::nullopt);
        }
    }
    return 0;
}
