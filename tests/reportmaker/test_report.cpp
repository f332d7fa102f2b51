#include <gtest/gtest.h>

#include "VlrRpt.h"

TEST(VlrRpt, Placeholder)
{
    SUCCEED();
}
