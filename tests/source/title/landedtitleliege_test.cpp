// Tests of de facto lieges and their vassal lists, the title-change batch, the start-of-campaign repair,
// the de jure liege moves and the reset of a title to its file state.
#include <gtest/gtest.h>

#include <vector>

#include "korvathlib/date.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/landedtitle.h"
#include "source/title/titlechangebatch.h"
#include "source/title/titledatabase.h"
#include "tests/support/testmap.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlefiles.h"

namespace {

CLandedTitle& Create(const char* key)
{
    return CTitleDatabase::Instance().CreateLandedTitle(key, TitleTierFromKey(key), false, nullptr);
}

TEST(LandedTitleLiegeTest, ALiegeMustBeOfAHigherTier)
{
    CTestRealm realm;
    CLandedTitle& otherCounty = Create("c_ford");
    CLandedTitle& otherBarony = Create("b_ford");
    for (CLandedTitle* refused : {&otherCounty, &otherBarony, &realm.m_Barony}) {
        realm.m_County.SetLiege(*refused, false);
        EXPECT_EQ(&realm.m_County.GetLiege(), &realm.m_Duchy) << refused->GetKey();
    }
    EXPECT_TRUE(otherCounty.GetDeFactoVassals().empty());

    realm.m_County.SetLiege(GetNullTitle(), false);
    EXPECT_FALSE(realm.m_County.GetLiege().IsValid());
    EXPECT_TRUE(realm.m_Duchy.GetDeFactoVassals().empty());

    GetNullTitle().SetLiege(realm.m_Duchy, false);
    EXPECT_EQ(&GetNullTitle().GetLiege(), &GetNullTitle());
}

TEST(LandedTitleLiegeTest, AnAdventurerTitleRefusesEveryLiege)
{
    CTestRealm realm;
    CLandedTitle& band = Create("d_band");
    band.SetAdventurer(true);
    for (CLandedTitle* liege : {&realm.m_Kingdom, &realm.m_Empire})
        band.SetLiege(*liege, false);
    EXPECT_FALSE(band.GetLiege().IsValid());
    EXPECT_TRUE(realm.m_Kingdom.GetDeFactoVassals().size() == 1u);

    // Made an adventurer while it has a liege, a title leaves the liege's list too.
    realm.m_Duchy.SetAdventurer(true);
    EXPECT_FALSE(realm.m_Duchy.GetLiege().IsValid());
    EXPECT_TRUE(realm.m_Kingdom.GetDeFactoVassals().empty());
}

TEST(LandedTitleLiegeTest, ALiegeSetTwiceListsTheTitleOnceAtTheEnd)
{
    CTestRealm realm;
    CLandedTitle& second = Create("c_ford");
    second.SetLiege(realm.m_Duchy, false);
    ASSERT_EQ(realm.m_Duchy.GetDeFactoVassals(), (std::vector<CLandedTitle*>{&realm.m_County, &second}));
    realm.m_County.SetLiege(realm.m_Duchy, false);
    EXPECT_EQ(realm.m_Duchy.GetDeFactoVassals(), (std::vector<CLandedTitle*>{&second, &realm.m_County}));
}

TEST(LandedTitleLiegeTest, ALiegeHasADateOnlyOnceTheCampaignRuns)
{
    CTestRealm realm;
    EXPECT_EQ(realm.m_County.GetLiegeDate().GetHours(), 0);
    CCurrentGameState& state = realm.m_World.State();
    CDate date;
    date.Parse("1004.6.1");
    state.SetDate(date);
    state.SetCampaignStarted(true);
    realm.m_County.SetLiege(realm.m_Kingdom, false);
    EXPECT_EQ(realm.m_County.GetLiegeDate(), date);
}

TEST(LandedTitleLiegeTest, NestedBatchesFlushOnceAndAFlushWithoutFlagsOnlyEmptiesTheQueues)
{
    CTestRealm realm;
    EXPECT_TRUE(CTitleChangeBatch::IsIdle());
    {
        CTitleChangeBatch outer;
        EXPECT_TRUE(outer.IsOwner());
        {
            CTitleChangeBatch inner(true, true);
            EXPECT_FALSE(inner.IsOwner());
            QueueTitleChange(realm.m_County, true);
            QueueTitleChange(realm.m_Duchy, false);
        }
        EXPECT_FALSE(CTitleChangeBatch::IsIdle());
        EXPECT_EQ(GetQueuedTitleChanges(), (std::vector<CLandedTitle*>{&realm.m_County, &realm.m_Duchy}));
        EXPECT_EQ(GetQueuedHoldingRefreshes(), std::vector<CLandedTitle*>{&realm.m_County});
    }
    EXPECT_TRUE(CTitleChangeBatch::IsIdle());
    EXPECT_TRUE(GetQueuedTitleChanges().empty());
    EXPECT_TRUE(GetQueuedHoldingRefreshes().empty());

    QueueTitleChange(realm.m_Barony, true);
    FlushTitleChanges(false, false);
    EXPECT_TRUE(GetQueuedTitleChanges().empty());
    EXPECT_TRUE(GetQueuedHoldingRefreshes().empty());
    EXPECT_EQ(&realm.m_Barony.GetHolder(), &realm.m_Baron) << "a flush without flags changes no title";
}

// A duke holding a county of his own duchy, with no liege set for the county yet.
struct SCampaignStart
{
    SCampaignStart()
        : duke(realm.MakeCharacter("Duke")), duchy(realm.MakeTitle("d_ford", duke)),
          county(realm.MakeTitle("c_ash", duke))
    {
        county.SetDeJureLiege(&duchy, false);
    }

