// Tests of a change of liege: the tier and cycle guards of SetLiege, the liege the titles make, and the
// top of a chain followed while tiers rise.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "source/character/diplomaticrelation.h"
#include "source/tributary/tributarytypedatabase.h"
#include "source/war/war.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/textparser.h"

namespace {

// The realm of the test realm, with a second duke under the king and an independent duke of its own.
class CLiegeChangeRealm : public CTestRealm
{
public:
    CLiegeChangeRealm()
        : m_Vassal(MakeCharacter("Vassal")), m_KingsDuke(MakeCharacter("Kings Duke")),
          m_FreeDuke(MakeCharacter("Free Duke")), m_VassalDuchy(MakeTitle("d_moor", m_Vassal)),
          m_KingsDuchy(MakeTitle("d_lake", m_KingsDuke, m_Kingdom)), m_FreeDuchy(MakeTitle("d_hill", m_FreeDuke))
    {
        MakeVassal(m_KingsDuke, m_King);
    }

    CCharacter& m_Vassal;
    CCharacter& m_KingsDuke;
    CCharacter& m_FreeDuke;
    CLandedTitle& m_VassalDuchy;
    CLandedTitle& m_KingsDuchy;
    CLandedTitle& m_FreeDuchy;
};

void MakeVassalOf(CCharacter& vassal, CCharacter& liege)
{
    CCharacter::SetLiege(vassal, &liege, 0, false, false, GetNullTitle(), false, false);
}

TEST(CharacterLiegeTest, ADukeMadeTheVassalOfADukeEndsUnderThatDukesLiege)
{
    CLiegeChangeRealm realm;
    MakeVassalOf(realm.m_Vassal, realm.m_KingsDuke);
    EXPECT_EQ(&realm.m_Vassal.GetLiege(), &realm.m_King) << "a vassal always serves a liege of higher rank";
    EXPECT_EQ(&realm.m_VassalDuchy.GetLiege(), &realm.m_Kingdom);
    EXPECT_EQ(&realm.m_Vassal.ComputeLiege(), &realm.m_King);
    EXPECT_EQ(&realm.m_Vassal.GetTopLiegeByTier(), &realm.m_Emperor);
}

TEST(CharacterLiegeTest, AnIndependentRulerMadeAVassalKeepsItsOwnCourtAndJoinsItsLiegesVassals)
{
    CLiegeChangeRealm realm;
    CCharacter& courtier = realm.MakeCharacter("Courtier");
    courtier.SetEmployer(realm.m_Vassal);
    ASSERT_EQ(&realm.m_Vassal.GetEmployer(), &realm.m_Vassal);
    MakeVassalOf(realm.m_Vassal, realm.m_KingsDuke);
    ASSERT_EQ(&realm.m_Vassal.GetLiege(), &realm.m_King);
    EXPECT_EQ(&realm.m_Vassal.GetEmployer(), &realm.m_Vassal) << "a ruler is no courtier of its new liege";
    EXPECT_EQ(&courtier.GetEmployer(), &realm.m_Vassal);
    const std::vector<CCharacter*>& vassals = realm.m_King.GetDemesne().GetDirectVassals();
    EXPECT_EQ(std::count(vassals.begin(), vassals.end(), &realm.m_Vassal), 1);
}

TEST(CharacterLiegeTest, ADukeMadeTheVassalOfAnIndependentDukeStaysAsItWas)
{
    CLiegeChangeRealm realm;
    MakeVassalOf(realm.m_Vassal, realm.m_FreeDuke);
    EXPECT_EQ(&realm.m_Vassal.GetLiege(), &realm.m_Vassal);
    EXPECT_FALSE(realm.m_VassalDuchy.GetLiege().IsValid());
    EXPECT_EQ(&realm.m_FreeDuke.GetLiege(), &realm.m_FreeDuke);
}

TEST(CharacterLiegeTest, NoCharacterBecomesTheVassalOfItsOwnVassal)
{
    struct SCase
    {
        const char* name;
        bool farther;
    };
    const SCase cases[] = {
        {"its direct vassal", false},
        {"the vassal of its vassal", true},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        CLiegeChangeRealm realm;
        CCharacter& below = test.farther ? realm.m_Baron : realm.m_Count;
        MakeVassalOf(realm.m_Duke, below);
        EXPECT_EQ(&realm.m_Duke.GetLiege(), &realm.m_King);
        EXPECT_EQ(&realm.m_Duchy.GetLiege(), &realm.m_Kingdom);
        EXPECT_EQ(&realm.m_County.GetLiege(), &realm.m_Duchy);
    }
}

TEST(CharacterLiegeTest, ANullLiegeOrIndependenceOfTheIndependentChangesNothing)
{
    CLiegeChangeRealm realm;
    CCharacter::SetLiege(realm.m_Vassal, nullptr, 0, false, false, GetNullTitle(), false, false);
    EXPECT_EQ(&realm.m_Vassal.GetLiege(), &realm.m_Vassal);
    MakeVassalOf(realm.m_Vassal, realm.m_Vassal);
    EXPECT_EQ(&realm.m_Vassal.GetLiege(), &realm.m_Vassal);
    EXPECT_FALSE(realm.m_VassalDuchy.GetLiege().IsValid());
}

TEST(CharacterLiegeTest, AVassalMadeIndependentLeavesTheRealmWithItsTitles)
{
    CLiegeChangeRealm realm;
    MakeVassalOf(realm.m_Duke, realm.m_Duke);
    EXPECT_EQ(&realm.m_Duke.GetLiege(), &realm.m_Duke);
    EXPECT_FALSE(realm.m_Duchy.GetLiege().IsValid());
    EXPECT_EQ(&realm.m_Count.GetTopLiegeByTier(), &realm.m_Duke) << "the count's realm ends with its duke";
}

TEST(CharacterLiegeTest, ADeadVassalKeepsItsLiege)
{
    CLiegeChangeRealm realm;
    realm.m_Vassal.GetRulerData()->m_Flags1 |= RULER1_DEATH_PENDING;
    MakeVassalOf(realm.m_Vassal, realm.m_King);
    EXPECT_EQ(&realm.m_Vassal.GetLiege(), &realm.m_Vassal);
}

TEST(CharacterLiegeTest, TheTopByTierStopsAtALiegeOfNoHigherTier)
{
    CLiegeChangeRealm realm;
    EXPECT_EQ(&realm.m_Baron.GetTopLiegeByTier(), &realm.m_Emperor);
    EXPECT_EQ(&realm.m_Emperor.GetTopLiegeByTier(), &realm.m_Emperor);
    // A duke stored under another duke: the walk from the count stops at its own duke.
    realm.m_Duke.SetLiege(realm.m_FreeDuke);
    EXPECT_EQ(&realm.m_Count.GetTopLiegeByTier(), &realm.m_Duke);
}

TEST(CharacterLiegeTest, AnUnlandedCharacterServesItsEmployerWhileTheGameRuns)
{
    CLiegeChangeRealm realm;
    CCharacter& courtier = realm.MakeCharacter("Courtier");
    courtier.SetEmployer(realm.m_Count);
    EXPECT_EQ(&courtier.GetLiege(), &realm.m_Count);
    courtier.SetLiege(courtier);
    courtier.UpdateLiege(false);
    EXPECT_EQ(&courtier.GetLiege(), &realm.m_Count);
    realm.m_World.State().SetGameRunning(false);
    EXPECT_EQ(&realm.m_Duke.ComputeLiege(), &realm.m_King) << "titles decide before the game runs";
    EXPECT_EQ(&courtier.ComputeLiege(), &realm.m_Count);
}

TEST(CharacterLiegeTest, ATributaryJoiningAnotherRealmLosesOnlyTheBondThatBreaksOnARealmChange)
{
    struct SCase
    {
        const char* type;
        bool breaks;
    };
    const SCase cases[] = {{"client", true}, {"league", false}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.type);
        CLiegeChangeRealm realm;
        CreateTributaryTypeDatabase().ReadEntries(
            *TextParser("client = { breaks_on_realm_change = yes }\nleague = { }\n"));
        CInstalledTextDatabase texts{"TRIBUTARY_LOST_OUT_OF_REALM_LOG;$NEW_TOP_LIEGE$;\n"};
        CMessageCapture messages{realm.m_World, {"TRIBUTARY_LOST_OUT_OF_REALM"}};
        CCharacter& suzerain = realm.MakeCharacter("Suzerain");
        realm.MakeTitle("k_south", suzerain);
        CDiplomaticRelation& relation = suzerain.GetOrCreateRelationWith(realm.m_Vassal, true);
        relation.AccessTributary().Set(realm.m_Vassal.GetId(), test.type);
        realm.m_World.Player().SetCharacter(suzerain);

        MakeVassalOf(realm.m_Vassal, realm.m_King);
        ASSERT_EQ(&realm.m_Vassal.GetLiege(), &realm.m_King);
        EXPECT_EQ(realm.m_Vassal.IsTributaryOf(suzerain), !test.breaks);
        EXPECT_EQ(messages.Take(),
                  test.breaks ? std::vector<std::string>{"TRIBUTARY_LOST_OUT_OF_REALM"} : std::vector<std::string>{});
    }
}

