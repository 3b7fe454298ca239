// One frame of play on the real level, headless on the software renderer at pixel scale 1: the
// whole frame loop (input, move, interactions, drawing, the status bar and the mini-map) with
// the hero standing at his start, beside a bare SDL_RenderCopy loop of as many 20 by 20
// pictures as the frame shows: the visible tiles of the tile maps and one for every other
// object whose place lies in the view ("ratio" is the frame's time over the loop's).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/collision/geometry_utils.hpp"
#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/sdl2_app.hpp"
#include "engine/platform/time/time_source.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/scenes/objects/tiles_matrix_object.hpp"
#include "game/play/game/game.hpp"
#include "game/screens/game_texts.hpp"
#include "tests/support/game_catalogue.hpp"
#include "tests/support/manual_time.hpp"
#include "tests/support/window_settings.hpp"

namespace {

constexpr int kCell = 20;

/// The game on the real level in a scratch folder (the settings file is written there at exit),
/// every sleep of the frame loop on a manual clock that never waits.
class PlayBench {
  public:
    PlayBench() : folder_(std::filesystem::temp_directory_path() / "play_frame_bench") {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        SDL2::TimeSource::Install(&time_);
        TestSupport::UseWindowSettings("bench", 1, false);
        app_ = std::make_unique<SDL2App>(true);
        TestSupport::LoadGameCatalogue(Renderer());
        TestSupport::LoadPlayAssets();
        RegisterGameTexts();
        game = std::make_unique<Game>(Renderer());
        game->BeforeFirstFrame();
        // He lands at his start and stands there.
        for (int i = 0; i < 120; ++i) {
            game->Frame();
        }
    }
    ~PlayBench() {
        game.reset();
        app_.reset();
        SDL2::TimeSource::Install(nullptr);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    PlayBench(const PlayBench&) = delete;
    PlayBench& operator=(const PlayBench&) = delete;

    SDL2::RendererScope& Renderer() { return AppContext::Instance().renderer; }

    /// The pictures the frame draws: visible tiles, and the other objects placed in the view.
    int VisiblePictures() const {
        const Movra::Scenes::Scene& scene = game->scene;
        const Movra::Position view = scene.camera.viewPosition;
        const Movra::Rectangle screen(view, Movra::Size(320, 200));
        int count = 1;  // the hero
        for (const Movra::Scenes::Layer& layer : scene.layers) {
            for (const Movra::Scenes::Entry& entry : layer.objects) {
                const Movra::Scenes::Object& object = entry.object();
                const auto* map = dynamic_cast<const Movra::Scenes::TilesMatrixObject*>(&object);
                if (map == nullptr) {
                    count += Movra::GeometryUtils::IsInside(object.position, screen) ? 1 : 0;
                    continue;
                }
                const auto& tiles = map->GetTiles();
                for (int row = view.y / kCell; row <= (view.y + 200) / kCell; ++row) {
                    for (int column = view.x / kCell; column <= (view.x + 320) / kCell; ++column) {
                        const bool inside = row >= 0 && row < static_cast<int>(tiles.size()) &&
                                            column >= 0 &&
                                            column < static_cast<int>(tiles[row].size());
                        count += inside && tiles[row][column] >= 0 ? 1 : 0;
                    }
                }
            }
        }
        return count;
    }

    std::unique_ptr<Game> game;

  private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
    TestSupport::ManualTime time_{1000};
    std::unique_ptr<SDL2App> app_;
};

/// The time of one frame of the bare loop: as many copies of one 20 by 20 picture as the
/// frame shows pictures, with the frame's clear and present.
double BareNanoseconds(PlayBench& bench, int pictures) {
    auto& catalogue = Movra::Resources::ResourceManager::Instance();
    SDL_Texture* texture =
        catalogue.GetResource(catalogue.CheckNameId("arrow.up")).image().GetTexture().texture;
    SDL_Renderer* renderer = bench.Renderer().renderer;
    const SDL_Rect source{0, 0, kCell, kCell};
    constexpr int kRounds = 200;
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int round = 0; round < kRounds; ++round) {
        SDL_RenderClear(renderer);
        for (int i = 0; i < pictures; ++i) {
            const SDL_Rect target{i * kCell % 320, i * kCell / 320 * kCell % 200, kCell, kCell};
            SDL_RenderCopy(renderer, texture, &source, &target);
        }
        SDL_RenderPresent(renderer);
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    return seconds * 1e9 / kRounds;
}

void PlayFrame(benchmark::State& state) {
    PlayBench bench;
    const int pictures = bench.VisiblePictures();
    const double bare = BareNanoseconds(bench, pictures);
    const Uint64 start = SDL_GetPerformanceCounter();
    for (auto _ : state) {
        bench.game->Frame();
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    state.counters["pictures"] = pictures;
    state.counters["ratio"] = seconds * 1e9 / static_cast<double>(state.iterations()) / bare;
}
BENCHMARK(PlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
