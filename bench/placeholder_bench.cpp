/*
 * Times copying the program's name into a std::string, kept live so the copy is not optimised
 * away.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "game/play/version.hpp"

static void BM_VersionName(benchmark::State& state) {
    for (auto _ : state) {
        std::string name = Version::kProgramName;
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_VersionName);
