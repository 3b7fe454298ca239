#pragma once

// The fixed catalogue that the fuzzed files refer to: a resource of every type, cut from the fixed
// picture and tone of fuzz_support.hpp. The targets share the single catalogue, filled once per
// process; a target whose reader adds to a catalogue reads the fixed pictures into a fresh one
// for every input instead.
#include <string>

#include "engine/platform/render/renderer_scope.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/scenes/variables/global_variables.hpp"
#include "fuzz/fuzz_support.hpp"

namespace CatalogueSupport {

/// Images "red", "green", "blue" and "white"; animations "moving", "walk", "jump" and "blink";
/// the font "letters" and the tile set "tiles".
constexpr const char* kGraphics = R"({"gfx": {
    "images": [
      {"name.id": "red", "width": 16, "collider": {"name": "stone", "type": "rectangle"}},
      {"name.id": "green", "offset.x": 16, "width": 16, "height": 8, "anchor": {"x": 4, "y": 4}},
      {"name.id": "blue", "offset.x": 32, "width": 16, "anchor": "center"},
      {"name.id": "white", "offset.x": 48, "collider": {"name": "w", "type": "rectangle"}}],
    "animations": [
      {"name.id": "moving", "fps": 5, "width": 16, "playback.mode": "loop",
       "collider": {"name": "robot", "type": "rectangle.bottom"}},
      {"name.id": "walk", "fps": 8, "width": 16, "playback.mode": "loop"},
      {"name.id": "jump", "fps": 20, "width": 16, "ntimes": 2, "playback.mode": "pingpong"},
      {"name.id": "blink", "fps": 2000, "frames": [{"x": 0, "y": 0}],
       "playback.mode": "pingpong.loop"}],
    "fonts": [{"name.id": "letters", "char.size": {"width": 2, "height": 4},
               "letters.offset": {"x": 0, "y": 0}, "collider": {"name": "t", "type": "rectangle"}}],
    "tilesets": [{"name.id": "tiles", "offset": {"x": 0, "y": 0},
                  "tile.size": {"width": 16, "height": 16}, "columns": 4, "rows": 2,
                  "colliders": [{"name": "ground", "type": "rectangle", "idxs": [0, 1]},
                                {"name": "platform", "type": "linesegment.top", "idxs": [2]}]}]}})";
/// The images matrix "pair"; the sounds "beep" (once) and "hum" (forever), the music "tune" and
/// the cursor "hand", which no scene object or layout may use.
constexpr const char* kCompounds = R"({"gfx": {"images.matrices": [
    {"name.id": "pair", "columns": 2, "resource.ref.ids": ["red", "green"]}]}})";
constexpr const char* kSounds = R"({"sfx": {"sounds": [{"name.id": "beep", "loop": 0},
    {"name.id": "hum", "loop": -1, "fade.out": 100}]}})";
constexpr const char* kMusics = R"({"msx": {"musics": [{"name.id": "tune", "loop": 0}]}})";
constexpr const char* kCursor = R"({"cursor": {"name.id": "hand"}})";

/// Reads the fixed pictures into catalogue.
inline void ReadGraphics(Movra::Resources::ResourceManagerCore& catalogue,
                         const SDL2::RendererScope& renderer) {
    static const std::string description = FuzzSupport::WriteText("graphics.json", kGraphics);
    catalogue.parseGraphicsJson(renderer, FuzzSupport::FixedPng(), description, {});
}

/// Silences the process and fills the single catalogue once, over a renderer and a mixer made
/// first so that they outlive it at exit; returns the renderer.
inline SDL2::RendererScope& Prepare() {
    FuzzSupport::PrepareProcess();
    SDL2::RendererScope& renderer = FuzzSupport::Renderer();
    static const bool done = [&renderer] {
        FuzzSupport::OpenMixer();
        FuzzSupport::UseLogicalScreen();
        auto& catalogue = Movra::Resources::ResourceManager::Instance();
        ReadGraphics(catalogue, renderer);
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
    return renderer;
}

/// Gives the store the game's two variables as a game begins.
inline void ResetVariables() {
    Movra::GlobalVariables::Instance().variables = {{"rifle.status", 1}, {"riding.lift", false}};
}

}  // namespace CatalogueSupport
