/*
 * Tests the Wenner routines. calcR returns M curve points at spacings Spac*10^((i-1)/6), indexed
 * from 1, and fills logspac to match. FowardCalcWenner reads that curve at each reading through a
 * linear interpolant, writes RRR and returns the RMS, and returns 100 on failure while leaving
 * __rms as it was. VlrRpt::calcR returns the same points indexed from 0. The last test finds how
 * wide a grid the interpolant accepts.
 */
#include "soundingtest.h"

#include "VlrRpt.h"
#include "wennercurve.h"

#include <interpolation.h>

#include <limits>
#include <stdexcept>
#include <vector>

using Wenner = SoundingTest;

// The own routine's curve: entry i lies at Spac * 10^((i-1)/6); 4 decimals.
TEST_F(Wenner, CurveValues)
{
    struct Case {
        const char* name;
        real_1d_array P;
        int layers, points, entry;
        double expected;
    };
    // Each P starts with a 0, followed by thicknesses and then resistivities.
    const real_1d_array twoLayer = vec({0, 10, 100, 10});
    const real_1d_array threeLayer = vec({0, 5, 20, 50, 500, 20});
    const Case cases[] = {
        {"two-layer 1 m", twoLayer, 2, 24, 1, 99.9451},
        {"two-layer 10 m", twoLayer, 2, 24, 7, 73.3915},
        {"two-layer 100 m", twoLayer, 2, 24, 13, 10.1887},
        {"three-layer 1 m", threeLayer, 3, 19, 1, 50.2686},
        {"three-layer 10 m", threeLayer, 3, 19, 7, 109.5059},
        {"three-layer 100 m", threeLayer, 3, 19, 13, 84.4406},
        {"three-layer 1000 m", threeLayer, 3, 19, 19, 20.0788},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const real_1d_array curve = calcR(1.0, c.layers, c.points, c.P);
        // The curve has M+1 entries because index 0 is unused.
        ASSERT_EQ(curve.length(), c.points + 1);
        EXPECT_NEAR(curve[c.entry], c.expected, 0.5e-4);
    }
}

TEST_F(Wenner, Spacings)
{
    struct Case {
        double spac;
        int points;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {1.0, 7, {1, 1.4678, 2.1544, 3.1623, 4.6416, 6.8129, 10}},
        {2.5, 4, {2.5, 3.6695, 5.3861, 7.9057}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spac);
        // A one-layer model is enough here, since only logspac is read.
        calcR(c.spac, 1, c.points, vec({0, 50}));
        ASSERT_EQ(logspac.length(), c.points + 1);
        for (int i = 1; i <= c.points; i++)
            EXPECT_NEAR(logspac[i], c.expected[i - 1], 0.5e-4) << "entry " << i;
    }
}

TEST_F(Wenner, OneLayerCurveIsItsResistivity)
{
    const double rho = 73.25;
    const real_1d_array curve = calcR(3.0, 1, 12, vec({0, rho}));
    for (int i = 1; i <= 12; i++)
        EXPECT_NEAR(curve[i], rho, rho * 1e-13) << "entry " << i;

    // Readings inside and outside the curve's range, not in ascending order.
    load(vec({2, 1, 0.3, 50, 3000}), vec({70, 70, 70, 70, 70}), 1);
    FowardCalcWenner(vec({rho}));
    for (int i = 0; i < Numdat; i++)
        EXPECT_NEAR(RRR[i], rho, rho * 1e-11) << "at AB/2 " << AB[i];
}

TEST_F(Wenner, ThicknessZeroLayerAndPointCount)
{
    const real_1d_array base = calcR(1.0, 2, 24, vec({0, 10, 100, 10}));
    // Inserting a layer of thickness 0 between the two layers must leave every point unchanged.
    const real_1d_array withZero = calcR(1.0, 3, 24, vec({0, 10, 0, 100, 50, 10}));
    for (int i = 1; i <= 24; i++)
        EXPECT_EQ(withZero[i], base[i]) << "entry " << i;
    // A point's value does not depend on how many points follow it.
    const real_1d_array shorter = calcR(1.0, 2, 7, vec({0, 10, 100, 10}));
    for (int i = 1; i <= 7; i++)
        EXPECT_EQ(shorter[i], base[i]) << "entry " << i;
}

// The report component's operation gives the own routine's points, 0-based.
TEST_F(Wenner, ReportComponentServesTheOwnCurve)
{
    const real_1d_array own = calcR(1.5, 3, 9, vec({0, 5, 20, 50, 500, 20}));
    const real_1d_array ownSpacings = logspac;
    // VlrRpt::calcR takes the same arguments, and its entry i matches own[i+1].
    const std::vector<double> curve = VlrRpt::calcR(1.5, 3, 9, {0, 5, 20, 50, 500, 20});
    ASSERT_EQ(curve.size(), 9u);
    ASSERT_EQ(VlrRpt::logspac.size(), 9u);
    for (int i = 0; i < 9; i++) {
        EXPECT_EQ(curve[i], own[i + 1]);
        EXPECT_EQ(VlrRpt::logspac[i], ownSpacings[i + 1]);
    }
    EXPECT_THROW(VlrRpt::calcR(1.0, 0, 5, {0, 50}), std::invalid_argument);
}

