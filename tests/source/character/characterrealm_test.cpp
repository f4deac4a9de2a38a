// Tests of the liege chain and realm accessors on a hand-built realm: top liege and overlord, vassal
// tests, tax lieges, titles and demesne, neutral answers without ruler data, and the realm's strength.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "source/character/charpendinglinks.h"
#include "source/defines/defines.h"
#include "source/government/government.h"
#include "source/modifier/modifier.h"
#include "source/title/jobtitle.h"
#include "source/trait/trait.h"
#include "source/unit/unit.h"
#include "tests/support/testrealm.h"

namespace {

CFixedPoint Men(int32_t thousandths)
{
    return CFixedPoint::FromRaw(thousandths);
}

TEST(CharacterRealmTest, TopLiegeOfTheRealmAndItsCache)
{
    CTestRealm realm;
    for (CCharacter* member : {&realm.m_Emperor, &realm.m_King, &realm.m_Duke, &realm.m_Count, &realm.m_Baron})
        EXPECT_EQ(&member->GetTopLiege(true), &realm.m_Emperor) << member->GetBirthName();
    realm.m_Baron.GetRulerData()->m_CachedTopLiege = &realm.m_King;
    EXPECT_EQ(&realm.m_Baron.GetTopLiege(false), &realm.m_King);
    EXPECT_EQ(&realm.m_Baron.GetTopLiege(true), &realm.m_Emperor);
}

TEST(CharacterRealmTest, TheLiegeWalkStopsFiveStepsAfterTheFirstLiege)
{
    CTestWorldCharacters world;
    std::vector<CCharacter*> chain;
    for (int32_t index = 0; index < 8; ++index)
        chain.push_back(&world.MakeCharacter("Link"));
    for (size_t index = 0; index + 1 < chain.size(); ++index)
        chain[index]->SetLiege(*chain[index + 1]);
    EXPECT_EQ(&chain[0]->GetTopLiege(true), chain[6]);
    EXPECT_EQ(&chain[2]->GetTopLiege(true), chain[7]);
    EXPECT_EQ(&chain[7]->GetTopLiege(true), chain[7]);
}

TEST(CharacterRealmTest, TopOverlordFollowsOverlordLinksAboveTheTopLiege)
{
    CTestRealm realm;
    CCharacter& khan = realm.MakeCharacter("Khan");
    CCharacter& khanLiege = realm.MakeCharacter("Great Khan");
    khan.SetLiege(khanLiege);
    EXPECT_EQ(&realm.m_Baron.GetTopOverlord(true), &realm.m_Emperor);
    EXPECT_FALSE(realm.m_Emperor.HasOverlord());
    realm.m_Emperor.GetRealmBlock()->m_Overlord = &khan;
    EXPECT_TRUE(realm.m_Emperor.HasOverlord());
    EXPECT_EQ(&realm.m_Baron.GetTopOverlord(true), &khanLiege);
}

TEST(CharacterRealmTest, VassalTestsFollowLiegesWhileTiersRise)
{
    CTestRealm realm;
    const struct
    {
        CCharacter* vassal;
        CCharacter* other;
        bool vassalOf;
        bool selfOrVassalOf;
    } cases[] = {
        {&realm.m_Baron, &realm.m_Count, true, true},     {&realm.m_Baron, &realm.m_Emperor, true, true},
        {&realm.m_Duke, &realm.m_King, true, true},       {&realm.m_Baron, &realm.m_Baron, false, true},
        {&realm.m_Emperor, &realm.m_Baron, false, false}, {&realm.m_King, &realm.m_Duke, false, false},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.vassal->GetBirthName() + " / " + expected.other->GetBirthName());
        EXPECT_EQ(expected.vassal->IsVassalOf(*expected.other, false), expected.vassalOf);
        EXPECT_EQ(expected.vassal->IsVassalOf(*expected.other, true), expected.vassalOf);
        EXPECT_EQ(expected.vassal->IsSelfOrVassalOf(*expected.other), expected.selfOrVassalOf);
    }

    // A baron under a duke under a count under the king: the tiers fall at the count, so neither the count
    // nor the king is reached.
    CCharacter& baron = realm.MakeCharacter("Baron of Low");
    CCharacter& duke = realm.MakeCharacter("Duke of High");
    CCharacter& count = realm.MakeCharacter("Count of Low");
    realm.MakeTitle("b_low", baron);
    realm.MakeTitle("d_high", duke);
    realm.MakeTitle("c_low", count);
    baron.SetLiege(duke);
    duke.SetLiege(count);
    count.SetLiege(realm.m_King);
    EXPECT_TRUE(baron.IsVassalOf(duke, false));
    EXPECT_FALSE(baron.IsVassalOf(count, false));
    EXPECT_FALSE(baron.IsVassalOf(realm.m_King, false));
    EXPECT_FALSE(baron.IsSelfOrVassalOf(realm.m_King));
    EXPECT_TRUE(count.IsVassalOf(realm.m_King, false));

