// Tests of the title database: the null title, creation and ids, look-up by id, destruction, the yearly
// pass over temporary titles, the world reset and the de jure county count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/gamestate/currentgamestate.h"
#include "source/orvelidler/orvelidler.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"

namespace {

CLandedTitle& Create(const std::string& key, bool created = false)
{
    return CTitleDatabase::Instance().CreateLandedTitle(key, TitleTierFromKey(key), created, nullptr);
}

// A created temporary title that nothing uses any more.
CLandedTitle& CreateUnusedTemporary(const std::string& key)
{
    CLandedTitle& title = Create(key, true);
    title.SetFlag(TITLE_FLAG_TEMPORARY, true);
    title.SetFlag(TITLE_FLAG_ACTIVE, false);
    return title;
}

TEST(TitleDatabaseTest, TheNullTitleIsItsOwnLiegeAndBase)
{
    CLandedTitle& null = GetNullTitle();
    EXPECT_FALSE(null.IsValid());
    EXPECT_EQ(null.GetTier(), 0);
    EXPECT_EQ(null.GetId(), 0);
    EXPECT_EQ(null.GetKey(), "---");
    EXPECT_EQ(&null.GetLiege(), &null);
    EXPECT_EQ(&null.GetDeJureLiege(), &null);
    EXPECT_EQ(null.GetOriginalDeJureLiege(), &null);
    EXPECT_EQ(&null.GetBaseTitleLink(), &null);
    EXPECT_EQ(&null.GetBaseTitle(), &null);
    EXPECT_TRUE(null.IsLandedTitle());
    EXPECT_EQ(null.AsLandedTitle(), &null);
    EXPECT_EQ(&null.GetDeJureLawTitle(), &null);
    EXPECT_TRUE(null.GetDeFactoVassals().empty());
}

TEST(TitleDatabaseTest, AnEmptyKeyCreatesNothingAndUsesNoId)
{
    CTestWorldCharacters world;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    Create("c_ash");
    const int32_t next = titles.GetNextLandedId();
    EXPECT_EQ(&titles.CreateLandedTitle("", TITLE_TIER_COUNTY, false, nullptr), &GetNullTitle());
    EXPECT_EQ(&titles.CreateLandedTitle("", TITLE_TIER_DUCHY, true, nullptr), &GetNullTitle());
    EXPECT_EQ(titles.GetNextLandedId(), next);
    EXPECT_EQ(titles.GetTitles().size(), 2u);
    EXPECT_TRUE(titles.GetCreatedTitles().empty());
    EXPECT_EQ(Create("c_ford").GetId(), next);
}

TEST(TitleDatabaseTest, ATitleWithoutAKeyIsNamedNoTitleAndHasNoToken)
{
    CInstalledTextDatabase text("NO_TITLE;Nobody's land;;;;;;;;;;;;;x\nk_north;The North;;;;;;;;;;;;;x\n");
    CLandedTitle unnamed(CString(), 0xFFFF, TITLE_TIER_NONE, false, nullptr);
    EXPECT_EQ(unnamed.GetName(), "Nobody's land");
    EXPECT_EQ(unnamed.GetKeyToken(), 0);
    CLandedTitle named("k_north", 0xFFFF, TITLE_TIER_KINGDOM, false, nullptr);
    EXPECT_EQ(named.GetName(), "The North");
    EXPECT_NE(named.GetKeyToken(), 0);
}

TEST(TitleDatabaseTest, AnIdBetweenTwoTitlesFindsTheNullTitle)
{
    CTestWorldCharacters world;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    CLandedTitle& first = Create("c_one");
    CLandedTitle& gone = Create("c_two", true);
    CLandedTitle& last = Create("c_three", true);
    const uint16_t goneId = gone.GetId();
    titles.DestroyTitle(gone, true);
    EXPECT_EQ(&titles.FindTitleByIndex(first.GetId()), &first);
    EXPECT_EQ(&titles.FindTitleByIndex(goneId), &GetNullTitle());
    EXPECT_EQ(&titles.FindTitleByIndex(last.GetId()), &last);
    EXPECT_EQ(&titles.FindTitleByIndex(0xFFFF), &GetNullTitle());
    EXPECT_EQ(titles.FindByKey("c_two"), nullptr);
}

TEST(TitleDatabaseTest, ARemovedTitleLeavesTheOldHoldingsOfThoseWhoHeldIt)
{
    CTestWorldCharacters world;
    CCharacterManager& characters = world.m_World.State().GetCharacterManager();
    CCharacter& former = world.MakeCharacter("Former");
    characters.AddCharacter(former);
    CLandedTitle& kept = Create("c_kept");
    CLandedTitle& gone = Create("d_gone", true);
    former.KeepOwnTitle(kept);
    former.KeepOwnTitle(gone);
    CTitleDatabase::Instance().DestroyTitle(gone, true);
    EXPECT_EQ(former.GetOwnTitles(), std::vector<CLandedTitle*>{&kept});
    characters.RemoveCharacter(former);
}

TEST(TitleDatabaseTest, AWorldResetKeepsTheFileTitlesAndReusesTheCreatedIds)
{
    CTestWorldCharacters world;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    for (int32_t i = 0; i < 1000; ++i)
        Create("c_file" + std::to_string(i));
    const uint16_t firstCreatedId = Create("d_made0", true).GetId();
    Create("d_made1", true);
    Create("k_made2", true);
    ASSERT_EQ(titles.GetTitles().size(), 1004u);

    world.m_World.State().ResetWorld();
    EXPECT_EQ(titles.GetTitles().size(), 1001u) << "1,000 file titles and the null title";
    EXPECT_TRUE(titles.GetCreatedTitles().empty());
    EXPECT_EQ(titles.FindByKey("d_made1"), nullptr);
    EXPECT_TRUE(titles.FindLandedTitle("c_file999").IsValid());
    EXPECT_EQ(Create("d_again", true).GetId(), firstCreatedId);
}

TEST(TitleDatabaseTest, IdsAreRefusedOnceSixteenBitsAreUsedUp)
{
    CTestWorldCharacters world;
    // Every barony without a name is reported; the lines are kept here rather than written out.
    CLogCapture capture;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    for (int32_t i = 1; i < CTitleDatabase::MaxLandedTitles; ++i)
        ASSERT_EQ(Create("b_" + std::to_string(i)).GetId(), i);
    EXPECT_EQ(&Create("b_one_too_many"), &GetNullTitle());
    EXPECT_EQ(titles.FindByKey("b_one_too_many"), nullptr);
    EXPECT_EQ(&titles.FindTitleByIndex(0), &GetNullTitle()) << "no title wraps round to the null title's id";
}

TEST(TitleDatabaseTest, ADestroyedTitleThatIsKeptStaysFindableWithoutLinks)
{
    CTestRealm realm;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    realm.m_Duchy.SetDeJureLiege(&realm.m_Kingdom, false);
    ASSERT_EQ(&realm.m_Duchy.GetDeJureLiege(), &realm.m_Kingdom);
    ASSERT_EQ(realm.m_Duchy.GetDeFactoVassals(), std::vector<CLandedTitle*>{&realm.m_County});

    titles.DestroyTitle(realm.m_Duchy, false);
    EXPECT_EQ(&titles.FindLandedTitle("d_ford"), &realm.m_Duchy);
    EXPECT_EQ(&titles.FindTitleByIndex(realm.m_Duchy.GetId()), &realm.m_Duchy);
    EXPECT_FALSE(realm.m_Duchy.IsActive());
    EXPECT_FALSE(realm.m_Duchy.GetLiege().IsValid());
    EXPECT_FALSE(realm.m_Duchy.GetDeJureLiege().IsValid());
    EXPECT_TRUE(realm.m_Duchy.GetDeFactoVassals().empty());
    EXPECT_FALSE(realm.m_County.GetLiege().IsValid());
    EXPECT_TRUE(realm.m_Kingdom.GetDeFactoVassals().empty());
    EXPECT_TRUE(realm.m_Kingdom.GetDeJureVassals().empty());
    EXPECT_FALSE(realm.m_Duchy.GetHolder().IsValid());
}

TEST(TitleDatabaseTest, AnUnusedTemporaryTitleGoesTwoYearlyPassesLaterAndNotWhileReferenced)
{
    CTestWorldCharacters world;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    CreateUnusedTemporary("d_band");
    CLandedTitle& held = CreateUnusedTemporary("d_kept");
    held.AddReference();
    CCurrentGameState& state = world.m_World.State();

    state.YearlyUpdate();
    ASSERT_EQ(titles.GetPendingTemporaryTitles().size(), 1u);
    state.YearlyUpdate();
    EXPECT_NE(titles.FindByKey("d_band"), nullptr);
    state.YearlyUpdate();
    EXPECT_EQ(titles.FindByKey("d_band"), nullptr);
    EXPECT_TRUE(titles.GetPendingTemporaryTitles().empty());
    EXPECT_EQ(titles.FindByKey("d_kept"), &held);

    held.RemoveReference();
    for (int32_t year = 0; year < 3; ++year)
        state.YearlyUpdate();
    EXPECT_EQ(titles.FindByKey("d_kept"), nullptr);
}

TEST(TitleDatabaseTest, AMultiplayerGameNeverDeletesTemporaryTitles)
{
    CTestWorldCharacters world;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    CreateUnusedTemporary("d_band");
    world.m_World.State().GetInterface()->SetMultiplayer(true);
    for (int32_t year = 0; year < 5; ++year)
        world.m_World.State().YearlyUpdate();
    EXPECT_NE(titles.FindByKey("d_band"), nullptr);
    EXPECT_TRUE(titles.GetPendingTemporaryTitles().empty());
}

TEST(TitleDatabaseTest, TheDeJureCountyCountIsTheSameEachTimeItRuns)
{
    CTestWorldCharacters world;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    CLandedTitle& kingdom = Create("k_north");
    CLandedTitle& duchy = Create("d_ford");
    duchy.SetDeJureLiege(&kingdom, false);
    for (const char* key : {"c_one", "c_two"})
        Create(key).SetDeJureLiege(&duchy, false);
    Create("b_mill").SetDeJureLiege(&titles.FindLandedTitle("c_one"), false);
    for (int32_t run = 0; run < 2; ++run) {
        titles.CountDeJureCounties();
        EXPECT_EQ(kingdom.GetDeJureCountyCount(), 2) << "run " << run;
        EXPECT_EQ(duchy.GetDeJureCountyCount(), 2) << "run " << run;
        EXPECT_EQ(titles.FindLandedTitle("c_one").GetDeJureCountyCount(), 0) << "run " << run;
    }
}

}  // namespace
