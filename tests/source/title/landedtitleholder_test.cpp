// Tests of the holder change: a change to the same holder, a county and its primary barony passed on
// together with one message and one on-action, the messages of baronies, vassals of a vacated duchy, the
// list of former holders and baronies without a holding.
#include <gtest/gtest.h>

#include <algorithm>

#include "source/demesne/demesne.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/titleworld.h"

namespace {

class LandedTitleHolderTest : public CTitleWorldTest
{
protected:
    void SetUp() override
    {
        CTitleWorldTest::SetUp();
        m_Content.WriteFile("history/characters/a.txt",
                            "1 = { name = Ann }\n2 = { name = Bert }\n3 = { name = Cora }\n4 = { name = Dan }\n");
        m_Content.WriteFile("history/provinces/1 - Alpha.txt",
                            "title = c_alpha\nb_alpha_keep = castle\nb_alpha_market = city\n");
        m_Content.WriteFile("history/provinces/2 - Beta.txt", "title = c_beta\nb_beta_keep = castle\n");
        LoadRunning();
        Play(Character(1));
    }

    static int64_t OnNewHolder() { return OnAction::GetFireCount("on_new_holder"); }
};

TEST_F(LandedTitleHolderTest, ACountyTakesItsPrimaryBaronyWithOneMessageAndOneOnAction)
{
    CLandedTitle& county = Title("c_alpha");
    county.ChangeHolder(Character(1), CHolderChange());
    EXPECT_EQ(&county.GetHolder(), &Character(1));
    EXPECT_EQ(&Title("b_alpha_keep").GetHolder(), &Character(1)) << "the barony of the first holding goes along";
    EXPECT_FALSE(Title("b_alpha_market").GetHolder().IsValid()) << "a secondary barony stays";
    EXPECT_EQ(TakeMessages(), 1u);
    EXPECT_EQ(OnNewHolder(), 1);
    EXPECT_EQ(county.GetMessageProvince(), 1) << "the message points at the county's province";
    EXPECT_EQ(county.CollectHolderEntries().size(), 1u);
    EXPECT_TRUE(Character(1).GetFlags() & CHARACTER_IMMUNE_TO_PRUNING) << "a recorded holder is kept";

    // The same holder again: no message, no on-action, no history.
    const CDate before = county.GetLastChange();
    State().SetDate(DateOf("1010.1.1"));
    county.ChangeHolder(Character(1), CHolderChange());
    EXPECT_EQ(TakeMessages(), 0u);
    EXPECT_EQ(OnNewHolder(), 1);
    EXPECT_EQ(county.CollectHolderEntries().size(), 1u);
    EXPECT_EQ(county.GetLastChange(), before);
}

TEST_F(LandedTitleHolderTest, ASecondaryBaronyPostsItsMessageAndAPrimaryBaronyNone)
{
    Title("c_alpha").ChangeHolder(Character(1), CHolderChange());
    TakeMessages();
    Play(Character(2));
    Title("b_alpha_market").ChangeHolder(Character(2), CHolderChange());
    EXPECT_EQ(TakeMessages(), 1u);
    EXPECT_EQ(&Title("c_alpha").GetHolder(), &Character(1)) << "a secondary barony goes alone";

    Play(Character(3));
    Title("b_alpha_keep").ChangeHolder(Character(3), CHolderChange());
    EXPECT_EQ(TakeMessages(), 0u);
    EXPECT_EQ(&Title("c_alpha").GetHolder(), &Character(3)) << "the county follows its primary barony";
    EXPECT_EQ(Title("b_alpha_keep").GetMessageProvince(), 1);
}

TEST_F(LandedTitleHolderTest, AVacatedDuchysCountsGoUnderItsHoldersNextDuchyOrUnderItsLiege)
{
    CLandedTitle& duchy = Title("d_one");
    CLandedTitle& kingdom = Title("k_one");
    kingdom.ChangeHolder(Character(1), CHolderChange());
    duchy.ChangeHolder(Character(4), CHolderChange());
    Title("c_alpha").ChangeHolder(Character(2), CHolderChange());
    Title("c_beta").ChangeHolder(Character(3), CHolderChange());
    duchy.SetLiege(kingdom, true);
    for (const char* county : {"c_alpha", "c_beta"})
        Title(county).SetLiege(duchy, true);
    ASSERT_EQ(duchy.GetDeFactoVassals().size(), 2u);

    // The old holder's other duchy takes them.
    CLandedTitle& other = CTitleDatabase::Instance().CreateLandedTitle("d_made", TITLE_TIER_DUCHY, true, nullptr);
    other.ChangeHolder(Character(4), CHolderChange());
    duchy.ChangeHolder(GetNullCharacter(), CHolderChange());
    EXPECT_EQ(&Title("c_alpha").GetLiege(), &other);
    EXPECT_EQ(&Title("c_beta").GetLiege(), &other);
    EXPECT_FALSE(duchy.GetLiege().IsValid());
    EXPECT_TRUE(duchy.GetDeFactoVassals().empty());

    // Without one, the duchy's own liege does.
    duchy.ChangeHolder(Character(4), CHolderChange());
    other.ChangeHolder(GetNullCharacter(), CHolderChange());
    duchy.SetLiege(kingdom, true);
    for (const char* county : {"c_alpha", "c_beta"})
        Title(county).SetLiege(duchy, true);
    duchy.ChangeHolder(GetNullCharacter(), CHolderChange());
    EXPECT_EQ(&Title("c_alpha").GetLiege(), &kingdom);
    EXPECT_EQ(&Title("c_beta").GetLiege(), &kingdom);
}

TEST_F(LandedTitleHolderTest, FormerHoldersAreListedOnceAndOnlyFromDuchyTierUp)
{
    CLandedTitle& duchy = Title("d_one");
    CLandedTitle& county = Title("c_alpha");
    for (uint32_t id : {1u, 2u, 1u, 3u}) {
        duchy.ChangeHolder(Character(id), CHolderChange());
        county.ChangeHolder(Character(id), CHolderChange());
    }
    EXPECT_EQ(duchy.GetPreviousHolders(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_TRUE(county.GetPreviousHolders().empty());
    EXPECT_TRUE(Title("k_one").GetPreviousHolders().empty());

    // Undoing a change strikes the holder it undoes.
    CHolderChange revert;
    revert.revert = true;
    duchy.ChangeHolder(Character(1), revert);
    EXPECT_EQ(duchy.GetPreviousHolders(), (std::vector<uint32_t>{1, 2}));
}

TEST_F(LandedTitleHolderTest, ABaronyWithoutAHoldingNeverGetsAValidHolder)
{
    CLandedTitle& barony = Title("b_gamma_keep");
    ASSERT_FALSE(barony.GetHolding().IsValid());
    barony.ChangeHolder(Character(1), CHolderChange());
    EXPECT_FALSE(barony.GetHolder().IsValid());
    EXPECT_EQ(TakeMessages(), 0u);
    EXPECT_EQ(OnNewHolder(), 0);
    EXPECT_TRUE(Character(1).GetDemesne().GetTitles().empty());
}

TEST_F(LandedTitleHolderTest, AnInactiveTitleIsVacatedAndADeadCharacterGetsNothingWhileTheGameRuns)
{
    CLandedTitle& duchy = Title("d_one");
    duchy.ChangeHolder(Character(1), CHolderChange());
    duchy.SetFlag(TITLE_FLAG_ACTIVE, false);
    duchy.ChangeHolder(Character(2), CHolderChange());
    EXPECT_FALSE(duchy.GetHolder().IsValid());

    duchy.SetFlag(TITLE_FLAG_ACTIVE, true);
    Character(3).SetDeathDate(DateOf("1.6.1"));
    State().SetDate(DateOf("1000.1.1"));
    duchy.ChangeHolder(Character(3), CHolderChange());
    EXPECT_FALSE(duchy.GetHolder().IsValid());
    EXPECT_EQ(OnNewHolder(), 1) << "only the first change fired";
}

}  // namespace
