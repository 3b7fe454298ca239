// Feeds arbitrary bytes to the scene manager as one scene file over a fixed catalogue and a fixed
// prefab, with the game's variables declared, then plays a copy of every scene it accepted for a
// few frames as the game does: a rejected file must end in an exception, never a crash, and an
// accepted one must start, draw, collide and stop without leaving 32 bits on the way.
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "engine/scenes/scene/scene.hpp"
#include "fuzz/catalogue_support.hpp"
#include "game/play/world/content_check.hpp"
#include "game/play/world/scene_id.hpp"

namespace {

/// A prefab of every kind of member that scenes may place as "lamp".
constexpr const char* kPrefabs = R"({"prefabs": [{"name.id": "lamp", "objects": [
    {"resource.ref.id": "moving", "modifiers": [{"type": "show.hide", "variable": "riding.lift"}]},
    {"resource.ref.id": "hum", "x": 4, "r": 40},
    {"resource.ref.id": "letters", "y": 20, "text": "LAMP"}]}]})";

/// Starts a copy of scene, follows a moving point for a few frames while drawing and asking for
/// colliders, switches the variables half-way, and stops it.
void Play(const Movra::Scenes::Scene& scene, const SDL2::RendererScope& renderer) {
    Movra::Scenes::Scene copy = scene;
    copy.Start();
    // The game's start and its hero at the move zone's far corner, in thousandths of a pixel.
    Movra::Position hero(copy.playerInitPosition.x * 1000, copy.playerInitPosition.y * 1000);
    copy.ClampToMoveZone(hero, false);
    (void)copy.FollowCameraPrecise(hero, false);
    Movra::Position corner(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    copy.ClampToMoveZone(corner, false);
    (void)copy.FollowCameraPrecise(corner, false);
    Movra::Position target = copy.playerInitPosition;
    for (int frame = 0; frame < 4; ++frame) {
        if (frame == 2) {
            Movra::GlobalVariables::Instance().variables = {{"rifle.status", 0},
                                                            {"riding.lift", true}};
        }
        const Movra::Position from = target;
        target = Movra::Position(target.x + 40, target.y + 7);
        copy.FollowCamera(target, frame == 3);
        copy.DrawBackgrounds(renderer);
        copy.DrawPlayfield(renderer, {{target, [] {}}});
        copy.DrawForegrounds(renderer);
        copy.DrawBackgroundsColliders(renderer);
        const Movra::Rectangle query(target, Movra::Size(20, 30));
        (void)copy.GetBackgroundsColliders(query, from);
        (void)copy.GetPlayfieldColliders(query, std::nullopt);
        (void)copy.GetForegroundsColliders(query, from);
    }
    copy.Stop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SDL2::RendererScope& renderer = CatalogueSupport::Prepare();
    CatalogueSupport::ResetVariables();
    static const std::string prefabs = FuzzSupport::WriteText("prefabs.json", kPrefabs);
    const std::string path = FuzzSupport::InPrivateFolder("scene.json");
    FuzzSupport::WriteInput(path, data, size);

    Movra::Scenes::SceneManagerCore<SceneId> manager;
    manager.nameIds = {{"secret.bunker", SceneId::SecretBunker}};
    manager.declaredVariables = PublishedVariables();
    manager.prefabManager.parseJson(prefabs);
    try {
        manager.ParseJson(path);
    } catch (const std::exception&) {
        // Rejected: the reader said why.
    }
    for (const auto& [id, scene] : manager.scenes) {
        try {
            Play(scene, renderer);
        } catch (const std::exception&) {
            // Content that fails as it starts (a variable of the wrong kind) fails here.
        }
    }
    return 0;
}