    // The computed liege reads the titles, not the liege link.
    realm.m_Baron.SetLiege(realm.m_Baron);
    EXPECT_FALSE(realm.m_Baron.IsVassalOf(realm.m_Count, false));
    EXPECT_TRUE(realm.m_Baron.IsVassalOf(realm.m_Count, true));
    EXPECT_EQ(&realm.m_Baron.ComputeLiege(), &realm.m_Count);
    EXPECT_EQ(&realm.m_Emperor.ComputeLiege(), &realm.m_Emperor);
    CCharacter& courtier = realm.MakeCharacter("Courtier");
    courtier.SetEmployer(realm.m_Duke);
    EXPECT_EQ(&courtier.ComputeLiege(), &realm.m_Duke);
    // Before the game runs a titled character still reads its titles, and a courtier its employer.
    realm.m_World.State().SetGameRunning(false);
    EXPECT_EQ(&realm.m_Baron.ComputeLiege(), &realm.m_Count);
    EXPECT_EQ(&courtier.ComputeLiege(), &realm.m_Duke);
}

TEST(CharacterRealmTest, TaxLiegeAndLiegeTaxRecipient)
{
    CGovernment feudal("feudal_government");
    CGovernment tribal("tribal_government");
    CGovernment theocracy("theocracy_government");
    CTestRealm realm;
    theocracy.SetFlags(GOVERNMENT_THEOCRACY);
    feudal.AccessNoVassalTax().push_back(&tribal);
    for (CCharacter* member : {&realm.m_Emperor, &realm.m_King, &realm.m_Duke, &realm.m_Count, &realm.m_Baron})
        member->SetGovernment(feudal);

    // The preferred authority starts as the owner itself, until the daily refresh sets it.
    EXPECT_EQ(&realm.m_Count.GetTaxLiege(), &realm.m_Count);
    realm.m_Count.GetRealmBlock()->m_PreferredAuthority = &GetNullCharacter();
    EXPECT_EQ(&realm.m_Count.GetTaxLiege(), &realm.m_Duke);
    realm.m_Count.GetRealmBlock()->m_PreferredAuthority = &realm.m_King;
    EXPECT_EQ(&realm.m_Count.GetTaxLiege(), &realm.m_King);
    CCharacter unlanded(false, false);
    unlanded.SetLiege(realm.m_Duke);
    EXPECT_EQ(&unlanded.GetTaxLiege(), &realm.m_Duke);

    EXPECT_EQ(&realm.m_Count.GetLiegeTaxRecipient(), &realm.m_Duke);
    // A tribal vassal of an independent feudal ruler pays nothing unless the ruler's title takes tribal tax.
    realm.m_King.SetGovernment(tribal);
    EXPECT_EQ(&realm.m_King.GetLiegeTaxRecipient(), &realm.m_King);
    realm.m_Empire.SetFlag(TITLE_FLAG_SET_TRIBAL_VASSAL_TAX_INCOME, true);
    EXPECT_EQ(&realm.m_King.GetLiegeTaxRecipient(), &realm.m_Emperor);
    // Under a liege that is not its own top liege it pays.
    realm.m_Count.SetGovernment(tribal);
    EXPECT_EQ(&realm.m_Count.GetLiegeTaxRecipient(), &realm.m_Duke);
    // A theocracy pays its preferred authority.
    realm.m_Duke.SetGovernment(theocracy);
    realm.m_Duke.GetRealmBlock()->m_PreferredAuthority = &realm.m_Emperor;
    EXPECT_EQ(&realm.m_Duke.GetLiegeTaxRecipient(), &realm.m_Emperor);
    realm.m_Duke.GetRealmBlock()->m_PreferredAuthority = &GetNullCharacter();
    EXPECT_EQ(&realm.m_Duke.GetLiegeTaxRecipient(), &realm.m_King);
}

