// Forward curves and fits of a 19-reading, 4-layer sounding:
// AB/2 = 10^(i/6) m, i = 0..18 (1 m to 1000 m, six readings per decade),
// and the fits of the corpus in fitcorpus.h.
#include <benchmark/benchmark.h>

#include "fitcorpus.h"
#include "sounding.h"

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kReadings = fitcorpus::kReadings;
constexpr int kLayers = 4;

// h1, h2, h3 (m), then rho1..rho4 (ohm-m): a K-H type section.
real_1d_array trueModel()
{
    real_1d_array x("[2, 8, 30, 100, 20, 300, 50]");
    return x;
}

// The same section with every value moved a little: no layer in common with trueModel.
real_1d_array otherModel()
{
    real_1d_array x("[2.1, 8.4, 31.5, 105, 21, 315, 52.5]");
    return x;
}

// The sounding of the true model in the process-wide state, with a few per cent of fixed noise.
fitcorpus::Fit loadSounding(int arrayType)
{
    AryTyp = arrayType;
    fitcorpus::Fit f = fitcorpus::makeFit(arrayType, kLayers, trueModel(), 0);
    RField = f.field;
    return f;
}

// The fit prints three lines per run; they go to /dev/null while it is timed.
class QuietStdout {
public:
    QuietStdout()
    {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        devnull_ = open("/dev/null", O_WRONLY);
        dup2(devnull_, STDOUT_FILENO);
    }
    ~QuietStdout()
    {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(devnull_);
        close(saved_);
    }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int saved_ = -1;
    int devnull_ = -1;
};

// Fits f from its start; returns the misfit of the fitted model.
double runFit(const fitcorpus::Fit& f)
{
    AryTyp = f.arrayType;
    real_1d_array x = f.start;
    doit(f.field, f.ab, kReadings, f.layers, x, f.lower, f.upper);
    return f.arrayType == 1 ? FowardCalc(x) : FowardCalcWenner(x);
}

void BM_VES1dmod1(benchmark::State& state)
{
    real_1d_array r("[100, 20, 300, 50]");
    real_1d_array t("[2, 8, 30]");
    const real_1d_array ab = fitcorpus::spacings();
    for (auto _ : state) {
        for (int i = 0; i < kReadings; i++)
            benchmark::DoNotOptimize(VES1dmod1(r, t, kLayers, ab[i]));
    }
    state.SetItemsProcessed(state.iterations() * kReadings);
}
BENCHMARK(BM_VES1dmod1);

// Whole curves: each call's model differs from the last one in every value.
void forwardCurves(benchmark::State& state, double (*forward)(const real_1d_array&))
{
    const real_1d_array models[2] = {trueModel(), otherModel()};
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(forward(models[k]));
        k = 1 - k;
    }
}

void BM_FowardCalc(benchmark::State& state)
{
    loadSounding(1);
    forwardCurves(state, FowardCalc);
}
BENCHMARK(BM_FowardCalc);

void BM_FowardCalcWenner(benchmark::State& state)
{
    loadSounding(2);
    forwardCurves(state, FowardCalcWenner);
}
BENCHMARK(BM_FowardCalcWenner);

void BM_doit(benchmark::State& state)
{
    const fitcorpus::Fit fit = loadSounding(static_cast<int>(state.range(0)));
    double rms = 0.0;
    {
        QuietStdout quiet;
        for (auto _ : state)
            rms = runFit(fit);
    }
    state.counters["rms"] = rms;
}
BENCHMARK(BM_doit)->Arg(1)->Arg(2)->ArgName("AryTyp")->Unit(benchmark::kMillisecond);

// The 24 fits of the corpus for one array (2 to 5 layers, six earths each).
void BM_fitCorpus(benchmark::State& state)
{
    const std::vector<fitcorpus::Fit> fits = fitcorpus::corpus(static_cast<int>(state.range(0)), 6);
    double rmsSum = 0.0;
    {
        QuietStdout quiet;
        for (auto _ : state) {
            rmsSum = 0.0;
            for (const fitcorpus::Fit& f : fits)
                rmsSum += runFit(f);
        }
    }
    state.counters["rms_sum"] = rmsSum;
}
BENCHMARK(BM_fitCorpus)->Arg(1)->Arg(2)->ArgName("AryTyp")->Unit(benchmark::kMillisecond);

} // namespace