TEST_F(Wenner, ForwardAtTheReadings)
{
    const real_1d_array x = vec({5, 20, 50, 500, 20});
    const real_1d_array ab = vec({1, 1.2, 10, 12, 100, 1000});
    load(ab, vec({50, 52, 100, 105, 80, 20}), 3);
    // RRR is emptied, so the length check below shows that FowardCalcWenner sizes it itself.
    RRR.setlength(0);
    __rms = -1;
    const double rms = FowardCalcWenner(x);

    const real_1d_array curve = calcR(1.0, 3, 6, vec({0, 5, 20, 50, 500, 20}));
    const real_1d_array own = logspac;
    // The Wenner computation redoes logspac: L = Numdat points, 0-based.
    FowardCalcWenner(x);
    ASSERT_EQ(logspac.length(), 6);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(logspac[i], own[i + 1]);
    ASSERT_EQ(RRR.length(), 6);
    // The first reading, 1, equals the first spacing, so it falls on a curve point.
    EXPECT_NEAR(RRR[0], curve[1], 1e-12);  // a reading at a point's spacing
    // Between points: the straight line; beyond the last point: the last segment extended.
    const double inside = curve[1] + (1.2 - own[1]) * (curve[2] - curve[1]) / (own[2] - own[1]);
    EXPECT_NEAR(RRR[1], inside, 1e-9);
    // Readings from 10 to 1000 lie beyond the last spacing, 10^(5/6) or about 6.81, and follow the
    // last segment's slope.
    const double slope = (curve[6] - curve[5]) / (own[6] - own[5]);
    for (int i = 2; i < 6; i++)
        EXPECT_NEAR(RRR[i], curve[6] + (ab[i] - own[6]) * slope, 1e-9 * std::fabs(RRR[i]) + 1e-9);
    double sum = 0;
    for (int i = 0; i < 6; i++)
        sum += (RField[i] - RRR[i]) * (RField[i] - RRR[i]);
    EXPECT_DOUBLE_EQ(rms, std::sqrt(sum / 6));
    EXPECT_EQ(__rms, rms);
}

// Every failure on the road gives 100 and keeps the previous misfit.
TEST_F(Wenner, FailuresGiveFixedMisfit)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        real_1d_array ab, field;
        int layers;
        real_1d_array x;
    };
    const Case cases[] = {
        {"no readings", vec({}), vec({}), 2, vec({10, 100, 10})},
        {"one point", vec({10}), vec({80}), 2, vec({10, 100, 10})},
        {"first spacing 0: points at the same spacing", vec({0, 10, 100}), vec({80, 70, 60}), 2, vec({10, 100, 10})},
        {"negative first spacing", vec({-1, 10, 100}), vec({80, 70, 60}), 2, vec({10, 100, 10})},
        {"resistivity 0 above the half-space", vec({1, 10, 100}), vec({80, 70, 60}), 2, vec({10, 0, 10})},
        {"infinite spacing of a reading", vec({1, 10, inf}), vec({80, 70, 60}), 2, vec({10, 100, 10})},
        {"no layer", vec({1, 10, 100}), vec({80, 70, 60}), 0, vec({100})},
        {"more layers than the routine holds", vec({1, 10, 100}), vec({80, 70, 60}), 50, vec({100})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.ab, c.field, c.layers);
        __rms = 42.5;
        // Each failing case must return exactly 100, keep __rms and leave RRR with one entry per
        // field value.
        EXPECT_EQ(FowardCalcWenner(c.x), 100.0);
        EXPECT_EQ(__rms, 42.5);
        EXPECT_EQ(RRR.length(), c.field.length());
    }
}

TEST_F(Wenner, NaNSpacingIsNoFailure)
{
    // A NaN spacing is not treated as a failure: the NaN passes through into RRR[2] and the
    // misfit.
    load(vec({1, 10, std::nan("")}), vec({80, 70, 60}), 2);
    const double rms = FowardCalcWenner(vec({10, 100, 10}));
    EXPECT_TRUE(std::isnan(RRR[2]));
    EXPECT_TRUE(std::isnan(rms));
    EXPECT_TRUE(std::isnan(__rms));
}

TEST_F(Wenner, OwnRoutineRefusesOutsideItsDomain)
{
    // The refused cases are: no layer, too many layers, too short a P, and a negative point count.
    EXPECT_THROW(calcR(1.0, 0, 5, vec({0, 50})), std::invalid_argument);
    EXPECT_THROW(calcR(1.0, 50, 5, real_1d_array()), std::invalid_argument);
    EXPECT_THROW(calcR(1.0, 3, 5, vec({0, 10, 20, 50})), std::invalid_argument);
    EXPECT_THROW(calcR(1.0, 1, -1, vec({0, 50})), std::invalid_argument);
}