TEST(CharacterRealmTest, TitlesAndFamilyPalace)
{
    CTestRealm realm;
    EXPECT_EQ(&realm.m_Count.GetPrimaryTitle(), &realm.m_County);
    EXPECT_EQ(realm.m_Count.GetDemesne().GetTitles().back(), &realm.m_CountBarony);
    EXPECT_EQ(realm.m_Count.GetFirstTitleTier(), TITLE_TIER_COUNTY);
    EXPECT_TRUE(realm.m_Count.IsRuler());
    EXPECT_FALSE(realm.m_Count.HasFamilyPalace());

    realm.m_CountBarony.SetHolding(realm.MakeHolding(HOLDING_FAMILY_PALACE));
    EXPECT_EQ(&realm.m_Count.GetFamilyPalaceTitle(), &realm.m_CountBarony);
    realm.m_CountBarony.SetHolding(realm.MakeHolding(HOLDING_CASTLE));
    EXPECT_EQ(&realm.m_Count.GetFamilyPalaceTitle(), &GetNullTitle());

    CCharacter& courtier = realm.MakeCharacter("Courtier");
    courtier.SetLiege(realm.m_Duke);
    EXPECT_EQ(&courtier.GetPrimaryTitle(), &GetNullTitle());
    EXPECT_EQ(&courtier.GetPrimaryTitleOrLieges(), &realm.m_Duchy);
    EXPECT_EQ(courtier.GetFirstTitleTier(), 0);
}

TEST(CharacterRealmTest, ACharacterWithoutRulerDataAnswersNeutrally)
{
    CTestWorldCharacters world;
    CCharacter character(false, false);
    EXPECT_EQ(&character.GetDemesne(), &GetNullDemesne());
    EXPECT_FALSE(character.IsRuler());
    EXPECT_EQ(character.GetPrestige(), CFixedPoint());
    EXPECT_FALSE(character.GetJob().IsValid());
    EXPECT_FALSE(character.HoldsTitles());
    EXPECT_FALSE(character.GetTitleListMark(0));
    EXPECT_EQ(character.GetDatedModifiers(), nullptr);
    EXPECT_EQ(character.GetRealmDataCharacters(), nullptr);
    EXPECT_EQ(character.GetCachedTroops(), 0);
    EXPECT_EQ(character.GetRealmStrengthValue(), 0);
    EXPECT_EQ(&character.GetBetrothed(), &GetNullCharacter());
    EXPECT_EQ(&character.GetLatestConsort(), &GetNullCharacter());
    EXPECT_FALSE(character.IsCommanding());
    EXPECT_EQ(character.GetRulerData(), nullptr);

    character.SetKeepsDefinedTraits(true);
    EXPECT_TRUE(character.KeepsDefinedTraits());
    EXPECT_EQ(character.GetMovedCapitalMonths(), -1);
    ASSERT_NE(character.GetRealmBlock(), nullptr);
    EXPECT_TRUE(character.GetDemesne().IsValid());
    EXPECT_FALSE(character.IsBastard());
}

TEST(CharacterRealmTest, CachedStrengthAndMonthlyWorkDay)
{
    CTestRealm realm;
    int32_t(&strength)[STRENGTH_COUNT] = realm.m_Duke.GetRealmBlock()->m_Strength[0];
    strength[STRENGTH_TROOPS] = 1000;
    strength[STRENGTH_RELATED_TROOPS] = 5;
    strength[STRENGTH_SHIPS] = 30;
    strength[STRENGTH_BARONIES] = 4;
    EXPECT_EQ(realm.m_Duke.GetCachedTroops(), 1000);
    EXPECT_EQ(realm.m_Duke.GetCachedRelatedTroops75(), 3);
    EXPECT_EQ(realm.m_Duke.GetRealmStrengthValue(), 1003);
    EXPECT_EQ(realm.m_Duke.GetCachedShipCapacity(), 30);
    EXPECT_EQ(realm.m_Duke.GetCachedBaronyCount(), 4);

    // Id mod 5 plus 5 x the first title's tier, within the month: the duke has id 3, the count id 4.
    realm.m_World.State().SetDate(Date_867_1_1);
    EXPECT_EQ(realm.m_Duke.GetMonthlyWorkDay(), 18);
    realm.MakeTitle("e_other", realm.m_Count);
    EXPECT_EQ(realm.m_Count.GetMonthlyWorkDay(), 29);
    CDate february;
    february.Parse("867.2.1");
    realm.m_World.State().SetDate(february);
    EXPECT_EQ(realm.m_Count.GetMonthlyWorkDay(), 27);
}

