/*
 * Builds a headless test scene for benchmarks. The constructor opens a 320 by 200 window and
 * renderer on SDL's dummy video driver and sets the settings singleton's logical size to match. It
 * then writes a generated PNG and two JSON descriptions into a temporary folder and loads them
 * into the resource catalogue singleton. The destructor tears this down in reverse order and
 * deletes the folder. Id looks names up in that same catalogue, so it only finds what the
 * constructor loaded.
 */
#include "bench/support/scene_bench.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/app/release_order.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "tests/support/png_file.hpp"

namespace BenchSupport {

SceneBench::SceneBench() : folder_(std::filesystem::temp_directory_path() / "tv_scene_bench") {
    // The last argument 0 keeps any SDL_VIDEODRIVER already set in the environment; only when none
    // is set does SDL use the dummy driver, which needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    window_ = std::make_unique<SDL2::WindowScope>("bench", Movra::Size(320, 200), false);
    // The renderer is built on the window, so the window must exist first, and the destructor
    // resets the renderer before the window.
    renderer_ = std::make_unique<SDL2::RendererScope>(*window_, Movra::Size(320, 200));
    auto& settings = Movra::Settings::SettingsManager::Instance();
    settings.logicalWidth = 320;
    settings.logicalHeight = 200;

    // Pictures and tiles on the top row, the font's 8 by 8 cells below: capitals from (0, 16),
    // digits from (0, 24) and the punctuation run that starts with the space from (80, 24).
    std::filesystem::create_directories(folder_);
    TestSupport::WritePng(folder_ / "parts.png", 256, 32,
                          {{0, 0, 32, 16, 0xFFFF0000},
                           {32, 0, 32, 16, 0xFF00FF00},
                           {0, 16, 208, 8, 0xFFFFFFFF},
                           {0, 24, 208, 8, 0xFF8080FF}});
    // Write aborts the whole process if the file cannot be opened, so a benchmark never starts
    // with a half-written catalogue.
    Write("parts.json", R"({"gfx": {
        "images": [{"name.id": "a", "width": 16, "height": 16,
                    "collider": {"name": "a", "type": "rectangle"}},
                   {"name.id": "b", "offset.x": 16, "width": 16, "height": 16}],
        "animations": [{"name.id": "run", "fps": 10, "width": 16, "height": 16,
                        "playback.mode": "loop"}],
        "fonts": [{"name.id": "mono", "char.size": {"width": 8, "height": 8},
                   "letters.offset": {"x": 0, "y": 16}, "digits.offset": {"x": 0, "y": 24},
                   "specialsA.offset": {"x": 80, "y": 24}}],
        "tilesets": [{"name.id": "tiles", "offset": {"x": 0, "y": 0},
                      "tile.size": {"width": 16, "height": 16}, "columns": 4, "rows": 1}]}})");
    Write("pair.json", R"({"gfx": {"images.matrices": [
        {"name.id": "pair", "columns": 2, "resource.ref.ids": ["a", "b"]}]}})");
    auto& catalogue = Movra::Resources::ResourceManager::Instance();
    // parseGraphicsJson takes the renderer, so the renderer must exist before the catalogue is
    // filled.
    catalogue.parseGraphicsJson(*renderer_, (folder_ / "parts.png").string(),
                                (folder_ / "parts.json").string(), {});
    // The compounds come after the graphics because "pair" refers to "a" and "b" by name, and
    // those names come from parts.json.
    catalogue.parseCompoundsJson((folder_ / "pair.json").string(), {});
}

SceneBench::~SceneBench() {
    // ReleaseOrder::RunAll runs while the renderer and window still exist; only then are they
    // reset and SDL shut down.
    Movra::Platform::ReleaseOrder::RunAll();
    renderer_.reset();
    window_.reset();
    SDL_Quit();
    // The folder is removed last, once nothing loaded from it is still in use.
    std::filesystem::remove_all(folder_);
}

Movra::Resources::Id SceneBench::Id(const std::string& name) const {
    return Movra::Resources::ResourceManager::Instance().CheckNameId(name);
}

void SceneBench::Write(const std::string& name, const std::string& text) const {
    std::FILE* file = std::fopen((folder_ / name).string().c_str(), "w");
    if (file == nullptr) {
        std::abort();
    }
    std::fputs(text.c_str(), file);
    std::fclose(file);
}

}  // namespace BenchSupport
