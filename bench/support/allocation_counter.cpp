// Counts every heap allocation of the benchmark program: malloc, calloc and realloc are
// interposed here, in front of the C library's, so the count also sees the allocations of SDL,
// the C library itself and the standard library's operator new (which allocates through
// malloc). operator new is replaced as well, so that a C++ runtime whose new does not go
// through malloc is still counted, once.
#include "bench/support/allocation_counter.hpp"

#include <atomic>
#include <cstddef>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void __libc_free(void* memory);
}

namespace {

std::atomic<std::uint64_t> allocations{0};

void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

void* New(std::size_t size) {
    Count();
    if (void* memory = __libc_malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

namespace BenchSupport {

std::uint64_t AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

NoAllocationCheck::NoAllocationCheck(benchmark::State& state)
    : state_(state), before_(AllocationCount()) {}

NoAllocationCheck::NoAllocationCheck(benchmark::State& state, const RenderRecording& sdlCalls)
    : state_(state) {
    // The first replay lets SDL grow what it keeps from call to call.
    sdlCalls.Replay();
    const std::uint64_t start = AllocationCount();
    sdlCalls.Replay();
    sdlPerIteration_ = AllocationCount() - start;
    before_ = AllocationCount();
}

NoAllocationCheck::~NoAllocationCheck() {
    const std::uint64_t all = AllocationCount() - before_;
    const std::uint64_t sdl = sdlPerIteration_ * static_cast<std::uint64_t>(state_.iterations());
    const std::uint64_t made = all > sdl ? all - sdl : 0;
    state_.counters["allocs"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    if (sdlPerIteration_ != 0) {
        state_.counters["sdl_allocs"] = static_cast<double>(sdlPerIteration_);
    }
    if (made != 0) {
        state_.SkipWithError("the measured call allocated on the heap");
    }
}

}  // namespace BenchSupport

extern "C" {

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) {
    Count();
    return __libc_realloc(memory, size);
}

}  // extern "C"

void* operator new(std::size_t size) {
    return New(size);
}

void* operator new[](std::size_t size) {
    return New(size);
}

void operator delete(void* memory) noexcept {
    __libc_free(memory);
}

void operator delete[](void* memory) noexcept {
    __libc_free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    __libc_free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    __libc_free(memory);
}
