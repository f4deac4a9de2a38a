// Tests of the achievements file: numbers given and assigned, and the flags the checksum task sets.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/parser/parser.h"
#include "source/achievements/achievementdefinition.h"
#include "source/achievements/achievementmanager.h"
#include "source/main/gamelogchannel.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {
class AchievementManagerTest : public CVirtualFileSystemTest
{
protected:
    void Read(const std::string& text)
    {
        m_Content.WriteFile("common/achievements.txt", text);
        MountAll();
        CParser parser(new CTextLexer(CString("common/achievements.txt")), "UNNAMED_SESSION", true);
        m_Manager.Read(parser);
    }

    CAchievementManager m_Manager;
};

TEST_F(AchievementManagerTest, EntriesWithoutANumberTakeTheCountSoFar)
{
    Read("first = { possible = { x = 1 } }\nsecond = { id = 1 }\nthird = { happened = { } }\n");
    ASSERT_EQ(m_Manager.GetDefinitions().size(), 3u);
    EXPECT_EQ(m_Manager.GetDefinitions()[0]->GetId(), 1);
    EXPECT_EQ(m_Manager.GetDefinitions()[1]->GetId(), 1) << "a given number may equal an assigned one";
    EXPECT_EQ(m_Manager.GetDefinitions()[2]->GetId(), 3);
    EXPECT_EQ(m_Manager.GetNames(), (std::vector<CString>{"first", "second", "third"}));
}

TEST_F(AchievementManagerTest, EveryAchievementAfterAnErrorSaysSo)
{
    CLogCapture capture;
    Read("first = { id = 1 }\nsecond = { colour = red }\nthird = { id = 3 }\n");
    EXPECT_EQ(m_Manager.GetDefinitions().size(), 3u);
    int32_t reports = 0;
    for (const std::string& text : capture.Texts(LOG_ERROR))
        reports += text.starts_with("Achievement read error ") ? 1 : 0;
    EXPECT_EQ(reports, 2);
}

TEST_F(AchievementManagerTest, TheFlagsStartAsNoStatisticsAndNoMods)
{
    EXPECT_FALSE(m_Manager.IsStatsReady());
    EXPECT_TRUE(m_Manager.IsNoMods());
}
}  // namespace
