// Tests of the repair passes of a campaign started from history: vacant duchies, baronies and their
// counties, one holder for a county and its first barony, rulers made for vacant bands, and holders dead
// by their history dates.
#include <gtest/gtest.h>

#include <string>

#include "source/character/character.h"
#include "source/dynasty/dynasty.h"
#include "source/main/gamelogchannel.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/dates.h"
#include "tests/support/historyworld.h"
#include "tests/support/logcapture.h"

namespace {

class TitleHistoryRepairTest : public CHistoryWorldTest
{
protected:
    void SetUp() override
    {
        CHistoryWorldTest::SetUp();
        m_Content.WriteFile("history/characters/a.txt",
                            "1 = { name = Ann }\n2 = { name = Bert }\n3 = { name = Cora }\n4 = { name = Dan }\n"
                            "5 = { name = Ghost 900.1.1 = { birth = yes } 1001.1.1 = { death = yes } }\n");
        m_Content.WriteFile("history/provinces/1 - Alpha.txt",
                            "title = c_alpha\nb_alpha_keep = castle\nb_alpha_market = city\n");
        m_Content.WriteFile("history/provinces/2 - Beta.txt", "title = c_beta\nb_beta_keep = castle\n");
        m_Content.WriteFile("history/provinces/6 - Delta.txt", "title = c_delta\nb_delta_keep = castle\n");
        m_Content.WriteFile("common/landed_titles/bands.txt", "d_band = { landless = yes mercenary = yes }\n");
    }
    void LoadTo(const char* date)
    {
        Load();
        History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
        State().SetDate(DateOf(date));
        History().ExecuteHistory(Date_2_1_1, DateOf(date));
    }
};

TEST_F(TitleHistoryRepairTest, ADuchyLastVacatedByHistoryLosesItsVassalsAndItsLiege)
{
    m_Content.WriteFile("history/titles/k_one.txt", "1000.1.1 = { holder = 4 }\n");
    m_Content.WriteFile("history/titles/d_one.txt",
                        "1000.1.1 = { holder = 1 liege = k_one }\n1010.1.1 = { holder = 0 }\n");
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 2 liege = d_one }\n");
    m_Content.WriteFile("history/titles/c_beta.txt", "1000.1.1 = { holder = 3 liege = d_one }\n");
    LoadTo("1015.1.1");
    CLandedTitle& duchy = Title("d_one");
    ASSERT_EQ(duchy.GetDeFactoVassals().size(), 2u) << "history alone keeps the links";
    CTitleDatabase::Instance().SettleHistoryHierarchy();
    EXPECT_TRUE(duchy.GetDeFactoVassals().empty());
    EXPECT_FALSE(duchy.GetLiege().IsValid());
    for (const char* county : {"c_alpha", "c_beta"})
        EXPECT_NE(&Title(county).GetLiege(), &duchy) << county;
}

TEST_F(TitleHistoryRepairTest, BaroniesJoinTheirCountyUnlessHistoryMadeThemIndependent)
{
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 2 }\n");
    m_Content.WriteFile("history/titles/b_alpha_market.txt", "1000.1.1 = { liege = 0 }\n");
    LoadTo("1005.1.1");
    Title("b_alpha_keep").SetLiege(GetNullTitle(), false);
    CTitleDatabase::Instance().SettleHistoryHierarchy();
    EXPECT_EQ(&Title("b_alpha_keep").GetLiege(), &Title("c_alpha"));
    EXPECT_FALSE(Title("b_alpha_market").GetLiege().IsValid());
}

TEST_F(TitleHistoryRepairTest, ACountyAndItsFirstBaronyEndWithOneHolder)
{
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 1 }\n");
    m_Content.WriteFile("history/titles/b_alpha_keep.txt", "1000.1.1 = { holder = 2 }\n");
    m_Content.WriteFile("history/titles/b_beta_keep.txt", "1000.1.1 = { holder = 3 }\n");
    LoadTo("1005.1.1");
    ASSERT_EQ(&Title("b_alpha_keep").GetHolder(), &Character(2));
    ASSERT_FALSE(Title("c_beta").GetHolder().IsValid());
    CTitleDatabase::Instance().SettleHistoryHierarchy();
    EXPECT_EQ(&Title("c_alpha").GetHolder(), &Character(1));
    EXPECT_EQ(&Title("b_alpha_keep").GetHolder(), &Character(1));
    EXPECT_FALSE(Title("b_alpha_market").GetHolder().IsValid()) << "only the first holding";
    EXPECT_EQ(&Title("c_beta").GetHolder(), &Character(3)) << "a vacant county takes its barony's holder";
    EXPECT_EQ(&Title("b_beta_keep").GetHolder(), &Character(3));
}

TEST_F(TitleHistoryRepairTest, AVacantActiveBandGetsANewCaptainWithoutAHouse)
{
    LoadTo("1005.1.1");
    CLandedTitle& band = Title("d_band");
    ASSERT_TRUE(band.IsActive());
    ASSERT_FALSE(band.GetHolder().IsValid());
    CTitleDatabase::Instance().FillVacantHolders(false);
    ASSERT_TRUE(band.GetHolder().IsValid());
    EXPECT_FALSE(band.GetHolder().GetDynasty().IsValid());
    EXPECT_TRUE(band.GetHolder().IsAliveNow());
    EXPECT_EQ(&band.GetHolder().GetPrimaryTitle(), &band);
}

TEST_F(TitleHistoryRepairTest, ADeadHolderStaysInTheSecondPassAndTheFifthReplacesIt)
{
    m_Content.WriteFile("history/titles/c_delta.txt", "1000.1.1 = { holder = 5 }\n");
    m_Content.WriteFile("history/titles/b_delta_keep.txt", "1000.1.1 = { holder = 5 }\n");
    LoadTo("1005.1.1");
    ASSERT_EQ(&Title("c_delta").GetHolder(), &Character(5));
    ASSERT_FALSE(Character(5).IsAliveNow());
    CLogCapture log;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.FillVacantHolders(false);
    EXPECT_EQ(&Title("c_delta").GetHolder(), &Character(5));
    titles.FillVacantHolders(true);
    CCharacter& heir = Title("c_delta").GetHolder();
    EXPECT_TRUE(heir.IsValid());
    EXPECT_NE(&heir, &Character(5));
    EXPECT_EQ(&Title("b_delta_keep").GetHolder(), &heir);
    int32_t lines = 0;
    for (const std::string& line : log.Texts(LOG_ERROR)) {
        if (line.find(" while scripted as DEAD in ") != std::string::npos) {
            ++lines;
            EXPECT_NE(line.find("holds title c_delta while scripted as DEAD in 1005.1.1"), std::string::npos) << line;
        }
    }
    EXPECT_GE(lines, 1);
}

TEST_F(TitleHistoryRepairTest, TheFivePassesLeaveEveryHeldCountyWithALivingHolder)
{
    m_Content.WriteFile("history/titles/c_delta.txt", "1000.1.1 = { holder = 5 }\n");
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 1 }\n");
    LoadTo("1005.1.1");
    CTitleDatabase::Instance().RunHistoryRepairPasses();
    for (const char* key : {"c_alpha", "b_alpha_keep", "c_beta", "b_beta_keep", "c_delta", "b_delta_keep"}) {
        EXPECT_TRUE(Title(key).GetHolder().IsValid()) << key;
        EXPECT_TRUE(Title(key).GetHolder().IsAliveNow()) << key;
    }
    EXPECT_EQ(&Title("c_alpha").GetHolder(), &Character(1));
}

}  // namespace
