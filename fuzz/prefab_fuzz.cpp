// Feeds arbitrary bytes to the prefab manager as one prefab file over a fixed catalogue, with the
// game's variables declared, then places every prefab it accepted and plays the placement for a
// few frames: a rejected file must end in an exception, never a crash, and an accepted prefab
// must start, draw, collide and stop.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "engine/scenes/loading/prefab_manager.hpp"
#include "engine/scenes/objects/prefab_object.hpp"
#include "fuzz/catalogue_support.hpp"
#include "game/play/world/content_check.hpp"

namespace {

/// Places prefab flipped, then draws it, outlines it and asks it for colliders while its
/// placement moves.
void Play(const Movra::Scenes::Prefab& prefab, const SDL2::RendererScope& renderer) {
    Movra::Scenes::PrefabObject placement(Movra::Position(100, 80), prefab.objects,
                                          Movra::Scenes::ObjectAttributes{true, false}, {});
    placement.Start();
    for (int frame = 0; frame < 4; ++frame) {
        if (frame == 2) {
            Movra::GlobalVariables::Instance().variables = {{"rifle.status", 2},
                                                            {"riding.lift", true}};
        }
        const Movra::Rectangle view(Movra::Position(frame * 30, 0), Movra::Size(320, 200));
        placement.Draw(renderer, view, std::nullopt);
        placement.DrawColliders(renderer, view, Movra::Position(3, 3));
        (void)placement.GetColliders(view, Movra::Position(0, 0), std::nullopt);
        placement.position.x -= 25;
    }
    placement.Stop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SDL2::RendererScope& renderer = CatalogueSupport::Prepare();
    CatalogueSupport::ResetVariables();
    const std::string path = FuzzSupport::InPrivateFolder("prefabs.json");
    FuzzSupport::WriteInput(path, data, size);

    Movra::Scenes::PrefabManager prefabs;
    prefabs.declaredVariables = PublishedVariables();
    try {
        prefabs.parseJson(path);
    } catch (const std::exception&) {
        // Rejected: the reader said why.
    }
    for (const auto& [name, prefab] : prefabs.prefabs) {
        try {
            Play(*prefab, renderer);
        } catch (const std::exception&) {
            // Content that fails as it starts (a variable of the wrong kind) fails here.
        }
    }
    return 0;
}
