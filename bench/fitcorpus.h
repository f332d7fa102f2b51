// A corpus of synthetic fits: 19 readings, AB/2 = 10^(i/6) m for i = 0..18, over
// earths of 2 to 5 layers; the field values are the array's curve of the earth with
// up to 3 % of fixed noise; each fit starts from the Guess model (stride readings / layers)
// with bounds 0.01 and 100 times the start. Shared by the fit benchmarks and tests.
#pragma once

#include "sounding.h"

#include <cmath>
#include <vector>

namespace fitcorpus {

constexpr int kReadings = 19;

struct Fit {
    int arrayType;  // 1 Schlumberger, 2 Wenner
    int layers;
    real_1d_array field, ab, start, lower, upper;
};

// Earth `variant` of n layers: thicknesses growing with depth, resistivities alternating.
inline real_1d_array earth(int n, int variant)
{
    real_1d_array x;
    x.setlength(2 * n - 1);
    for (int j = 0; j < n - 1; j++)
        x[j] = (1.0 + 0.6 * variant) * std::pow(3.0, j);
    for (int j = 0; j < n; j++)
        x[n - 1 + j] = j % 2 == 0 ? 60.0 + 45.0 * variant + 30.0 * j : 6.0 + 4.0 * variant + 2.0 * j;
    return x;
}

inline real_1d_array spacings()
{
    real_1d_array ab;
    ab.setlength(kReadings);
    for (int i = 0; i < kReadings; i++)
        ab[i] = std::pow(10.0, i / 6.0);
    return ab;
}

// Puts the readings into the process-wide state and builds the fit; the field values
// come from the array's forward curve of the earth.
inline Fit makeFit(int arrayType, int n, const real_1d_array& trueModel, int seed)
{
    Fit f{arrayType, n, {}, spacings(), {}, {}, {}};
    AB = f.ab;
    Numdat = kReadings;
    Numlay = n;
    RField.setlength(kReadings);
    RRR.setlength(kReadings);
    for (int i = 0; i < kReadings; i++)
        RField[i] = 0.0;
    if (arrayType == 1)
        FowardCalc(trueModel);
    else
        FowardCalcWenner(trueModel);
    f.field.setlength(kReadings);
    for (int i = 0; i < kReadings; i++)
        f.field[i] = RRR[i] * (1.0 + 0.03 * std::sin(1.7 * i + seed));
    f.start.setlength(2 * n - 1);
    const int step = kReadings / n;
    for (int j = 0; j < n - 1; j++)
        f.start[j] = f.ab[j * step];
    for (int k = 0; k < n; k++)
        f.start[n - 1 + k] = f.field[k * step];
    f.lower = f.start;
    f.upper = f.start;
    for (int i = 0; i < f.start.length(); i++) {
        f.lower[i] = 0.01;
        f.upper[i] = f.start[i] * 100;
    }
    return f;
}

// variants earths per layer count, 2 to 5 layers, for one array.
inline std::vector<Fit> corpus(int arrayType, int variants)
{
    std::vector<Fit> fits;
    for (int n = 2; n <= 5; n++)
        for (int v = 0; v < variants; v++)
            fits.push_back(makeFit(arrayType, n, earth(n, v), 3 * n + v));
    return fits;
}

} // namespace fitcorpus
