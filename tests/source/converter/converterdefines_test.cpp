// Tests of the converter's constants: the values of tamsk_converter/defines.lua, a missing file, and keys
// that keep their values.
#include <gtest/gtest.h>

#include "qvn_core/luainterface.h"
#include "source/converter/converterdefines.h"
#include "source/main/gamelogchannel.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/vfsfixture.h"

namespace {
class ConverterDefinesTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CreateLuaState(GetLuaState());
    }
};

TEST_F(ConverterDefinesTest, TheSampleWorldsValuesAreCopied)
{
    CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
    ASSERT_TRUE(LoadConverterDefines());
    EXPECT_EQ(NConverterDefines::NCharacters::MAX_STATS, 6);
    EXPECT_FLOAT_EQ(NConverterDefines::NCharacters::YOUNG_RULER_AGE, 25.0f);
    EXPECT_EQ(NConverterDefines::NEmpire::HRE_TITLE, "e_aurelan");
    EXPECT_EQ(NConverterDefines::NMisc::START_DATE_YEAR, 1450);
    EXPECT_EQ(NConverterDefines::NTechGroups::EASTERN_BELOW_AVERAGE_BOUND, -2);
}

TEST_F(ConverterDefinesTest, AMissingFileIsLoggedAndAbsentOrMistypedKeysKeepTheirValues)
{
    MountAll();
    NConverterDefines::NNation::MAX_VASSALS = 8;
    NConverterDefines::NMisc::TAMSK_VERSION = "1.0";
    {
        CLogCapture capture;
        EXPECT_FALSE(LoadConverterDefines());
        ASSERT_EQ(capture.Texts(LOG_CONVERTER).size(), 1u);
    }
    m_Content.WriteFile("tamsk_converter/defines.lua",
                        "NDefines = { NNation = { MAX_ELECTORS = 3 }, NMisc = { TAMSK_VERSION = 2 } }\n");
    EXPECT_TRUE(LoadConverterDefines());
    EXPECT_EQ(NConverterDefines::NNation::MAX_VASSALS, 8);
    EXPECT_EQ(NConverterDefines::NMisc::TAMSK_VERSION, "1.0") << "a number is no text";
}
}  // namespace
