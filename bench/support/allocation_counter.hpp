#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/render_recorder.hpp"

namespace BenchSupport {

/// Heap allocations (malloc, calloc, realloc, operator new) of every thread since the program
/// started.
std::uint64_t AllocationCount();

/// Reports the allocations per iteration of a benchmark loop as the counter "allocs", and
/// marks the benchmark as failed when a call that must not allocate did.
class NoAllocationCheck {
  public:
    explicit NoAllocationCheck(benchmark::State& state);
    /// The same for a loop whose every iteration makes the render calls recorded in sdlCalls:
    /// what SDL itself allocates in them (the software renderer takes memory for a mirrored
    /// copy, for one) is measured on their replay, reported as "sdl_allocs" and not counted.
    NoAllocationCheck(benchmark::State& state, const RenderRecording& sdlCalls);
    ~NoAllocationCheck();
    NoAllocationCheck(const NoAllocationCheck&) = delete;
    NoAllocationCheck& operator=(const NoAllocationCheck&) = delete;

  private:
    benchmark::State& state_;
    std::uint64_t sdlPerIteration_ = 0;
    std::uint64_t before_;
};

}  // namespace BenchSupport
