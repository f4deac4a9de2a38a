// Tests of title history: vacancies and their saved form, replays forwards and back, unborn holders, keys
// that are no command, nested dates, tribute without a share, laws and lieges, effects, and the one owner
// of every history node when histories are copied, the store cleared and the titles destroyed.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/base/fixedpoint.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/main/gamelogchannel.h"
#include "source/title/landedtitle.h"
#include "source/title/titlehistory.h"
#include "tests/support/logcapture.h"
#include "tests/support/titlesave.h"
#include "tests/support/titleworld.h"

namespace {

class TitleHistoryTest : public CTitleWorldTest
{
protected:
    void SetUp() override
    {
        CTitleWorldTest::SetUp();
        m_Content.WriteFile("history/characters/a.txt", "1 = { name = Ann }\n2 = { name = Bert }\n");
    }
    void LoadTo(const char* date)
    {
        Load();
        History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
        To(date);
    }
    void To(const char* date)
    {
        History().ExecuteHistory(m_Date, DateOf(date));
        m_Date = DateOf(date);
    }
    static bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

    CDate m_Date = Date_2_1_1;
};

TEST_F(TitleHistoryTest, AHolderOfZeroVacatesTheTitleAndTheSaveWritesItAsText)
{
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 1 }\n1010.1.1 = { holder = 0 }\n");
    LoadTo("1015.1.1");
    CLandedTitle& county = Title("c_alpha");
    EXPECT_FALSE(county.GetHolder().IsValid());
    EXPECT_TRUE(county.HasFlag(TITLE_FLAG_HISTORY_VACANT));
    EXPECT_EQ(county.GetLastChange(), DateOf("1010.1.1"));
    History().ApplyToWorld(DateOf("1015.1.1"));
    const std::string text = WriteRecord("c_alpha", county);
    EXPECT_NE(text.find("1010.1.1=\n\t\t{\n\t\t\tholder=\"0\""), std::string::npos) << text;
    EXPECT_NE(text.find("holder=1\n"), std::string::npos) << text;
}

TEST_F(TitleHistoryTest, AHolderEntryRunForwardAndBackRestoresTheHolderAndTheLastChange)
{
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 1 }\n1010.1.1 = { holder = 2 }\n");
    LoadTo("1005.1.1");
    CLandedTitle& county = Title("c_alpha");
    EXPECT_EQ(&county.GetHolder(), &Character(1));
    To("1015.1.1");
    EXPECT_EQ(&county.GetHolder(), &Character(2));
    EXPECT_EQ(county.GetLastChange(), DateOf("1010.1.1"));
    To("1005.1.1");
    EXPECT_EQ(&county.GetHolder(), &Character(1));
    EXPECT_EQ(county.GetLastChange(), DateOf("1000.1.1"));
    EXPECT_FALSE(county.HasFlag(TITLE_FLAG_HISTORY_VACANT));
    To("2.1.1");
    EXPECT_FALSE(county.GetHolder().IsValid());
    EXPECT_EQ(county.GetLastChange(), Date_1_1_1);
    EXPECT_TRUE(county.HasFlag(TITLE_FLAG_HISTORY_VACANT));
}

TEST_F(TitleHistoryTest, ADateWhoseHoursWrapIsRefusedAndTheRestIsRead)
{
    m_Content.WriteFile("history/titles/c_alpha.txt", "-70242.1.-363 = { holder = 2 }\n1000.1.1 = { holder = 1 }\n");
    CLogCapture log;
    LoadTo("1002.1.1");
    std::vector<std::string> refused;
    for (const std::string& line : log.Texts(LOG_ERROR)) {
        if (StartsWith(line, "Date out of range"))
            refused.push_back(line);
    }
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(StartsWith(refused[0], "Date out of range ==>'-70242.1.-363'<==  for Title in ")) << refused[0];
    EXPECT_EQ(&CTitleDatabase::Instance().FindLandedTitle("c_alpha").GetHolder(), &Character(1));
}

TEST_F(TitleHistoryTest, AKeyWithoutALeadingYearIsAnUnknownCommandAndANestedDateTakesTheOuterDate)
{
    m_Content.WriteFile("history/titles/c_beta.txt", "0.1.1 = { holder = 1 }\n");
    m_Content.WriteFile("history/titles/c_alpha.txt", "\n1000.1.1 = {\n\t1005.1.1 = { holder = 2 }\n}\n");
    CLogCapture log;
    LoadTo("1002.1.1");
    std::vector<std::string> unknown;
    std::vector<std::string> nested;
    for (const std::string& line : log.Texts(LOG_ERROR)) {
        if (StartsWith(line, "Unknown History Command"))
            unknown.push_back(line);
        if (StartsWith(line, "Putting date entry within another date entry"))
            nested.push_back(line);
    }
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_TRUE(StartsWith(unknown[0], "Unknown History Command ==>'0.1.1'<==  for Title in ")) << unknown[0];
    EXPECT_NE(unknown[0].find("c_beta.txt at Line 1"), std::string::npos) << unknown[0];
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_TRUE(StartsWith(nested[0], "Putting date entry within another date entry ==>'1005.1.1'<==  for Title in "))
        << nested[0];
    EXPECT_NE(nested[0].find("c_alpha.txt at Line 3"), std::string::npos) << nested[0];
    EXPECT_FALSE(Title("c_beta").GetHolder().IsValid());
    EXPECT_EQ(&Title("c_alpha").GetHolder(), &Character(2)) << "the entry runs at the outer block's date";
}

