#include <benchmark/benchmark.h>

#include "sounding.h"

static void BM_Placeholder(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Numdat);
}
BENCHMARK(BM_Placeholder);
