// One frame of a scene: a tile map under the whole view, a half-speed background of images and
// a playfield of every drawable kind, drawn through the scene's three groups. The frame must not
// touch the heap, and its cost must not grow with the size of the map ("ratio" compares it with
// plain texture copies of the same count of visible cells and pictures).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.hpp"
#include "bench/support/scene_bench.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/scenes/objects/animation_object.hpp"
#include "engine/scenes/objects/image_object.hpp"
#include "engine/scenes/objects/images_matrix_object.hpp"
#include "engine/scenes/objects/text_object.hpp"
#include "engine/scenes/objects/tiles_matrix_object.hpp"
#include "engine/scenes/scene/scene.hpp"

namespace {

using namespace Movra;
using namespace Movra::Scenes;

constexpr int kPictures = 40;

using BenchSupport::SceneBench;

/// The objects of a scene whose map has the given number of cells on each side.
struct World {
    World(const SceneBench& bench, int cells) {
        TilesMatrixObject::Tiles tiles(cells, std::vector<int>(cells));
        for (int r = 0; r < cells; ++r) {
            for (int c = 0; c < cells; ++c) {
                tiles[r][c] = (r + c) % 5 - 1;
            }
        }
        map = std::make_unique<TilesMatrixObject>(bench.Id("tiles"), Position(0, 0), tiles,
                                                  ModifierList{});
        for (int i = 0; i < kPictures; ++i) {
            const Position at{i * 37 % 600, i * 53 % 400};
            // Every other one fades with its distance from the middle of the view.
            const std::optional<int> alpha = i % 2 == 0 ? std::optional<int>(200) : std::nullopt;
            images.push_back(std::make_unique<ImageObject>(bench.Id("a"), at, std::nullopt, 160,
                                                           alpha, ModifierList{}));
        }
        animation = std::make_unique<AnimationObject>(bench.Id("run"), Position(100, 100),
                                                      std::nullopt, std::nullopt, ModifierList{});
        text = std::make_unique<TextObject>(bench.Id("mono"), Position(20, 20), "SCORE 000100",
                                            ModifierList{});
        pair = std::make_unique<ImagesMatrixObject>(bench.Id("pair"), Position(150, 120),
                                                    ModifierList{});

        std::vector<Entry> background;
        for (const auto& image : images) {
            background.emplace_back(*image);
        }
        const Zone world(Rectangle(Position(0, 0), Size(cells * 16, cells * 16)));
        scene = std::make_unique<Scene>(
            "bench", Camera({0, 0}, {8, 8}, world, Zone(Rectangle({100, 60}, Size(120, 80)))),
            world, Position(0, 0),
            std::vector<Layer>{Layer("map", {10, 10}, {Entry(*map)}, std::nullopt),
                               Layer("far", {5, 5}, background, std::nullopt)},
            Layer("playfield", {10, 10}, {Entry(*animation), Entry(*pair)}, std::nullopt),
            std::vector<Layer>{Layer("front", {10, 10}, {Entry(*text)}, std::nullopt)},
            std::map<std::string, unsigned>{});
        scene->Start();
    }

    std::unique_ptr<TilesMatrixObject> map;
    std::vector<std::unique_ptr<ImageObject>> images;
    std::unique_ptr<AnimationObject> animation;
    std::unique_ptr<TextObject> text;
    std::unique_ptr<ImagesMatrixObject> pair;
    std::unique_ptr<Scene> scene;
};

/// Plain copies of one texture: the visible cells of a 320 by 200 view of 16 pixel tiles plus
/// the pictures, the least any drawing of that frame could cost.
double BaselineNanoseconds(const SceneBench& bench) {
    const auto& image = Resources::ResourceManager::Instance().GetResource(bench.Id("a")).image();
    SDL_Texture* texture = image.GetTexture().texture;
    const SDL_Rect source{0, 0, 16, 16};
    constexpr int kCopies = 21 * 14 + kPictures + 4;
    constexpr int kRounds = 200;
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kCopies; ++i) {
            const SDL_Rect target{i * 16 % 320, i * 16 / 320 * 16, 16, 16};
            SDL_RenderCopy(bench.Renderer().renderer, texture, &source, &target);
        }
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    return seconds * 1e9 / kRounds;
}

void DrawSceneFrame(benchmark::State& state) {
    SceneBench bench;
    World world(bench, static_cast<int>(state.range(0)));
    const double baseline = BaselineNanoseconds(bench);
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto frame = [&] {
        world.scene->DrawBackgrounds(bench.Renderer());
        world.scene->DrawPlayfield(bench.Renderer(), {});
        world.scene->DrawForegrounds(bench.Renderer());
    };
    {
        BenchSupport::NoAllocationCheck check(state, BenchSupport::RenderRecording::Of(frame));
        for (auto _ : state) {
            frame();
        }
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    state.counters["ratio"] = seconds * 1e9 / static_cast<double>(state.iterations()) / baseline;
}
BENCHMARK(DrawSceneFrame)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