TEST_F(TitleHistoryTest, AnUnbornHolderIsReportedAndStillTakesTheTitle)
{
    m_Content.WriteFile("later/c_alpha.txt", "1000.1.1 = { holder = 1 }\n1001.1.1 = { holder = 77 }\n");
    Load();
    Character(1).SetBirthDate(DateOf("1020.3.4"));
    CLogCapture log;
    CTitleHistory root("c_alpha");
    ReadScriptFile("later/c_alpha.txt", [&root](CParser& parser) { root.Read(parser); });
    const std::vector<std::string> lines = log.Texts(LOG_ERROR);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(StartsWith(lines[0], "Unborn title holder\n\tTitle: c_alpha (1) in ")) << lines[0];
    EXPECT_NE(lines[0].find("\n\tDate: 1000.1.1\n\tCharacter ID: 1, Birth date: 1020.3.4"), std::string::npos)
        << lines[0];
    EXPECT_TRUE(StartsWith(lines[1], "Invalid character 77 in ")) << lines[1];
    // The block left empty by the unknown character falls back to 1.1.1, before the other.
    ASSERT_EQ(root.GetEntries().size(), 2u);
    EXPECT_TRUE(root.GetEntries()[0]->GetEntries().empty()) << "an unknown character gives no entry";
    EXPECT_EQ(root.GetEntries()[0]->GetDate(), Date_1_1_1);
    ASSERT_EQ(root.GetEntries()[1]->GetEntries().size(), 1u) << "the unborn holder's entry is kept";
    root.GetEntries()[1]->GetEntries()[0]->Execute(true);
    EXPECT_EQ(&Title("c_alpha").GetHolder(), &Character(1));
}

TEST_F(TitleHistoryTest, TributeLawsLiegesAndEffectsForwardAndBack)
{
    m_Content.WriteFile("history/titles/c_alpha.txt",
                        "1000.1.1 = { set_tribute_suzerain = { who = k_one type = default } law = crown_law "
                        "government = feudal liege = d_nowhere effect = { set_flag = x } }\n");
    LoadTo("1005.1.1");
    CLandedTitle& county = Title("c_alpha");
    EXPECT_EQ(county.GetTributePercentage(Title("k_one")).GetRaw(), -CFixedPoint64::Scale)
        << "no percentage passes -1.0";
    EXPECT_EQ(county.GetTributeType(Title("k_one")), int32_t(KW_default));
    EXPECT_EQ(county.GetHistoricalLaws(), std::vector<CString>{"crown_law"});
    EXPECT_EQ(county.GetHistoryGovernments(), std::vector<CString>{"feudal"});
    EXPECT_TRUE(county.HasFlag(TITLE_FLAG_HISTORY_INDEPENDENT)) << "a liege that is no title";
    EXPECT_EQ(History().GetDeferredEffects().size(), 1u);
    To("2.1.1");
    EXPECT_TRUE(county.GetTributeSuzerains().empty());
    EXPECT_TRUE(county.GetHistoricalLaws().empty());
    EXPECT_TRUE(county.GetHistoryGovernments().empty());
    EXPECT_FALSE(county.HasFlag(TITLE_FLAG_HISTORY_INDEPENDENT));
    EXPECT_TRUE(History().GetDeferredEffects().empty());
}

TEST_F(TitleHistoryTest, EveryNodeHasOneOwnerThroughCopiesStoreClearsResetsAndTeardown)
{
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 1 }\n");
    LoadTo("1005.1.1");
    History().ApplyToWorld(DateOf("1005.1.1"));
    CLandedTitle& alpha = Title("c_alpha");
    CLandedTitle& beta = Title("c_beta");
    // A change in play: alpha records an entry of its own.
    State().SetDate(DateOf("1006.1.1"));
    alpha.ChangeHolder(Character(2), CHolderChange());
    ASSERT_EQ(alpha.CollectHolderEntries().size(), 2u);
    beta.CopyHistory(alpha, false);
    EXPECT_EQ(beta.CollectHolderEntries().size(), 2u);
    EXPECT_NE(beta.CollectHolderEntries()[1], alpha.CollectHolderEntries()[1]) << "the title's own entry is copied";
    EXPECT_EQ(beta.CollectHolderEntries()[0], alpha.CollectHolderEntries()[0]) << "the store's entry is shared";
    EXPECT_TRUE(Character(2).GetFlags() & CHARACTER_IMMUNE_TO_PRUNING);

    History().Clear();
    EXPECT_EQ(alpha.CollectHolderEntries().size(), 1u) << "the store's nodes leave with the store";
    EXPECT_EQ(beta.CollectHolderEntries().size(), 1u);
    for (CLandedTitle* title : {&alpha, &beta}) {
        const std::string text = WriteRecord(title->GetKey(), *title);
        EXPECT_NE(text.find("1006.1.1"), std::string::npos) << text;
    }
    alpha.ResetToFileState();
    EXPECT_TRUE(alpha.GetHistory().empty());
    EXPECT_NE(WriteRecord("c_beta", beta).find("1006.1.1"), std::string::npos);
    CTitleDatabase::Destroy();
}

}  // namespace
