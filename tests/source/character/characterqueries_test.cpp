// Tests of the realm and family queries of a character: adventurer and landless titles, whether it counts
// as a landed ruler, counts of titles, the commanded army, blocking traits, who a liege gives a title to
// and the way back to the employer's court.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "source/character_manager/charactermanager.h"
#include "source/government/government.h"
#include "source/trait/trait.h"
#include "source/unit/subunit.h"
#include "source/unit/unit.h"
#include "tests/support/testrealm.h"

namespace {

TEST(CharacterQueriesTest, AdventurerAndLandlessTitles)
{
    CTestRealm realm;
    CCharacter& claimant = realm.MakeCharacter("Claimant");
    CLandedTitle& band = realm.MakeTitle("d_band", claimant);
    CLandedTitle& host = realm.MakeTitle("k_host", claimant);
    const struct
    {
        int32_t flag;
        bool revolt;
        bool adventurer;
        bool landless;
        bool landlessAny;
    } cases[] = {
        {-1, false, false, false, false},
        {TITLE_FLAG_ADVENTURER, false, true, false, false},
        {TITLE_FLAG_LANDLESS, false, false, true, true},
        {TITLE_FLAG_LANDLESS, true, false, false, true},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << "flag " << expected.flag << " revolt " << expected.revolt);
        for (int32_t flag : {TITLE_FLAG_ADVENTURER, TITLE_FLAG_LANDLESS, TITLE_FLAG_REBELS})
            band.SetFlag(flag, false);
        if (expected.flag >= 0)
            band.SetFlag(expected.flag, true);
        band.SetFlag(TITLE_FLAG_REBELS, expected.revolt);
        EXPECT_EQ(claimant.HasAdventurerTitle(), expected.adventurer);
        EXPECT_EQ(&claimant.GetAdventurerTitle(), expected.adventurer ? &band : &GetNullTitle());
        EXPECT_EQ(claimant.HasLandlessTitle(false), expected.landless);
        EXPECT_EQ(claimant.HasLandlessTitle(true), expected.landlessAny);
    }
    EXPECT_FALSE(host.HasFlag(TITLE_FLAG_ADVENTURER));
}

TEST(CharacterQueriesTest, CountsAsLandedRuler)
{
    CTestRealm realm;
    CGovernment republic("merchant_republic_government");
    republic.SetFlags(GOVERNMENT_MERCHANT_REPUBLIC);
    realm.m_CountBarony.SetHolding(realm.MakeHolding(HOLDING_CASTLE));
    // A count with a holding counts at once, whatever else it holds.
    realm.m_Count.EnsureDemesne();
    realm.MakeTitle("d_revolt", realm.m_Count).SetFlag(TITLE_FLAG_LANDLESS, true);
    EXPECT_TRUE(realm.m_Count.CountsAsLandedRuler());

    // Without holdings: a plain title counts, a landless one does not, unless it is a rebellion's.
    CCharacter& rebel = realm.MakeCharacter("Rebel");
    CLandedTitle& cause = realm.MakeTitle("d_cause", rebel);
    EXPECT_TRUE(rebel.CountsAsLandedRuler());
    cause.SetFlag(TITLE_FLAG_LANDLESS, true);
    EXPECT_FALSE(rebel.CountsAsLandedRuler());
    cause.SetFlag(TITLE_FLAG_REBELS, true);
    EXPECT_TRUE(rebel.CountsAsLandedRuler()) << "a rebels title falls through to the later tests";

    // A merchant republic of duchy tier under no other republic is the top of its group.
    CCharacter& doge = realm.MakeCharacter("Doge");
    realm.MakeTitle("d_lagoon", doge);
    EXPECT_TRUE(doge.CountsAsLandedRuler());
    doge.SetGovernment(republic);
    EXPECT_FALSE(doge.CountsAsLandedRuler());

    CCharacter courtier(false, false);
    EXPECT_FALSE(courtier.CountsAsLandedRuler());
}

