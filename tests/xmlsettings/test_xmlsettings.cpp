#include <gtest/gtest.h>

#include "XmlSettings.h"

TEST(XmlSettings, Placeholder)
{
    SUCCEED();
}
