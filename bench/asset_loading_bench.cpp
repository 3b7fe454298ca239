// Loads a generated asset tree of pictures, sounds and descriptions through LoadAssets. The
// "ms_per_file" counter is the time per file pair; it must stay flat as the tree grows.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/audio/mixer_scope.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/window_scope.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "tests/support/png_file.hpp"
#include "tests/support/wav_file.hpp"

namespace {

// Makes the parent folders first, so the stream can open the file in a folder that does not exist
// yet; the stream is a temporary, so the text is flushed and the file closed by the end of this
// statement.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

/// A tree of files / 4 sounds, files / 2 pictures of images and animations and files / 4
/// compound descriptions, below a fresh temporary folder.
std::filesystem::path MakeTree(int files) {
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable string
    // whose buffer is handed over.
    std::string pattern = (std::filesystem::temp_directory_path() / "tv-bench-XXXXXX").string();
    // Without a fresh folder there is no tree to load, so the run stops here.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    const std::filesystem::path root = pattern;
    // One sound per four files, each a 30 ms tone with a description naming it; for 100 files that
    // is 25 sounds.
    for (int i = 0; i < files / 4; ++i) {
        const std::string name = "s" + std::to_string(i);
        std::filesystem::create_directories(root / "sfx");
        TestSupport::WriteToneWav(root / "sfx" / (name + ".wav"), 30);
        WriteText(root / "sfx" / (name + ".json"),
                  R"({"sfx": {"sounds": [{"name.id": ")" + name + R"(", "loop": 0}]}})");
    }
    // One picture per two files: a 64 by 32 PNG with two 32 by 32 squares, described as two images
    // and one animation of the same picture; for 100 files that is 50 pictures.
    for (int i = 0; i < files / 2; ++i) {
        const std::string name = "g" + std::to_string(i);
        TestSupport::WritePng(root / "gfx" / (name + ".png"), 64, 32,
                              {{0, 0, 32, 32, 0xFFFF0000}, {32, 0, 32, 32, 0xFF00FF00}});
        WriteText(root / "gfx" / (name + ".json"),
                  R"({"gfx": {"images": [{"name.id": ")" + name + R"(.a", "width": 32},
                      {"name.id": ")" +
                      name + R"(.b", "offset.x": 32, "anchor": "center"}],
                    "animations": [{"name.id": ")" +
                      name +
                      R"(.run", "fps": 10, "width": 16, "playback.mode": "loop",
                      "collider": {"name": "body", "type": "rectangle"}}]}})");
    }
    // Matrix i refers to pictures g<i>.a and g<i>.b, and i stays below files / 4, itself below
    // files / 2, so every picture a matrix names has been written.
    for (int i = 0; i < files / 4; ++i) {
        const std::string name = "g" + std::to_string(i);
        WriteText(root / "compounds" / ("m" + std::to_string(i) + ".json"),
                  R"({"gfx": {"images.matrices": [{"name.id": "m)" + std::to_string(i) +
                      R"(", "columns": 2, "resource.ref.ids": [")" + name + R"(.a", ")" + name +
                      R"(.b"]}]}})");
    }
    // The caller removes the tree when it is done.
    return root;
}

void BM_LoadAssets(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    // An overwrite flag of 0 keeps any driver the environment already names.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        SDL2::WindowScope window("bench", Movra::Size(320, 200), false);
        SDL2::RendererScope renderer(window, Movra::Size(320, 200));
        SDL2::MixerScope mixer;
        // The tree is written once, outside the timed loop, so file creation is never measured.
        const std::filesystem::path root = MakeTree(files);
        Movra::Resources::AssetPaths paths;
        paths.sampleFolders = {(root / "sfx").string()};
        paths.graphicsFolders = {(root / "gfx").string()};
        paths.compoundFolders = {(root / "compounds").string()};
        double loadingMs = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            // A fresh catalogue each pass starts empty, and its Release falls inside the timed
            // span.
            Movra::Resources::ResourceManagerCore catalogue;
            catalogue.LoadAssets(renderer, paths, {}, nullptr, false);
            benchmark::DoNotOptimize(catalogue.resources.size());
            catalogue.Release();
            loadingMs +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        }
        // Divides by the file argument and the pass count: 200 files, 10 passes and 3000 ms in all
        // give 1.5.
        state.counters["ms_per_file"] =
            loadingMs / (static_cast<double>(files) * static_cast<double>(state.iterations()));
        // The tree is removed only after the counters are set.
        std::filesystem::remove_all(root);
    }
    SDL_Quit();
}

}  // namespace

// Doubling the argument twice shows whether the time per file stays flat as the tree grows.
BENCHMARK(BM_LoadAssets)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