TEST(CharacterQueriesTest, TitleCountsAndTheHighestTitleThatIsNoViceRoyalty)
{
    CTestRealm realm;
    CCharacter& lord = realm.MakeCharacter("Lord");
    CLandedTitle& kingdom = realm.MakeTitle("k_lord", lord);
    CLandedTitle& duchy = realm.MakeTitle("d_lord", lord);
    realm.MakeTitle("c_one", lord);
    realm.MakeTitle("c_two", lord);
    realm.MakeTitle("b_one", lord);
    EXPECT_EQ(lord.CountCountyTitles(), 2);
    const struct
    {
        int32_t tier;
        int32_t count;
    } tiers[] = {{TITLE_TIER_EMPIRE, 0},
                 {TITLE_TIER_KINGDOM, 1},
                 {TITLE_TIER_DUCHY, 1},
                 {TITLE_TIER_COUNTY, 2},
                 {TITLE_TIER_BARONY, 1}};
    for (const auto& expected : tiers)
        EXPECT_EQ(lord.CountTitlesOfTier(expected.tier), expected.count) << "tier " << expected.tier;

    EXPECT_EQ(&lord.GetHighestNonViceroyaltyTitle(), &kingdom);
    kingdom.SetFlag(TITLE_FLAG_VICE_ROYALTY, true);
    EXPECT_EQ(&lord.GetHighestNonViceroyaltyTitle(), &duchy);
    CCharacter& untitled = realm.MakeCharacter("Untitled");
    EXPECT_EQ(&untitled.GetHighestNonViceroyaltyTitle(), &GetNullTitle());
    EXPECT_EQ(untitled.CountCountyTitles(), 0);
}

TEST(CharacterQueriesTest, WarTargetAndCommandedUnit)
{
    CTestRealm realm;
    CCharacter bare(false, false);
    EXPECT_EQ(bare.GetCommandedUnit(), nullptr);
    EXPECT_EQ(&bare.GetWarTarget(), &GetNullCharacter());
    EXPECT_NE(bare.GetRulerData(), nullptr) << "asking for the war target makes the ruler data";

    CUnit army;
    SubUnit regiment;
    realm.m_Duke.GetRulerData()->m_Regiment = &regiment;
    EXPECT_EQ(realm.m_Duke.GetCommandedUnit(), nullptr) << "a regiment in no army";
    regiment.SetUnit(&army);
    EXPECT_EQ(realm.m_Duke.GetCommandedUnit(), &army);
    CUnit other;
    realm.m_Duke.GetRulerData()->m_Unit = &other;
    EXPECT_EQ(realm.m_Duke.GetCommandedUnit(), &other) << "the army whose flank it leads comes first";
    realm.m_Duke.GetRulerData()->m_Unit = nullptr;
    realm.m_Duke.GetRulerData()->m_Regiment = nullptr;
}

TEST(CharacterQueriesTest, ImbecileAndInheritanceBlockingTraits)
{
    CTestWorldCharacters world;
    auto trait = [](const char* key, ETraitFlag flag) {
        auto made = std::make_unique<CTrait>(key);
        if (flag != TRAIT_FLAG_COUNT)
            made->SetFlag(flag, true);
        return CTraitDatabase::Instance().Add(std::move(made)).GetIndex();
    };
    const uint16_t plain = trait("plain", TRAIT_FLAG_COUNT);
    const uint16_t slow = trait("slow", TRAIT_IMBECILE);
    const uint16_t barred = trait("barred", TRAIT_CANNOT_INHERIT);
    CCharacter& person = world.MakeCharacter("Person");
    person.AddTrait(plain);
    EXPECT_FALSE(person.IsImbecile());
    EXPECT_FALSE(person.HasInheritanceBlockingTrait());
    person.AddTrait(slow);
    EXPECT_TRUE(person.IsImbecile());
    EXPECT_FALSE(person.HasInheritanceBlockingTrait());
    person.AddTrait(barred);
    EXPECT_TRUE(person.HasInheritanceBlockingTrait());
}