TEST(CharacterRealmTest, TwinsAreSiblingsOfOneBirthDateWhoBothHaveTheTrait)
{
    CTestWorldCharacters world;
    const uint16_t twin = CTraitDatabase::Instance().Add(std::make_unique<CTrait>("twin")).GetIndex();
    CCharacter& mother = world.MakeCharacter("Mother");
    CCharacter& first = world.MakeCharacter("First");
    CCharacter& second = world.MakeCharacter("Second");
    for (CCharacter* child : {&first, &second}) {
        child->SetMother(mother);
        child->SetBirthDate(Date_867_1_1);
        mother.AddChild(*child);
    }
    EXPECT_EQ(&first.GetTwin(), &GetNullCharacter());
    first.AddTrait(twin);
    EXPECT_EQ(&first.GetTwin(), &GetNullCharacter());
    second.AddTrait(twin);
    EXPECT_EQ(&first.GetTwin(), &second);
    second.SetBirthDate(Date_769_1_1);
    EXPECT_EQ(&first.GetTwin(), &GetNullCharacter());
}

TEST(CharacterRealmTest, ADestroyedVassalLeavesTheVassalListsAbove)
{
    CTestRealm realm;
    auto knight = std::make_unique<CCharacter>(false, true);
    knight->AssignNewIdentity();
    CLandedTitle& keep = realm.MakeTitle("b_keep", *knight, realm.m_County);
    CTestWorldCharacters::MakeVassal(*knight, realm.m_Count);
    const CCharacter* gone = knight.get();
    auto holds = [gone](const std::vector<CCharacter*>& list) {
        return std::find(list.begin(), list.end(), gone) != list.end();
    };
    ASSERT_TRUE(holds(realm.m_Count.GetDemesne().GetDirectVassals()));
    ASSERT_TRUE(holds(realm.m_Emperor.GetDemesne().GetIndirectVassals()));
    knight.reset();
    EXPECT_EQ(&keep.GetHolder(), &GetNullCharacter());
    EXPECT_FALSE(holds(realm.m_Count.GetDemesne().GetDirectVassals()));
    for (CCharacter* above : {&realm.m_Duke, &realm.m_King, &realm.m_Emperor})
        EXPECT_FALSE(holds(above->GetDemesne().GetIndirectVassals())) << above->GetBirthName();
}

TEST(CharacterRealmTest, SeclusionIsReadAtTheFirstLivingCharacterAlongTheHostChain)
{
    CTestWorldCharacters world;
    CStaticModifierDatabase& database = CStaticModifierDatabase::Instance();
    database.Add(std::make_unique<CKeyedModifier>("in_seclusion"));
    database.ResolveFixedSlots();
    world.m_World.State().SetDate(Date_867_1_1);
    CCharacter& hermit = world.MakeCharacter("Hermit");
    CCharacter& ghost = world.MakeCharacter("Ghost");
    EXPECT_FALSE(hermit.IsInSeclusion());
    hermit.AddCharacterModifier("in_seclusion", -1, false, false, false);
    EXPECT_TRUE(hermit.IsInSeclusion());
    ghost.SetDeathDate(Date_769_1_1);
    EXPECT_FALSE(ghost.IsInSeclusion());
    ghost.SetHost(hermit);
    EXPECT_TRUE(ghost.IsInSeclusion());
    hermit.SetDeathDate(Date_769_1_1);
    hermit.SetHost(ghost);
    EXPECT_FALSE(ghost.IsInSeclusion());
}

