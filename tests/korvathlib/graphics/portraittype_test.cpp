// Tests of the portrait offsets files: which layer each line moves and what a bad line does.
#include <gtest/gtest.h>

#include <vector>

#include "korvathlib/graphics/portraittype.h"
#include "tests/support/logcapture.h"

namespace {
TEST(PortraitOffsets, TheFirstLayerOfTheNameInEveryPortraitTakesTheOffset)
{
    CPortraitType male;
    CPortraitType female;
    male.GetLayers() = {{"GFX_beard:p3"}, {"GFX_hair:p2"}, {"GFX_beard:p3"}};
    female.GetLayers() = {{"GFX_hair:p2"}};
    std::vector<CPortraitType*> types{&male, &female};
    CLogCapture capture;
    const int32_t applied = ReadPortraitOffsets("GFX_beard:p3 -2x5\r\n\nGFX_hair:p2 0x-7\nGFX_none 1x1\n"
                                                "no_offset\nGFX_hair:p2 3y4\nGFX_hair:p2 1x2x3\n",
                                                "offsets.txt", types);
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(male.GetLayers()[0].offsetX, -2);
    EXPECT_EQ(male.GetLayers()[0].offsetY, 5);
    EXPECT_EQ(male.GetLayers()[2].offsetX, 0) << "only the first layer of the name";
    EXPECT_EQ(male.GetLayers()[1].offsetY, -7);
    EXPECT_EQ(female.GetLayers()[0].offsetY, -7);
    // Lines 5 to 7: no space, no 'x' between two numbers, and more than two numbers.
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_NE(capture.Lines()[0].text.find("line 5 of offsets.txt"), std::string::npos);
}
}  // namespace
