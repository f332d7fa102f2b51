// Forward curves and fits of a 19-reading, 4-layer sounding:
// AB/2 = 10^(i/6) m, i = 0..18 (1 m to 1000 m, six readings per decade).
#include <benchmark/benchmark.h>

#include "sounding.h"

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kReadings = 19;
constexpr int kLayers = 4;

// h1, h2, h3 (m), then rho1..rho4 (ohm-m): a K-H type section.
real_1d_array trueModel()
{
    real_1d_array x("[2, 8, 30, 100, 20, 300, 50]");
    return x;
}

real_1d_array spacings()
{
    real_1d_array ab;
    ab.setlength(kReadings);
    for (int i = 0; i < kReadings; i++)
        ab[i] = std::pow(10.0, i / 6.0);
    return ab;
}

// Puts the sounding in the process-wide state with field values made by the
// given array's forward curve of the true model and a few per cent of fixed noise.
void loadSounding(int arrayType)
{
    AB = spacings();
    Numdat = kReadings;
    Numlay = kLayers;
    AryTyp = arrayType;
    RField.setlength(kReadings);
    RRR.setlength(kReadings);
    for (int i = 0; i < kReadings; i++)
        RField[i] = 0.0;
    if (arrayType == 1)
        FowardCalc(trueModel());
    else
        FowardCalcWenner(trueModel());
    for (int i = 0; i < kReadings; i++)
        RField[i] = RRR[i] * (1.0 + 0.03 * std::sin(1.7 * i));
}

// Starting model by the Guess rule: stride N / n over the readings.
real_1d_array guessModel()
{
    real_1d_array x;
    x.setlength(2 * kLayers - 1);
    const int step = kReadings / kLayers;
    for (int j = 0; j < kLayers - 1; j++)
        x[j] = AB[j * step];
    for (int k = 0; k < kLayers; k++)
        x[kLayers - 1 + k] = RField[k * step];
    return x;
}

void BM_VES1dmod1(benchmark::State& state)
{
    real_1d_array r("[100, 20, 300, 50]");
    real_1d_array t("[2, 8, 30]");
    const real_1d_array ab = spacings();
    for (auto _ : state) {
        for (int i = 0; i < kReadings; i++)
            benchmark::DoNotOptimize(VES1dmod1(r, t, kLayers, ab[i]));
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}
BENCHMARK(BM_VES1dmod1);

void BM_FowardCalc(benchmark::State& state)
{
    loadSounding(1);
    const real_1d_array x = trueModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(FowardCalc(x));
}
BENCHMARK(BM_FowardCalc);

void BM_FowardCalcWenner(benchmark::State& state)
{
    loadSounding(2);
    const real_1d_array x = trueModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(FowardCalcWenner(x));
}
BENCHMARK(BM_FowardCalcWenner);

// The fit prints three lines per run; they go to /dev/null while it is timed.
void BM_doit(benchmark::State& state)
{
    const int arrayType = static_cast<int>(state.range(0));
    loadSounding(arrayType);
    const real_1d_array field = RField;
    const real_1d_array ab = AB;
    const real_1d_array start = guessModel();
    real_1d_array lo = start, hi = start;
    for (int i = 0; i < lo.length(); i++) {
        lo[i] = 0.01;
        hi[i] = start[i] * 100;
    }
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    double rms = 0.0;
    for (auto _ : state) {
        real_1d_array x = start;
        doit(field, ab, kReadings, kLayers, x, lo, hi);
        rms = arrayType == 1 ? FowardCalc(x) : FowardCalcWenner(x);
    }
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(devnull);
    close(saved);
    state.counters["rms"] = rms;
}
BENCHMARK(BM_doit)->Arg(1)->Arg(2)->ArgName("AryTyp")->Unit(benchmark::kMillisecond);

} // namespace
