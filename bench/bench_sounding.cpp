#include <benchmark/benchmark.h>

#include "sounding.h"

static void BM_Placeholder(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(RMS);
}
BENCHMARK(BM_Placeholder);