    CTestWorldCharacters realm;
    CCharacter& duke;
    CLandedTitle& duchy;
    CLandedTitle& county;
};

TEST(LandedTitleLiegeTest, ANewCampaignGivesACountyTheDuchyItsHolderHolds)
{
    SCampaignStart start;
    ASSERT_FALSE(start.county.GetLiege().IsValid());
    CTitleDatabase::Instance().ValidateTitlesAtGameStart();
    EXPECT_EQ(&start.county.GetLiege(), &start.duchy);
    EXPECT_EQ(start.duchy.GetDeFactoVassals(), std::vector<CLandedTitle*>{&start.county});
}

TEST(LandedTitleLiegeTest, ALoadedGameKeepsTheSavedLieges)
{
    SCampaignStart start;
    CLandedTitle& kingdom = Create("k_north");
    start.county.SetLiege(kingdom, false);
    start.realm.m_World.State().SetLoadedFromSave(true);
    CTitleDatabase::Instance().ValidateTitlesAtGameStart();
    EXPECT_EQ(&start.county.GetLiege(), &kingdom);
}

TEST(LandedTitleLiegeTest, AVacantTitleLosesItsLiegeAtTheStart)
{
    CTestRealm realm;
    realm.m_Duchy.ChangeHolder(GetNullCharacter());
    CTitleDatabase::Instance().ValidateTitlesAtGameStart();
    EXPECT_FALSE(realm.m_Duchy.GetLiege().IsValid());
}

class LandedTitleStateTest : public CTitleFilesTest
{
protected:
    void LoadTree()
    {
        m_Content.WriteFile("common/landed_titles/a.txt", R"(k_first = { d_ford = { c_ash = { b_mill = { } } } }
k_second = { }
k_third = { }
d_other = { c_beck = { } }
)");
        Mount();
        CTitleDatabase::Instance().LoadLandedTitles();
    }
    CLandedTitle& Find(const char* key) { return CTitleDatabase::Instance().FindLandedTitle(key); }

