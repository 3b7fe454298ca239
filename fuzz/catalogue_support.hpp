#pragma once

// Shared set-up of the scene and prefab file fuzz targets: a fixed catalogue with a resource of
// every type, made once per process, and the game's two variables, written afresh per input.
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/scenes/variables/global_variables.hpp"
#include "fuzz/fuzz_support.hpp"

namespace SceneFuzzSupport {

/// Images "red" and "green", the animation "moving", the font "letters" and the tile set
/// "tiles" of the fixed picture; the images matrix "pair"; the sounds "beep" (once) and "hum"
/// (forever), the music "tune" and the cursor "hand", which no scene object may use.
constexpr const char* kGraphics = R"({"gfx": {
    "images": [
      {"name.id": "red", "width": 16, "collider": {"name": "stone", "type": "rectangle"}},
      {"name.id": "green", "offset.x": 16, "width": 16, "height": 8, "anchor": {"x": 4, "y": 4}}],
    "animations": [{"name.id": "moving", "fps": 5, "width": 16, "playback.mode": "loop",
                    "collider": {"name": "robot", "type": "rectangle.bottom"}}],
    "fonts": [{"name.id": "letters", "char.size": {"width": 2, "height": 4},
               "letters.offset": {"x": 0, "y": 0}, "collider": {"name": "t", "type": "rectangle"}}],
    "tilesets": [{"name.id": "tiles", "offset": {"x": 0, "y": 0},
                  "tile.size": {"width": 16, "height": 16}, "columns": 4, "rows": 2,
                  "colliders": [{"name": "ground", "type": "rectangle", "idxs": [0, 1]},
                                {"name": "platform", "type": "linesegment.top", "idxs": [2]}]}]}})";
constexpr const char* kCompounds = R"({"gfx": {"images.matrices": [
    {"name.id": "pair", "columns": 2, "resource.ref.ids": ["red", "green"]}]}})";
constexpr const char* kSounds = R"({"sfx": {"sounds": [{"name.id": "beep", "loop": 0},
    {"name.id": "hum", "loop": -1, "fade.out": 100}]}})";
constexpr const char* kMusics = R"({"msx": {"musics": [{"name.id": "tune", "loop": 0}]}})";
constexpr const char* kCursor = R"({"cursor": {"name.id": "hand"}})";

/// Silences the process, fills the single catalogue once over a renderer and a mixer made
/// first, so that they outlive it at exit, and gives the store the game's two variables.
inline SDL2::RendererScope& Prepare() {
    FuzzSupport::PrepareProcess();
    SDL2::RendererScope& renderer = FuzzSupport::Renderer();
    static const bool done = [&renderer] {
        FuzzSupport::OpenMixer();
        FuzzSupport::UseLogicalScreen();
        auto& catalogue = Movra::Resources::ResourceManager::Instance();
        catalogue.parseGraphicsJson(renderer, FuzzSupport::FixedPng(),
                                    FuzzSupport::WriteText("graphics.json", kGraphics), {});
        catalogue.parseCompoundsJson(FuzzSupport::WriteText("compounds.json", kCompounds), {});
        catalogue.parseSampleJson(FuzzSupport::FixedWav(),
                                  FuzzSupport::WriteText("sounds.json", kSounds), {});
        catalogue.parseMusicJson(FuzzSupport::FixedWav(),
                                 FuzzSupport::WriteText("musics.json", kMusics), {});
        catalogue.parseMouseCursorJson(FuzzSupport::FixedPng(),
                                       FuzzSupport::WriteText("cursor.json", kCursor), {});
        return true;
    }();
    (void)done;
    Movra::GlobalVariables::Instance().variables = {{"rifle.status", 1}, {"riding.lift", false}};
    return renderer;
}

}  // namespace SceneFuzzSupport