TEST_F(Wenner, ResidualRoutineOnTheOwnCurve)
{
    const real_1d_array x = vec({10, 100, 10});
    load(vec({1, 3, 10, 30, 100}), vec({99, 95, 70, 30, 12}), 2);
    __rms = 5.5;
    real_1d_array fi;
    fi.setlength(5);
    // Wenner_fvec fills RRR and fi the same way FowardCalcWenner would, but leaves __rms alone.
    Wenner_fvec(x, fi, nullptr);
    const real_1d_array residualCurve = RRR;
    EXPECT_EQ(__rms, 5.5);
    FowardCalcWenner(x);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(residualCurve[i], RRR[i]);
        EXPECT_EQ(fi[i], RField[i] - RRR[i]);
    }
    AB.setlength(0);
    // Without spacings, the residual routine throws instead of returning 100.
    EXPECT_THROW(Wenner_fvec(x, fi, nullptr), std::invalid_argument);
}

// Long soundings: at every reading the value of the curve on a grid that covers the readings
// (the own routine's 20 points from the first spacing, 1 m to 1468 m), bit for bit.
TEST_F(Wenner, LongSoundingsGiveTheCurveAtEveryReading)
{
    const real_1d_array x = vec({5, 20, 50, 500, 20});
    // The reference grid has 20 points from 1 m, so the last spacing is 10^(19/6), about 1468 m.
    const real_1d_array covering = calcR(1.0, 3, 20, vec({0, 5, 20, 50, 500, 20}));
    real_1d_array xs, ys;
    // The +1 skips the unused index 0.
    xs.setcontent(20, logspac.getcontent() + 1);
    ys.setcontent(20, covering.getcontent() + 1);
    alglib::spline1dinterpolant reference;
    alglib::spline1dbuildlinear(xs, ys, reference);
    for (const int n : {40, 80, 152, 400}) {
        SCOPED_TRACE(n);
        real_1d_array ab, field;
        ab.setlength(n);
        field.setlength(n);
        for (int i = 0; i < n; i++) {
            // The readings are log-spaced from 10^0 to 10^3.
            ab[i] = std::pow(10.0, 3.0 * i / (n - 1));  // 1 m to 1000 m
            field[i] = 60 + 0.1 * i;
        }
        load(ab, field, 3);
        const double rms = FowardCalcWenner(x);
        double sum = 0;
        for (int i = 0; i < n; i++) {
            // The value must match the reference interpolant's value exactly, not just closely.
            EXPECT_EQ(RRR[i], alglib::spline1dcalc(reference, ab[i])) << "AB/2 " << ab[i];
            sum += (field[i] - RRR[i]) * (field[i] - RRR[i]);
        }
        EXPECT_EQ(rms, std::sqrt(sum / n));
    }
}

// The curve operation's grid: the first spacing, six to the decade, all M points wherever
// the linear interpolant takes them, and else exactly as many as it takes.
TEST_F(Wenner, CurveGridIsAsWideAsTheInterpolantTakes)
{
    for (const double spac : {0.37, 1.0, 2.5, 1000.0}) {
        SCOPED_TRACE(spac);
        const std::vector<double> grid = VlrRpt::calcR(spac, 2, 500, {0, 10, 100, 10}), spacings = VlrRpt::logspac;
        const int L = static_cast<int>(spacings.size());
        ASSERT_EQ(static_cast<int>(grid.size()), L);
        // Six points per decade over 15 decades gives 90 points.
        ASSERT_GE(L, 90);  // 15 decades: any sounding's range
        std::vector<double> wider(L + 1);
        // L+1 spacings are built, one more than the grid returned.
        WennerSpacings(spac, L + 1, wider.data());
        real_1d_array xs, ys;
        xs.setcontent(L, wider.data());
        ys.setcontent(L, grid.data());
        alglib::spline1dinterpolant c;
        // The L returned points build a linear interpolant, but one more point makes the build
        // throw. L is therefore exactly the widest grid it takes.
        EXPECT_NO_THROW(alglib::spline1dbuildlinear(xs, ys, c));
        xs.setcontent(L + 1, wider.data());
        ys.setlength(L + 1);
        for (int i = 0; i <= L; i++)
            ys[i] = 1.0;
        EXPECT_THROW(alglib::spline1dbuildlinear(xs, ys, c), alglib::ap_error);
        // The grid's spacings are the first L of the wider list.
        for (int i = 0; i < L; i++)
            EXPECT_EQ(spacings[i], wider[i]);
        // Within that width every M gives its M points.
        for (const int M : {2, 19, L}) {
            VlrRpt::calcR(spac, 2, M, {0, 10, 100, 10});
            EXPECT_EQ(static_cast<int>(VlrRpt::logspac.size()), M);
        }
    }
}
