/*
 * Tests the Schlumberger forward routines FowardCalc and VES1dmod1. It checks curve values of
 * layered models, the one-layer case, and the misfit they return and store in __rms. It also
 * checks that only what Numdat and Numlay cover is read or written, and that invalid input is
 * refused before any state changes.
 */
#include "soundingtest.h"

#include <stdexcept>

using Schlumberger = SoundingTest;

// Apparent resistivity of layered models, to 6 significant digits.
TEST_F(Schlumberger, CurveValues)
{
    struct Case {
        const char* name;
        real_1d_array x;
        int layers;
        double spacing, expected;
    };
    const real_1d_array twoLayer = vec({10, 100, 10});
    const real_1d_array reverse = vec({10, 10, 100});
    const real_1d_array threeLayer = vec({5, 20, 100, 10, 1000});
    const Case cases[] = {
        {"two-layer 1 m", twoLayer, 2, 1, 99.9969},
        {"two-layer 10 m", twoLayer, 2, 10, 86.8987},
        {"two-layer 100 m", twoLayer, 2, 100, 10.3286},
        {"two-layer 1000 m", twoLayer, 2, 1000, 10.0310},
        {"two-layer far below the first thickness", twoLayer, 2, 0.1, 100.000},
        {"two-layer far beyond the total thickness", twoLayer, 2, 1e6, 10.0004},
        {"reverse 1 m", reverse, 2, 1, 10.0003},
        {"reverse 10 m", reverse, 2, 10, 11.7255},
        {"reverse 100 m", reverse, 2, 100, 54.1480},
        {"reverse 1000 m", reverse, 2, 1000, 97.3732},
        {"three-layer 1 m", threeLayer, 3, 1, 99.8798},
        {"three-layer 10 m", threeLayer, 3, 10, 51.8057},
        {"three-layer 100 m", threeLayer, 3, 100, 46.5691},
        {"three-layer 1000 m", threeLayer, 3, 1000, 342.440},
        {"thickness-0 layer changes nothing", vec({10, 0, 100, 50, 10}), 3, 10, 86.8987},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One spacing means one reading, so RRR[0] holds the curve value at that spacing.
        load(vec({c.spacing}), vec({0}), c.layers);
        FowardCalc(c.x);
        // For 86.8987 the exponent is 1, so the tolerance is 0.5*10^(1-6+1)*1.0001, about 5e-5.
        EXPECT_NEAR(RRR[0], c.expected, sigTolerance(c.expected, 6));
    }
}

TEST_F(Schlumberger, OneLayerGivesItsResistivity)
{
    // The spacings span from 0.01 to 5e4, and all must give exactly the layer's resistivity.
    load(vec({0.01, 1, 3.7, 100, 5e4}), vec({1, 1, 1, 1, 1}), 1);
    for (double rho : {100.0, 123.456}) {
        FowardCalc(vec({rho}));
        for (int i = 0; i < Numdat; i++)
            EXPECT_EQ(RRR[i], rho) << "rho " << rho << " at AB/2 " << AB[i];
    }
    // 37.1 is compared within a few units in the last place instead of exactly.
    FowardCalc(vec({37.1}));
    for (int i = 0; i < Numdat; i++)
        EXPECT_DOUBLE_EQ(RRR[i], 37.1) << "at AB/2 " << AB[i];
}

TEST_F(Schlumberger, ZeroSpacing)
{
    // A zero spacing gives the top resistivity when the thickness is 10, and NaN when the
    // thickness is 0.
    EXPECT_NEAR(VES1dmod1(vec({100, 10}), vec({10}), 2, 0.0), 100.0, 1e-9);
    EXPECT_TRUE(std::isnan(VES1dmod1(vec({100, 10}), vec({0}), 2, 0.0)));
}

TEST_F(Schlumberger, MisfitAgainstTheReadings)
{
    load(vec({1, 10}), vec({100, 90}), 2);
    __rms = -1;
    const double rms = FowardCalc(vec({10, 100, 10}));
    const double d0 = 100 - RRR[0], d1 = 90 - RRR[1];
    EXPECT_DOUBLE_EQ(rms, std::sqrt((d0 * d0 + d1 * d1) / 2));
    EXPECT_EQ(__rms, rms);
}

// RRR is written at indices below Numdat only, and x is split by Numlay.
TEST_F(Schlumberger, WritesOnlyWhatNumdatAndNumlayCover)
{
    load(vec({1, 10, 100}), vec({1, 1, 1}), 2);
    // RRR has four entries but Numdat covers two, and the model vector has two extra entries that
    // Numlay 2 does not read.
    RRR = vec({-1, -2, -3, -4});
    Numdat = 2;
    FowardCalc(vec({10, 100, 10, 555, 777}));
    EXPECT_NEAR(RRR[1], 86.8987, 5e-5);
    EXPECT_EQ(RRR[2], -3);
    EXPECT_EQ(RRR[3], -4);

    // With no readings the misfit is NaN, and RRR is left as it was.
    Numdat = 0;
    RRR = vec({-1, -2});
    EXPECT_TRUE(std::isnan(FowardCalc(vec({10, 100, 10}))));
    EXPECT_TRUE(std::isnan(__rms));
    EXPECT_EQ(RRR[0], -1);
    EXPECT_EQ(RRR[1], -2);
}

// Calls outside the routines' domain are refused before anything is written.
TEST_F(Schlumberger, RefusesWhatItCannotRead)
{
    load(vec({1, 10}), vec({100, 90}), 2);
    RRR = vec({-1, -2});
    __rms = 7;
    struct Case {
        const char* name;
        int layers, readings;
        real_1d_array x, ab;
    };
    const Case cases[] = {
        {"no layer", 0, 2, vec({100}), vec({1, 10})},
        {"model vector too short", 3, 2, vec({10, 100, 10}), vec({1, 10})},
        {"fewer spacings than readings", 2, 2, vec({10, 100, 10}), vec({1})},
        {"fewer field values than readings", 2, 3, vec({10, 100, 10}), vec({1, 10, 100})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Numlay = c.layers;
        Numdat = c.readings;
        AB = c.ab;
        // Each case throws before writing, so the markers in RRR[0] and __rms survive.
        EXPECT_THROW(FowardCalc(c.x), std::invalid_argument);
        EXPECT_EQ(RRR[0], -1);
        EXPECT_EQ(__rms, 7);
    }
    EXPECT_THROW(VES1dmod1(vec({100}), vec({}), 0, 1.0), std::invalid_argument);
    EXPECT_THROW(VES1dmod1(vec({100}), vec({10}), 2, 1.0), std::invalid_argument);
    EXPECT_THROW(VES1dmod1(vec({100, 10}), vec({}), 2, 1.0), std::invalid_argument);
}