TEST(CharacterLiegeTest, ATributaryMadeTheVassalOfItsSuzerainPaysNoMore)
{
    CLiegeChangeRealm realm;
    CreateTributaryTypeDatabase().ReadEntries(*TextParser("league = { }\n"));
    CDiplomaticRelation& relation = realm.m_King.GetOrCreateRelationWith(realm.m_Vassal, true);
    relation.AccessTributary().Set(realm.m_Vassal.GetId(), "league");
    ASSERT_TRUE(realm.m_Vassal.IsTributaryOf(realm.m_King));
    MakeVassalOf(realm.m_Vassal, realm.m_King);
    EXPECT_FALSE(realm.m_Vassal.IsTributaryOf(realm.m_King));
}

// A war the vassal leads against the defender, known to the world and marking the vassal at war.
CWar& StartWar(CLiegeChangeRealm& realm, CCharacter& defender)
{
    auto owned = std::make_unique<CWar>("The Moor War");
    CWar& war = *owned;
    war.AddAttacker(realm.m_Vassal);
    war.AddDefender(defender);
    realm.m_World.State().AddActiveWar(std::move(owned));
    realm.m_Vassal.GetRealmBlock()->m_Flags |= REALM_AT_WAR;
    return war;
}

TEST(CharacterLiegeTest, AnAttackerFightingForAnotherKeepsItsWarOnlyAgainstAVassalOfItsNewLiege)
{
    struct SCase
    {
        const char* name;
        bool defenderUnderTheKing;
        bool kept;
    };
    const SCase cases[] = {{"the defender serves the new liege", true, true}, {"the defender is free", false, false}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        CLiegeChangeRealm realm;
        CCharacter& defender = test.defenderUnderTheKing ? realm.m_KingsDuke : realm.m_FreeDuke;
        CWar& war = StartWar(realm, defender);
        realm.m_Vassal.SetFightsFor(realm.m_Emperor);
        MakeVassalOf(realm.m_Vassal, realm.m_King);
        ASSERT_EQ(&realm.m_Vassal.GetLiege(), &realm.m_King);
        EXPECT_EQ(war.IsInvalid(), !test.kept);
        EXPECT_EQ(war.GetAttackers(), std::vector<CCharacter*>{&realm.m_Vassal});
    }
}

TEST(CharacterLiegeTest, AnAttackerFightingForNobodyHandsItsWarToItsNewLiege)
{
    CLiegeChangeRealm realm;
    CWar& war = StartWar(realm, realm.m_FreeDuke);
    MakeVassalOf(realm.m_Vassal, realm.m_King);
    ASSERT_EQ(&realm.m_Vassal.GetLiege(), &realm.m_King);
    EXPECT_FALSE(war.IsInvalid());
    EXPECT_EQ(war.GetAttackers(), std::vector<CCharacter*>{&realm.m_King});
    EXPECT_EQ(war.GetDefenders(), std::vector<CCharacter*>{&realm.m_FreeDuke});
}

TEST(CharacterLiegeTest, AnAttackerJoiningItsEnemysRealmEndsItsWarAsInvalid)
{
    CLiegeChangeRealm realm;
    CWar& war = StartWar(realm, realm.m_King);
    MakeVassalOf(realm.m_Vassal, realm.m_King);
    ASSERT_EQ(&realm.m_Vassal.GetLiege(), &realm.m_King);
    EXPECT_TRUE(war.IsInvalid()) << "its liege cannot take over a war against itself";
}

}  // namespace
