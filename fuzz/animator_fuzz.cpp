// Feeds arbitrary bytes to the animator file reader against a catalogue of fixed animations,
// then plays and draws every controller of every animator it built.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "engine/resources/animators/animator_manager.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

constexpr const char* kAnimations = R"({"gfx": {"animations": [
    {"name.id": "walk", "fps": 8, "width": 16, "playback.mode": "loop"},
    {"name.id": "jump", "fps": 20, "width": 16, "ntimes": 2, "playback.mode": "pingpong"},
    {"name.id": "one", "fps": 2000, "frames": [{"x": 0, "y": 0}], "playback.mode": "pingpong.loop"}],
    "images": [{"name.id": "still"}]}})";

/// Loads the fixed animations into the single catalogue, once.
void LoadCatalogue(const SDL2::RendererScope& renderer) {
    static const bool loaded = [&renderer] {
        const std::string animations = FuzzSupport::InPrivateFolder("animations.json");
        FuzzSupport::WriteInput(animations, reinterpret_cast<const std::uint8_t*>(kAnimations),
                                std::char_traits<char>::length(kAnimations));
        Movra::Resources::ResourceManager::Instance().parseGraphicsJson(
            renderer, FuzzSupport::FixedPng(), animations, {});
        return true;
    }();
    (void)loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::PrepareProcess();
    SDL2::RendererScope& renderer = FuzzSupport::Renderer();
    LoadCatalogue(renderer);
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