TEST(CharacterRealmTest, RealmStrengthAndHoldingValueOfTheHandBuiltRealm)
{
    CGovernment feudal("feudal_government");
    CGovernment tribal("tribal_government");
    CGovernment theocracy("theocracy_government");
    CUnit army;
    CTestRealm realm;
    const int32_t savedPerGalley = NDefines::NMilitary::NUMBER_OF_TROOPS_PER_GALLEY;
    NDefines::NMilitary::NUMBER_OF_TROOPS_PER_GALLEY = 100;
    theocracy.SetFlags(GOVERNMENT_THEOCRACY);
    feudal.AccessVassalCallToArms().push_back(&tribal);
    realm.m_Emperor.SetGovernment(feudal);

    realm.m_Empire.SetFlag(TITLE_FLAG_ACTIVE, true);
    realm.m_Empire.SetExtraAIEvalTroops(100);

    // The king owes 2000.5 men of 3000 and 1.5 galleys of 2.
    CMilitaryComposition& owed = realm.m_King.EnsureDemesne().AccessLiegeTroops();
    owed.m_Current[0] = Men(1500000);
    owed.m_Current[1] = Men(500500);
    owed.m_Max[0] = Men(3000000);
    owed.m_Current[UNIT_TYPE_GALLEYS] = Men(1500);
    owed.m_Max[UNIT_TYPE_GALLEYS] = Men(2000);

    // A tribal chief answers calls to arms: only its cached troops count, as related troops.
    CCharacter& chief = realm.MakeCharacter("Chief");
    chief.SetGovernment(tribal);
    CTestWorldCharacters::MakeVassal(chief, realm.m_Emperor);
    chief.EnsureRealmBlock().m_Strength[0][STRENGTH_TROOPS] = 700;
    chief.EnsureDemesne().AccessLiegeTroops().m_Current[0] = Men(999000);

    // A bishop who prefers another authority gives nothing.
    CCharacter& bishop = realm.MakeCharacter("Bishop");
    bishop.SetGovernment(theocracy);
    CTestWorldCharacters::MakeVassal(bishop, realm.m_Emperor);
    bishop.EnsureRealmBlock().m_PreferredAuthority = &chief;
    bishop.EnsureDemesne().AccessLiegeTroops().m_Current[0] = Men(888000);

    // The emperor's own barony and army.
    CLandedTitle& capital = realm.MakeTitle("b_capital", realm.m_Emperor, realm.m_Empire);
    // A first holding re-chooses the government; the hand-made one is set again.
    realm.m_Emperor.SetGovernment(feudal);
    CSettlement& castle = realm.MakeHolding(HOLDING_CASTLE);
    castle.AccessLevy().m_Current[2] = Men(300000);
    castle.AccessLevy().m_Max[2] = Men(500000);
    castle.AccessLevy().m_Max[UNIT_TYPE_GALLEYS] = Men(1000);
    castle.SetSettlementValue(7);
    capital.SetHolding(castle);
    army.AccessTroops().m_Current[4] = Men(50500);
    army.AccessTroops().m_Max[4] = Men(60000);
    army.AccessTroops().m_Current[UNIT_TYPE_GALLEYS] = Men(1000);
    realm.m_Emperor.EnsureDemesne().AccessUnits().push_back(&army);

    CSettlement& mill = realm.MakeHolding(HOLDING_CITY);
    mill.SetSettlementValue(11);
    realm.m_Barony.SetHolding(mill);
    CSettlement& ash = realm.MakeHolding(HOLDING_TEMPLE);
    ash.SetSettlementValue(5);
    realm.m_CountBarony.SetHolding(ash);

    int32_t counters[STRENGTH_COUNT - 1] = {};
    const int32_t troops = realm.m_Emperor.GetRealmStrength(counters);
    auto counter = [&counters](int32_t entry) { return counters[entry - 1]; };
    // 100 from the empire, 2000.5 + 1.5 galleys = 2002 owed by the king, 300 levy, 50.5 + 1 galley = 52 army.
    EXPECT_EQ(troops, 100 + 2002 + 300 + 52);
    EXPECT_EQ(counter(STRENGTH_MAX_TROOPS), 100 + 3002 + 501 + 60);
    EXPECT_EQ(counter(STRENGTH_RELATED_TROOPS), 700);
    EXPECT_EQ(counter(STRENGTH_SHIPS), 200 + 100);
    EXPECT_EQ(counter(STRENGTH_MAX_SHIPS), 200 + 100);
    // The count's and the baron's baronies, then the emperor's own.
    EXPECT_EQ(counter(STRENGTH_BARONIES), 3);
    EXPECT_EQ(counter(STRENGTH_OWN_TROOPS), 300 + 52);
    EXPECT_EQ(counter(STRENGTH_OWN_MAX_TROOPS), 501 + 60);

    // A holy order at the head of the realm keeps related troops out.
    realm.m_Empire.SetFlag(TITLE_FLAG_HOLY_ORDER, true);
    int32_t withoutRelated[STRENGTH_COUNT - 1] = {};
    EXPECT_EQ(realm.m_Emperor.GetRealmStrength(withoutRelated), 100 + 2002 + 999 + 300 + 52);
    EXPECT_EQ(withoutRelated[STRENGTH_RELATED_TROOPS - 1], 0);

    EXPECT_EQ(realm.m_Emperor.SumRealmHoldingValues(), 11 + 5 + 7);
    // The baron is the count's direct vassal, not an indirect one.
    EXPECT_EQ(realm.m_Count.SumRealmHoldingValues(), 5);
    NDefines::NMilitary::NUMBER_OF_TROOPS_PER_GALLEY = savedPerGalley;
}

}  // namespace
