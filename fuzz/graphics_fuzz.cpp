// Feeds arbitrary bytes to the graphics description reader as the description of a fixed small
// PNG, then draws everything it made: a rejected file must end in an exception, never a crash,
// and every accepted rectangle must lie inside the texture.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "engine/resources/resource_manager.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

/// Draws every resource of the catalogue once.
void DrawAll(const Movra::Resources::ResourceManagerCore& catalogue,
             const SDL2::RendererScope& renderer) {
    for (const auto& [id, entry] : catalogue.resources) {
        const Movra::Resources::Object& object = entry.object();
        if (object.GetType() == Movra::Resources::Type::Image) {
            entry.image().Draw(renderer, {10, 10}, {true, false}, 128, std::nullopt);
        } else if (object.GetType() == Movra::Resources::Type::Animation) {
            const auto& animation = entry.animation();
            for (int frame = 0; frame < animation.GetFrameCount(); ++frame) {
                animation.Draw(renderer, {10, 10}, {}, static_cast<unsigned int>(frame),
                               std::nullopt, std::nullopt);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::PrepareProcess();
    SDL2::RendererScope& renderer = FuzzSupport::Renderer();
    const std::string& png = FuzzSupport::FixedPng();
    FuzzSupport::WriteInput("fixed.json", data, size);
    Movra::Resources::ResourceManagerCore catalogue;
    try {
        catalogue.parseGraphicsJson(renderer, png, "fixed.json", {"game"});
    } catch (const std::exception&) {
        // Rejected: the reader said why.
    }
    DrawAll(catalogue, renderer);
    catalogue.Release();
    return 0;
}
