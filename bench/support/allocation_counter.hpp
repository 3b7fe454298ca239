#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace BenchSupport {

/// Heap allocations made through operator new since the program started.
std::uint64_t AllocationCount();

/// Reports the allocations per iteration of a benchmark loop as the counter "allocs", and
/// marks the benchmark as failed when a call that must not allocate did.
class NoAllocationCheck {
  public:
    explicit NoAllocationCheck(benchmark::State& state)
        : state_(state), before_(AllocationCount()) {}
    ~NoAllocationCheck() {
        const std::uint64_t made = AllocationCount() - before_;
        state_.counters["allocs"] =
            benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
        if (made != 0) {
            state_.SkipWithError("the measured call allocated on the heap");
        }
    }
    NoAllocationCheck(const NoAllocationCheck&) = delete;
    NoAllocationCheck& operator=(const NoAllocationCheck&) = delete;

  private:
    benchmark::State& state_;
    std::uint64_t before_;
};

}  // namespace BenchSupport
