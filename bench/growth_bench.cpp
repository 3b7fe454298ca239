// How the cost of play grows with the work. A play frame of the real level with extra objects
// (sensors, which collide with nothing the rules know) in its nearest background layer, all in
// view or all off-screen; and one collider query, as the hero's move makes it, over a layer of
// colliders on a grid. Both scan every object of the asked layers, so their cost grows with
// the object count; "ns_per_collider" is the query's time over its colliders.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.hpp"
#include "bench/support/play_bench.hpp"
#include "bench/support/scene_bench.hpp"
#include "bench/support/thread_time.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/scenes/objects/animation_object.hpp"
#include "engine/scenes/objects/image_object.hpp"
#include "engine/scenes/scene/scene.hpp"
#include "engine/scenes/scene/scene_collider_buffer.hpp"

namespace {

using namespace Movra;
using namespace Movra::Scenes;

/// Times a collider query asked one of the extra objects for its colliders.
std::uint64_t asked = 0;

/// A sensor that counts the collider queries that ask it.
class CountedSensor final : public AnimationObject {
  public:
    using AnimationObject::AnimationObject;

    void CollectColliders(const Rectangle& query, const std::optional<Position>& from,
                          const std::optional<Position>& offset,
                          Colliders::ColliderSink& sink) const override {
        ++asked;
        AnimationObject::CollectColliders(query, from, offset, sink);
    }
};

/// Objects added at the end of the nearest background layer of a game's scene, taken out of
/// it again before they go.
class ExtraObjects {
  public:
    ExtraObjects(Scene& scene, int count, bool visible)
        : layer_(scene.layers[scene.backgroundCount - 1]), kept_(layer_.objects.size()) {
        const Resources::Id id =
            Resources::ResourceManager::Instance().CheckNameId("sensor.left.off");
        const Position view(scene.camera.zeroPosition.x + scene.camera.viewPosition.x,
                            scene.camera.zeroPosition.y + scene.camera.viewPosition.y);
        for (int i = 0; i < count; ++i) {
            // In view: spread over the screen. Off-screen: rows of them right of the view.
            const Position at = visible
                                    ? Position(view.x + i * 37 % 300, view.y + i * 53 % 180)
                                    : Position(view.x + 400 + i % 100 * 20, view.y + i / 100 * 20);
            objects_.push_back(std::make_unique<CountedSensor>(id, at, std::nullopt, std::nullopt,
                                                               ModifierList{}));
            objects_.back()->Start();
            layer_.objects.emplace_back(*objects_.back());
        }
    }
    ~ExtraObjects() {
        layer_.objects.erase(layer_.objects.begin() + static_cast<std::ptrdiff_t>(kept_),
                             layer_.objects.end());
    }
    ExtraObjects(const ExtraObjects&) = delete;
    ExtraObjects& operator=(const ExtraObjects&) = delete;

  private:
    Layer& layer_;
    std::size_t kept_;
    std::vector<std::unique_ptr<CountedSensor>> objects_;
};

void PlayFrameWithObjects(benchmark::State& state) {
    BenchSupport::PlayBench bench(1);
    const int count = static_cast<int>(state.range(0));
    const ExtraObjects extra(bench.game().scene, count, state.range(1) != 0);
    // The first frames grow what the new objects need.
    for (int i = 0; i < 10; ++i) {
        bench.Frame();
    }
    const std::uint64_t before = asked;
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state) {
        bench.Frame();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frame_us"] = (BenchSupport::ThreadSeconds() - start) * 1e6 / frames;
    if (count > 0) {
        state.counters["queries_per_frame"] = static_cast<double>(asked - before) / count / frames;
    }
}
BENCHMARK(PlayFrameWithObjects)
    ->ArgNames({"objects", "visible"})
    ->ArgsProduct({{0, 100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

/// A scene whose one background layer holds count images with a 16 by 16 collider, 20
/// pixels apart in rows of 1,000.
struct ColliderGrid {
    ColliderGrid(const BenchSupport::SceneBench& bench, int count) {
        constexpr int kColumns = 1000;
        std::vector<Entry> entries;
        for (int i = 0; i < count; ++i) {
            images.push_back(std::make_unique<ImageObject>(
                bench.Id("a"), Position(i % kColumns * 20, i / kColumns * 20), std::nullopt, -1,
                std::nullopt, ModifierList{}));
            entries.emplace_back(*images.back());
        }
        const Zone world(
            Rectangle(Position(0, 0), Size(kColumns * 20, (count / kColumns + 1) * 20 + 200)));
        scene = std::make_unique<Scene>(
            "grid", Camera({0, 0}, {0, 0}, world, Zone(Rectangle({100, 60}, Size(120, 80)))), world,
            Position(0, 0), std::vector<Layer>{Layer("grid", {10, 10}, entries, std::nullopt)},
            Layer("playfield", {10, 10}, {}, std::nullopt), std::vector<Layer>{},
            std::map<std::string, unsigned>{});
    }

    std::vector<std::unique_ptr<ImageObject>> images;
    std::unique_ptr<Scene> scene;
};

void ColliderQuery(benchmark::State& state) {
    const BenchSupport::SceneBench bench;
    const int count = static_cast<int>(state.range(0));
    const ColliderGrid grid(bench, count);
    // The hero's box in a step of his walk: it meets two columns of the first two rows.
    const Rectangle query(Position(105, 2), Size(16, 28));
    const Position from(103, 2);
    SceneColliderBuffer found;
    grid.scene->GetBackgroundsColliders(query, from, found);
    const double start = BenchSupport::ThreadSeconds();
    {
        BenchSupport::NoAllocationCheck check(state);
        for (auto _ : state) {
            grid.scene->GetBackgroundsColliders(query, from, found);
            benchmark::DoNotOptimize(found.size());
        }
    }
    const double spent = BenchSupport::ThreadSeconds() - start;
    state.counters["found"] = static_cast<double>(found.size());
    state.counters["ns_per_collider"] =
        spent * 1e9 / static_cast<double>(state.iterations()) / count;
}
BENCHMARK(ColliderQuery)->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);

}  // namespace
