// Tests of the start-date definitions file: the dates, the dropped blocks, the instance and the sample world.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "source/defines/definesfile.h"
#include "tests/support/logcapture.h"
#include "tests/support/testdata.h"
#include "tests/support/vfsfixture.h"

class DefinesFileTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
    }
    void TearDown() override
    {
        CDefinesFile::SetInstance(nullptr);
        CVirtualFileSystemTest::TearDown();
    }

    // A fresh instance loaded from the text as common/defines.txt.
    CDefinesFile& LoadText(const std::string& text)
    {
        m_Content.WriteFile("common/defines.txt", text);
        CDefinesFile::SetInstance(nullptr);
        CDefinesFile* defines = CDefinesFile::Instance();
        EXPECT_TRUE(defines->Load("common/defines.txt"));
        return *defines;
    }
};

namespace {

TEST_F(DefinesFileTest, DatesStayAtTheUnsetDateUntilSet)
{
    CDefinesFile& empty = LoadText("");
    EXPECT_EQ(empty.m_StartDate, Date_1_1_1);
    EXPECT_EQ(empty.m_LastStartDate, Date_1_1_1);
    EXPECT_EQ(empty.m_EndDate, Date_1_1_1);
    EXPECT_EQ(Date_1_1_1.GetHours(), 43808760);
    CDefinesFile& startOnly = LoadText("start_date = 1066.9.15\n");
    EXPECT_EQ(startOnly.m_StartDate.ToString(), "1066.9.15");
    EXPECT_EQ(startOnly.m_LastStartDate, Date_1_1_1);
    EXPECT_EQ(startOnly.m_EndDate, Date_1_1_1);
}

TEST_F(DefinesFileTest, AllThreeDates)
{
    CDefinesFile& defines = LoadText("start_date = 769.1.1\nlast_start_date = 1337.1.1\nend_date = 1453.jan.1\n");
    EXPECT_EQ(defines.m_StartDate, Date_769_1_1);
    EXPECT_EQ(defines.m_LastStartDate.ToString(), "1337.1.1");
    EXPECT_EQ(defines.m_EndDate.ToString(), "1453.1.1");
}

TEST_F(DefinesFileTest, OldBlocksAreReadAndDropped)
{
    CLogCapture log;
    CDefinesFile& defines =
        LoadText("economy = { 1 2 3 }\ncharacter = { 4 }\ndiplomacy = { }\nmilitary = { 5 6 }\nend_date = 1400.1.1\n");
    EXPECT_EQ(defines.m_EndDate.ToString(), "1400.1.1");
    EXPECT_TRUE(log.Lines().empty());
}

// The statements of a block under a key the file does not know belong to that block, not to the file.
TEST_F(DefinesFileTest, UnknownKeysArePassedOverWhole)
{
    CDefinesFile& defines = LoadText("other = { start_date = 1200.1.1 }\nstart_date = { end_date = 900.1.1 }\n"
                                     "last_start_date = 1100.1.1\n");
    EXPECT_EQ(defines.m_StartDate, Date_1_1_1);
    EXPECT_EQ(defines.m_EndDate, Date_1_1_1);
    EXPECT_EQ(defines.m_LastStartDate.ToString(), "1100.1.1");
}

TEST_F(DefinesFileTest, ADateTheParserRefusesLeavesTheDate)
{
    CDefinesFile& defines = LoadText("start_date = 1066\nend_date = 1066.13.1\n");
    EXPECT_EQ(defines.m_StartDate, Date_1_1_1);
    EXPECT_EQ(defines.m_EndDate, Date_1_1_1);
}

TEST_F(DefinesFileTest, AMissingFileKeepsTheDates)
{
    CDefinesFile* defines = CDefinesFile::Instance();
    EXPECT_FALSE(defines->Load("common/missing.txt"));
    EXPECT_EQ(defines->m_StartDate, Date_1_1_1);
}

TEST_F(DefinesFileTest, AFreshInstanceKeepsNothingOfTheLast)
{
    LoadText("start_date = 1000.1.1\n");
    CDefinesFile::SetInstance(new CDefinesFile);
    EXPECT_EQ(CDefinesFile::Instance()->m_StartDate, Date_1_1_1);
    CDefinesFile* installed = CDefinesFile::Instance();
    CDefinesFile::SetInstance(installed);
    EXPECT_EQ(CDefinesFile::Instance(), installed);
}

TEST_F(DefinesFileTest, TheSampleWorldsDates)
{
    const std::string content = (RepositoryFolder() / "content").string();
    CVirtualFileSystem::MountSearchPaths({content}, false);
    CDefinesFile* defines = CDefinesFile::Instance();
    ASSERT_TRUE(defines->Load("common/defines.txt"));
    EXPECT_EQ(defines->m_StartDate.ToString(), "1000.1.1");
    EXPECT_EQ(defines->m_LastStartDate.ToString(), "1200.1.1");
    EXPECT_EQ(defines->m_EndDate.ToString(), "1400.1.1");
}

}  // namespace
