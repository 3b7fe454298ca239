// One frame of play on the real level, headless on the software renderer: the whole frame loop
// (input, move, interactions, drawing, the status bar and the mini-map). Beside it, frame by
// frame in turn, a bare loop that replays the render calls of one of its frames, recorded as
// the program made them ("ratio" is the frame's time over the replay's, both in processor time
// of the thread, so that other programs on a shared machine do not count), at pixel scales 1,
// 3 and 6. Then the heap allocations of steady frames, standing and walking, which must be none.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/support/allocation_counter.hpp"
#include "bench/support/play_bench.hpp"
#include "bench/support/render_recorder.hpp"
#include "bench/support/thread_time.hpp"

namespace {

/// Walking frames before a count starts: two turns to and fro, so that every buffer of the
/// frame has grown to what a walk needs.
constexpr int kWalkWarmUp = 240;
/// How far (thousandths of a pixel) the warm-up must carry him at least: half a walk's way.
constexpr int kLeastWalk = 28000;

void PlayFrame(benchmark::State& state) {
    BenchSupport::PlayBench bench(static_cast<int>(state.range(0)));
    const auto recording = BenchSupport::RenderRecording::Of([&bench] { bench.Frame(); });
    double frames = 0;
    double replays = 0;
    for (auto _ : state) {
        const double start = BenchSupport::ThreadSeconds();
        bench.Frame();
        const double framed = BenchSupport::ThreadSeconds();
        recording.Replay();
        const double replayed = BenchSupport::ThreadSeconds();
        frames += framed - start;
        replays += replayed - framed;
        state.SetIterationTime(framed - start);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["copies"] = static_cast<double>(recording.Copies());
    state.counters["bare_us"] = replays * 1e6 / iterations;
    state.counters["ratio"] = frames / replays;
}
BENCHMARK(PlayFrame)->ArgName("scale")->Arg(1)->Arg(3)->Arg(6)->UseManualTime()->Unit(
    benchmark::kMicrosecond);

void PlayFrameAllocationsStanding(benchmark::State& state) {
    BenchSupport::PlayBench bench(1);
    BenchSupport::NoAllocationCheck check(state);
    for (auto _ : state) {
        bench.Frame();
    }
}
BENCHMARK(PlayFrameAllocationsStanding)->Unit(benchmark::kMicrosecond);

void PlayFrameAllocationsWalking(benchmark::State& state) {
    BenchSupport::PlayBench bench(1);
    int left = bench.game().position.x;
    int right = left;
    for (int i = 0; i < kWalkWarmUp; ++i) {
        bench.WalkingFrame();
        left = std::min(left, bench.game().position.x);
        right = std::max(right, bench.game().position.x);
    }
    if (right - left < kLeastWalk) {
        state.SkipWithError("the hero did not walk");
        return;
    }
    BenchSupport::NoAllocationCheck check(state);

    for (auto _ : state) {
        bench.WalkingFrame();
    }
}
BENCHMARK(PlayFrameAllocationsWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
