// Tests of the one reader of title files and saves: de jure lieges by reference, name lists, capitals,
// the forced succession of holy orders, the file religion kept under a save's, incomes, flags and the
// culture names and religion weights read by key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/culture/culture.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlefiles.h"

namespace {

class LandedTitleReaderTest : public testing::Test
{
protected:
    void SetUp() override { ClearTitleTables(); }
    void TearDown() override { ClearTitleTables(); }

    CLandedTitle& Create(const std::string& key)
    {
        return CTitleDatabase::Instance().CreateLandedTitle(key, TitleFileTierFromKey(key), false, nullptr);
    }
    CLandedTitle& Read(const std::string& key, const std::string& body)
    {
        CLandedTitle* title = CTitleDatabase::Instance().FindByKey(key);
        if (title == nullptr)
            title = &Create(key);
        ReadTitleBlock(*title, key, body);
        return *title;
    }

    CTestGameWorld m_World;
};

TEST_F(LandedTitleReaderTest, NoTitleAsDeJureLiegeClearsACountysAndLeavesABaronysAlone)
{
    CLandedTitle& duchy = Read("d_ford", "c_ash = { b_mill = { } }");
    CLandedTitle& county = CTitleDatabase::Instance().FindLandedTitle("c_ash");
    CLandedTitle& barony = CTitleDatabase::Instance().FindLandedTitle("b_mill");
    ASSERT_EQ(&county.GetDeJureLiege(), &duchy);

    Read("c_ash", "de_jure_liege = \"---\"");
    EXPECT_FALSE(county.GetDeJureLiege().IsValid());
    EXPECT_TRUE(duchy.GetDeJureVassals().empty());
    Read("b_mill", "de_jure_liege = \"---\"");
    EXPECT_EQ(&barony.GetDeJureLiege(), &county);
    Read("c_ash", "de_jure_liege = d_unknown");
    EXPECT_FALSE(county.GetDeJureLiege().IsValid()) << "an unknown title changes nothing";
    Read("c_ash", "de_jure_liege = d_ford");
    EXPECT_EQ(&county.GetDeJureLiege(), &duchy);
}

TEST_F(LandedTitleReaderTest, NameListsKeepTheirWeightsAndTheirSum)
{
    CLandedTitle& kingdom = Read("k_north", "male_names = { A B:0 C:-5 D:250 }");
    EXPECT_EQ(kingdom.GetMaleNames(), (std::vector<CString>{"A", "B", "C", "D"}));
    EXPECT_EQ(kingdom.GetMaleNameWeights(), (std::vector<int32_t>{100, 0, 0, 250}));
    EXPECT_EQ(kingdom.GetMaleNameWeightSum(), 350);
    Read("k_north", "male_names = { E:1 } female_names = { F }");
    EXPECT_EQ(kingdom.GetMaleNames().back(), "E");
    EXPECT_EQ(kingdom.GetMaleNameWeightSum(), 351) << "a second block adds to the first";
    EXPECT_EQ(kingdom.GetFemaleNameWeights(), std::vector<int32_t>{100});
}

TEST_F(LandedTitleReaderTest, ASingleCapitalLeavesNoFileCapital)
{
    CLandedTitle& kingdom = Read("k_north", "capital = 12");
    EXPECT_EQ(kingdom.GetCapital(), 12);
    EXPECT_EQ(kingdom.GetFileCapital(), CLandedTitle::NoFileCapital);
}

TEST_F(LandedTitleReaderTest, AHolyOrderAlwaysElectsItsHeadOpenly)
{
    CLandedTitle& order = Read("d_order", "holy_order = yes\nsuccession = gavelkind");
    EXPECT_EQ(order.GetSuccessionLaw(), SUCCESSION_OPEN_ELECTIVE);
    CLandedTitle& duchy = Read("d_ford", "succession = gavelkind");
    EXPECT_EQ(duchy.GetSuccessionLaw(), SUCCESSION_GAVELKIND);
}

TEST_F(LandedTitleReaderTest, TheFileReligionIsKeptWhileASaveOverridesIt)
{
    CReligionDatabase& religions = CReligionDatabase::Instance();
    CReligionGroup& group = religions.AddReligionGroup("lanterns");
    const CReligion& first = religions.AddReligion("lantern_a", group);
    const CReligion& second = religions.AddReligion("lantern_b", group);
    CLandedTitle& county = Read("c_ash", "religion = lantern_a");
    EXPECT_EQ(&county.GetReligion(), &first);
    EXPECT_FALSE(county.GetOriginalReligion().IsValid());
    Read("c_ash", "religion = lantern_b");
    EXPECT_EQ(&county.GetReligion(), &second);
    EXPECT_EQ(&county.GetOriginalReligion(), &first);
    Read("c_ash", "religion = lantern_a");
    EXPECT_EQ(&county.GetReligion(), &first);
    EXPECT_FALSE(county.GetOriginalReligion().IsValid());

    Read("c_ash", "religion = lantern_b");
    county.ResetToFileState();
    EXPECT_EQ(&county.GetReligion(), &first);
}

TEST_F(LandedTitleReaderTest, AMonthlyIncomeAbove255IsKeptWhole)
{
    EXPECT_EQ(Read("d_band", "monthly_income = 300").GetMonthlyIncome(), 300);
}

TEST_F(LandedTitleReaderTest, FlagsAndMarksFollowTheirKeys)
{
    CLandedTitle& title = Read("d_band", R"(rebel = no
pirate = no
set_investiture = head
set_allow_title_revokation = no
vice_royalty_tier = 3
set_the_kings_peace = yes)");
    EXPECT_TRUE(title.IsRebel());
    EXPECT_TRUE(title.IsPirate());
    EXPECT_TRUE(title.HasFlag(TITLE_FLAG_INVESTITURE_OTHER));
    EXPECT_FALSE(title.HasFlag(TITLE_FLAG_INVESTITURE_KING));
    Read("d_band", "set_investiture = king");
    EXPECT_TRUE(title.HasFlag(TITLE_FLAG_INVESTITURE_KING));
    EXPECT_TRUE(title.HasFlag(TITLE_FLAG_INVESTITURE_OTHER));
    EXPECT_FALSE(title.HasFlag(TITLE_FLAG_SET_ALLOW_TITLE_REVOKATION));
    EXPECT_TRUE(title.HasFlag(TITLE_FLAG_SET_THE_KINGS_PEACE));
}

TEST_F(LandedTitleReaderTest, CultureNamesAndReligionWeightsAreReadByTheirKeys)
{
    CCultureDatabase& cultures = CCultureDatabase::Instance();
    const CCulture& first = cultures.AddCulture("varrowan");
    const CCulture& second = cultures.AddCulture("esmeri");
    CReligionDatabase& religions = CReligionDatabase::Instance();
    CReligion& faith = religions.AddReligion("lantern_a", religions.AddReligionGroup("lanterns"));
    CLandedTitle& county = Read("c_ash", "esmeri = \"Ashfell\"\nvarrowan = \"Asvan\"\nlantern_a = 40");
    EXPECT_EQ(county.GetCultureName(first.GetId()), "Asvan");
    EXPECT_EQ(county.GetCultureName(second.GetId()), "Ashfell");
    EXPECT_EQ(county.GetCultureNames().front().first, first.GetId()) << "kept in culture order";
    EXPECT_EQ(county.GetCultureName(99), "");
    EXPECT_EQ(faith.GetParent().GetTitleWeight(county), 40);
}

TEST_F(LandedTitleReaderTest, ANestedTitleInsideItsOwnVassalIsRefused)
{
    CLogCapture log;
    CLandedTitle& duchy = Read("d_ford", "c_ash = { }");
    Read("c_ash", "d_ford = { }");
    EXPECT_FALSE(duchy.GetDeJureLiege().IsValid());
    EXPECT_EQ(duchy.GetDeJureVassals().size(), 1u);
    EXPECT_FALSE(log.Texts(LOG_ERROR).empty());
}

}  // namespace