    CTestGameWorld m_World;
};

TEST_F(LandedTitleStateTest, ADeJureLiegeIsExactlyOneTierUp)
{
    LoadTree();
    Find("b_mill").SetDeJureLiege(&Find("d_ford"), false);
    EXPECT_EQ(&Find("b_mill").GetDeJureLiege(), &Find("c_ash"));
    Find("c_ash").SetDeJureLiege(&Find("k_second"), false);
    EXPECT_EQ(&Find("c_ash").GetDeJureLiege(), &Find("d_ford"));
    Find("c_ash").SetDeJureLiege(&Find("d_other"), false);
    EXPECT_EQ(&Find("c_ash").GetDeJureLiege(), &Find("d_other"));
    EXPECT_EQ(Find("d_other").GetDeJureVassals(), (std::vector<CLandedTitle*>{&Find("c_beck"), &Find("c_ash")}));
}

TEST_F(LandedTitleStateTest, TheFirstDeJureLiegeIsRememberedUntilTheTitleReturns)
{
    LoadTree();
    CLandedTitle& duchy = Find("d_ford");
    duchy.SetDeJureLiege(&Find("k_second"), false);
    EXPECT_EQ(duchy.GetOriginalDeJureLiege(), &Find("k_first"));
    duchy.SetDeJureLiege(&Find("k_third"), false);
    EXPECT_EQ(&duchy.GetDeJureLiege(), &Find("k_third"));
    EXPECT_EQ(duchy.GetOriginalDeJureLiege(), &Find("k_first"));
    EXPECT_TRUE(Find("k_second").GetDeJureVassals().empty());
    duchy.SetDeJureLiege(&Find("k_first"), false);
    EXPECT_EQ(duchy.GetOriginalDeJureLiege(), nullptr);

    duchy.SetDeJureLiege(&Find("k_second"), false);
    duchy.SetDeJureLiege(nullptr, false);
    EXPECT_EQ(&duchy.GetDeJureLiege(), &Find("k_first")) << "no liege given: back to the remembered one";
}

TEST_F(LandedTitleStateTest, ABaronysDeJureLiegeIsFixedOnceTheCampaignRuns)
{
    LoadTree();
    m_World.State().SetCampaignStarted(true);
    Find("b_mill").SetDeJureLiege(&Find("c_beck"), false);
    EXPECT_EQ(&Find("b_mill").GetDeJureLiege(), &Find("c_ash"));
    Find("c_ash").SetDeJureLiege(&Find("d_other"), false);
    EXPECT_EQ(&Find("c_ash").GetDeJureLiege(), &Find("d_other")) << "higher titles still move";
}

TEST_F(LandedTitleStateTest, AResetRestoresTheFileState)
{
    LoadTree();
    CLandedTitle& kingdom = Find("k_second");
    ReadTitleBlock(kingdom, "k_second", "capital = 12");
    ASSERT_TRUE(kingdom.HasFlag(TITLE_FLAG_SET_ALLOW_TITLE_REVOKATION)) << "set on every new title";
    m_World.State().SetLoadedFromSave(true);
    testmap::WriteTestMap(m_Content, {{"default.map", "max_provinces = 100\ndefinitions = \"definition.csv\"\n"
                                                      "provinces = \"provinces.bmp\"\nrivers = \"rivers.bmp\"\n"
                                                      "terrain = \"terrain.bmp\"\nheightmap = \"topology.bmp\"\n"
                                                      "tree_definition = \"trees.bmp\"\n"
                                                      "terrain_definition = \"terrain.txt\"\n"}});
    CMap::Instance().Load(nullptr);
    ReadTitleBlock(kingdom, "k_second", R"(capital = 40
set_protected_inheritance = yes
set_appoint_regents = yes
set_tribal_vassal_tax_income = yes
set_allow_free_revokation = yes
name = "Second Realm")");
    Find("d_ford").SetDeJureLiege(&kingdom, false);
    Find("d_other").SetLiege(kingdom, false);
    ASSERT_EQ(kingdom.GetCapital(), 40);

    m_World.State().ResetWorld();
    EXPECT_EQ(kingdom.GetCapital(), 12);
    EXPECT_EQ(kingdom.GetFileCapital(), CLandedTitle::NoFileCapital);
    EXPECT_EQ(kingdom.GetFlagByte(1), 0) << "every crown law is cleared, set_allow_title_revokation included";
    EXPECT_FALSE(kingdom.HasFlag(TITLE_FLAG_SET_ALLOW_FREE_REVOKATION));
    EXPECT_TRUE(kingdom.IsActive());
    EXPECT_EQ(kingdom.GetName(), "k_second");
    EXPECT_TRUE(kingdom.GetDeFactoVassals().empty());
    EXPECT_FALSE(Find("d_other").GetLiege().IsValid());
    EXPECT_EQ(&Find("d_ford").GetDeJureLiege(), &Find("k_first"));
    EXPECT_TRUE(kingdom.GetDeJureVassals().empty());
}

TEST_F(LandedTitleStateTest, AResetNeverClosesACircleOfDeJureLieges)
{
    LoadTree();
    m_World.State().SetLoadedFromSave(true);
    CLandedTitle& county = Find("c_ash");
    ReadTitleBlock(county, "c_ash", "de_jure_liege = \"---\"");
    ReadTitleBlock(county, "c_ash", "k_first = { }");
    ASSERT_EQ(&Find("k_first").GetDeJureLiege(), &county);
    ASSERT_EQ(county.GetOriginalDeJureLiege(), &Find("d_ford"));

    m_World.State().ResetWorld();
    for (const CLandedTitle* title : CTitleDatabase::Instance().GetTitles()) {
        size_t steps = 0;
        for (const CLandedTitle* above = &title->GetDeJureLiege(); above->IsValid(); above = &above->GetDeJureLiege())
            ASSERT_LE(++steps, CTitleDatabase::Instance().GetTitles().size()) << title->GetKey();
    }
    EXPECT_FALSE(county.GetDeJureLiege().IsValid());
    EXPECT_EQ(county.GetOriginalDeJureLiege(), nullptr);
}

}  // namespace
