// Shared helpers of the sounding tests: vectors from lists and a fixture that
// puts the process-wide state back to its start values around every test.
#pragma once

#include <gtest/gtest.h>

#include "sounding.h"
#include "../soundingstate.h"

#include <cmath>
#include <initializer_list>
#include <string>

inline real_1d_array vec(std::initializer_list<double> values)
{
    real_1d_array v;
    v.setlength(static_cast<alglib::ae_int_t>(values.size()));
    int i = 0;
    for (double d : values)
        v[i++] = d;
    return v;
}

// Tolerance of a value given to `digits` significant digits.
inline double sigTolerance(double expected, int digits)
{
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(expected))));
    return 0.5 * std::pow(10.0, exponent - digits + 1) * 1.0001;
}

class SoundingTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() { ResetSoundingState(); }

    // Readings into the state, RRR sized to match (as Forward does).
    static void load(const real_1d_array& ab, const real_1d_array& field, int layers)
    {
        AB = ab;
        RField = field;
        Numdat = static_cast<int>(ab.length());
        Numlay = layers;
        RRR.setlength(Numdat);
        for (int i = 0; i < Numdat; i++)
            RRR[i] = 0.0;
    }
};
