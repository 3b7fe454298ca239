// Loads the game's own level, its prefab and scene files, through the scene manager as the
// program does, beside a bare baseline in the same run: the same files read and parsed by the
// JSON library alone. The "ratio" counter is the load's time over the baseline's; what the
// loader's checks and counts add must keep it where it was.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/geometry/geometry.hpp"
#include "engine/platform/audio/mixer_scope.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/window_scope.hpp"
#include "tests/support/game_catalogue.hpp"

namespace {

using Clock = std::chrono::steady_clock;

/// The ".json" files of the level's folders, as the load reads them.
std::vector<std::string> LevelFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"scenes/prefabs", "scenes"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(TestSupport::AssetFolder(folder))) {
            if (entry.path().extension() == ".json") {
                files.push_back(entry.path().string());
            }
        }
    }
    return files;
}

/// Every file read and parsed, nothing built.
std::size_t ParseOnly(const std::vector<std::string>& files) {
    std::size_t values = 0;
    for (const std::string& file : files) {
        std::ifstream stream(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(stream),
                               std::istreambuf_iterator<char>()};
        values += nlohmann::json::parse(text).size();
    }
    return values;
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_LoadLevel(benchmark::State& state) {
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
        TestSupport::LoadGameCatalogue(renderer);
        auto& scenes = SceneManager::Instance();
        scenes.nameIds = {{"secret.bunker", SceneId::SecretBunker}};
        RequirePlayableScenes(scenes);
        const std::vector<std::string> files = LevelFiles();
        double loadMs = 0;
        double parseMs = 0;
        for (auto _ : state) {
            auto start = Clock::now();
            benchmark::DoNotOptimize(ParseOnly(files));
            parseMs += MillisecondsSince(start);
            start = Clock::now();
            scenes.LoadAssets({TestSupport::AssetFolder("scenes/prefabs")},
                              {TestSupport::AssetFolder("scenes")});
            benchmark::DoNotOptimize(scenes.scenes.size());
            scenes.Release();
            loadMs += MillisecondsSince(start);
        }
        const auto iterations = static_cast<double>(state.iterations());
        state.counters["load_ms"] = loadMs / iterations;
        state.counters["parse_ms"] = parseMs / iterations;
        state.counters["ratio"] = loadMs / parseMs;
        Movra::Resources::ResourceManager::Instance().Release();
    }
    SDL_Quit();
}

}  // namespace

BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);
