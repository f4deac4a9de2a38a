// Tests of the sample world's region colours: the world state reads both entries without a complaint.
#include <gtest/gtest.h>

#include "korvathlib/graphics/color.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamestate/currentgamestate.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/vfsfixture.h"

namespace {

class SampleWorldRegionColoursTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
        ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));
        CDirectorySettings::Create();
    }
};

TEST_F(SampleWorldRegionColoursTest, BothColoursReadAsWritten)
{
    CLogCapture log;
    CCurrentGameState& state = CCurrentGameState::Create();
    state.Init();
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    const std::vector<CColor>& colours = state.GetRegionColours();
    ASSERT_EQ(colours.size(), 2u);
    const float expected[2][4] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(colours[i].GetRed(), expected[i][0]);
        EXPECT_FLOAT_EQ(colours[i].GetGreen(), expected[i][1]);
        EXPECT_FLOAT_EQ(colours[i].GetBlue(), expected[i][2]);
        EXPECT_FLOAT_EQ(colours[i].GetAlpha(), expected[i][3]);
        EXPECT_FALSE(colours[i].IsWhite());
    }
    CCurrentGameState::Destroy();
}

}  // namespace
