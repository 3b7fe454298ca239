// The allocation counter itself: every way of taking heap memory, the program's own and a
// shared library's, must count exactly once, or a benchmark that finds a call off the heap
// would prove nothing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "bench/support/allocation_counter.hpp"

namespace {

void AllocationCounterSeesEveryAllocator(benchmark::State& state) {
    constexpr std::uint64_t kAllocations = 5;
    std::uint64_t miscounted = 0;
    for (auto _ : state) {
        const std::uint64_t before = BenchSupport::AllocationCount();
        void* taken = std::malloc(24);
        benchmark::DoNotOptimize(taken);
        void* zeroed = std::calloc(3, 8);
        benchmark::DoNotOptimize(zeroed);
        void* grown = std::realloc(taken, 4096);
        benchmark::DoNotOptimize(grown);
        int* made = new int(7);
        benchmark::DoNotOptimize(made);
        void* library = SDL_malloc(16);
        benchmark::DoNotOptimize(library);
        miscounted += BenchSupport::AllocationCount() - before != kAllocations ? 1 : 0;
        SDL_free(library);
        delete made;
        std::free(grown);
        std::free(zeroed);
    }
    if (miscounted != 0) {
        state.SkipWithError("the allocation counter missed or doubled an allocation");
    }
}
BENCHMARK(AllocationCounterSeesEveryAllocator);

}  // namespace
