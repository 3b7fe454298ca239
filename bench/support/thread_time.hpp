#pragma once

#include <ctime>

namespace BenchSupport {

/// The processor time of the calling thread in seconds: what other programs on a shared machine
/// do does not count, so side-by-side figures stay comparable on a busy machine.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace BenchSupport
