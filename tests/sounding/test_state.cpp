#include <gtest/gtest.h>

#include "sounding.h"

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