TEST(CharacterQueriesTest, TitleRecipientIsAFreeVassalNeitherSpouseNorOneOfTheFirstThreeChildren)
{
    CTestRealm realm;
    CCharacter& king = realm.m_King;
    std::vector<CCharacter*> children;
    for (int32_t index = 0; index < 5; ++index) {
        CCharacter& child = realm.MakePerson("Child", false, &king);
        child.SetAge(20);
        CTestWorldCharacters::MakeVassal(child, king);
        children.push_back(&child);
    }
    CCharacter& queen = realm.MakePerson("Queen", true);
    CTestWorldCharacters::MakeVassal(queen, king);
    queen.AddSpouse(king);
    CCharacter& prisoner = realm.MakeCharacter("Prisoner");
    CTestWorldCharacters::MakeVassal(prisoner, king);
    prisoner.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
    CCharacter& stranger = realm.MakeCharacter("Stranger");

    EXPECT_EQ(&king.ChooseTitleRecipient({}), &GetNullCharacter());
    EXPECT_EQ(&king.ChooseTitleRecipient({&stranger, &queen, &prisoner, children[0], children[2]}),
              &GetNullCharacter());
    EXPECT_EQ(&king.ChooseTitleRecipient({children[1], children[4], children[3]}), children[4]);
    EXPECT_EQ(&king.ChooseTitleRecipient({&realm.m_Duke, children[3]}), &realm.m_Duke);

    // A minor child is not held back; with fewer than four living children no adult child is chosen.
    children[0]->SetAge(5);
    EXPECT_EQ(&king.ChooseTitleRecipient({children[0]}), children[0]);
    children[0]->SetAge(20);
    children[4]->SetDying(true);
    children[3]->SetDying(true);
    EXPECT_EQ(&king.ChooseTitleRecipient({children[4], children[3], children[2]}), &GetNullCharacter());
}

TEST(CharacterQueriesTest, ReturnToTheEmployersCourtUnlessTiedWhereItIs)
{
    CTestRealm realm;
    CCharacterManager& manager = realm.m_World.State().GetCharacterManager();
    CCharacter& traveller = realm.MakeCharacter("Traveller");
    CCharacter& ward = realm.MakeCharacter("Ward");
    CCharacter& spouse = realm.MakePerson("Spouse", true);
    for (CCharacter* person : {&traveller, &ward, &spouse, &realm.m_Duke, &realm.m_Count})
        manager.AddCharacter(*person);
    const auto place = [&](CCharacter& person) {
        person.SetEmployer(realm.m_Duke);
        CCharacter::AddToCourt(person, realm.m_Count);
        person.SetLiege(realm.m_Duke);
    };
    place(traveller);
    place(ward);
    place(spouse);

    // Its ward at the same court keeps it there.
    ward.GetRulerData()->m_Guardian = &traveller;
    std::vector<CCharacter*> wards;
    traveller.GetWards(wards);
    EXPECT_EQ(wards, std::vector<CCharacter*>{&ward});
    traveller.ReturnToEmployerCourt();
    EXPECT_EQ(&traveller.GetHost(), &realm.m_Count);
    ward.GetRulerData()->m_Guardian = &GetNullCharacter();

    // So does a spouse of at least its rank at the same court, and prison.
    traveller.AddSpouse(spouse);
    traveller.ReturnToEmployerCourt();
    EXPECT_EQ(&traveller.GetHost(), &realm.m_Count);
    spouse.SetHost(realm.m_Emperor);
    traveller.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
    traveller.ReturnToEmployerCourt();
    EXPECT_EQ(&traveller.GetHost(), &realm.m_Count);
    traveller.GetRulerData()->m_Flags1 &= uint8_t(~RULER1_PRISONER);

    traveller.ReturnToEmployerCourt();
    EXPECT_EQ(&traveller.GetHost(), &realm.m_Duke);
}

}  // namespace
