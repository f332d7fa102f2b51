/*
 * Checks the start values of the shared state and RMS. RMS takes the root mean square of RField
 * minus RRR over the first Numdat entries, stores it in __rms and refuses vectors shorter than
 * Numdat.
 */
#include "soundingtest.h"

#include <limits>
#include <stdexcept>

// This is a plain TEST without the fixture. It relies on the state being at its start values,
// which each SoundingTest TearDown restores.
TEST(SoundingState, StartValues)
{
    EXPECT_EQ(AB.length(), 0);
    EXPECT_EQ(RField.length(), 0);
    EXPECT_EQ(RRR.length(), 0);
    EXPECT_EQ(logspac.length(), 0);
    EXPECT_EQ(Numdat, 0);
    EXPECT_EQ(Numlay, 0);
    EXPECT_EQ(AryTyp, 1);
    EXPECT_EQ(__rms, 0.0);
}

using Misfit = SoundingTest;

TEST_F(Misfit, Values)
{
    struct Case {
        const char* name;
        real_1d_array field, calc;
        int n;
        double expected, tolerance;
    };
    // For "two readings", the differences -3 and 4 give (9+16)/2 = 12.5, and sqrt(12.5) =
    // 3.5355339.
    const Case cases[] = {
        {"two readings", vec({10, 20}), vec({13, 16}), 2, 3.5355339, 5e-8},
        {"equal curves", vec({10, 20, 30}), vec({10, 20, 30}), 3, 0.0, 0.0},
        {"one reading", vec({10}), vec({13}), 1, 3.0, 0.0},
        {"ohm-metres, not per cent", vec({1000, 1000, 1000, 1000}), vec({1010, 990, 1010, 990}), 4, 10.0, 1e-12},
        {"entries beyond Numdat ignored", vec({10, 20, 5}), vec({13, 16, 1e9}), 2, 3.5355339, 5e-8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RField = c.field;
        RRR = c.calc;
        Numdat = c.n;
        const double rms = RMS();
        EXPECT_NEAR(rms, c.expected, c.tolerance);
        EXPECT_EQ(__rms, rms);
    }
}

TEST_F(Misfit, NoReadingsGivesNaN)
{
    // Numdat is 0 after the reset, and the result is NaN.
    const double rms = RMS();
    EXPECT_TRUE(std::isnan(rms));
    EXPECT_TRUE(std::isnan(__rms));
}

TEST_F(Misfit, ShortVectorsAreRefused)
{
    __rms = 7.0;
    RField = vec({10, 20});
    RRR = vec({13});
    Numdat = 2;
    // RRR is shorter than Numdat here; in the next case Numdat exceeds both vectors. Neither
    // refusal changes __rms.
    EXPECT_THROW(RMS(), std::invalid_argument);
    RRR = vec({13, 16});
    Numdat = 3;
    EXPECT_THROW(RMS(), std::invalid_argument);
    EXPECT_EQ(__rms, 7.0);
}
