// Tests of the realm and family queries of a character: adventurer and landless titles, whether it counts
// as a landed ruler, counts of titles, tribute titles, sides in a major revolt, the crusade-target mark,
// wonders, the nomad clan, the commanded army, blocking traits, who a liege gives a title to and the way
// back to the employer's court.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/character/diplomaticrelation.h"
#include "source/character_manager/charactermanager.h"
#include "source/crusade/crusade.h"
#include "source/defines/defines.h"
#include "source/gamestate/recordpools.h"
#include "source/government/government.h"
#include "source/nomad/nomad.h"
#include "source/nomad/nomadmanager.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "source/technology/provincetechnology.h"
#include "source/trait/trait.h"
#include "source/unit/subunit.h"
#include "source/unit/unit.h"
#include "source/war/casusbellitype.h"
#include "source/war/war.h"
#include "source/wonder/wonder.h"
#include "source/wonder_upgrade/wonderupgradetype.h"
#include "tests/support/messagecapture.h"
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

TEST(CharacterQueriesTest, TitleCountsWithTheEnemiesThatFightForTheCharacter)
{
    CTestRealm realm;
    CCharacter& lord = realm.MakeCharacter("Lord");
    realm.MakeTitle("d_lord", lord);
    CCharacter& rising = realm.MakeCharacter("Rising");
    realm.MakeTitle("d_rising", rising);
    realm.MakeTitle("d_second", rising);
    CCharacter& stranger = realm.MakeCharacter("Stranger");
    realm.MakeTitle("d_stranger", stranger);
    // Both stand among the lord's enemies; only the rising fights for it.
    lord.EnsureRealmBlock().m_Enemies = {&stranger, &rising};
    rising.EnsureRealmBlock().m_FightsFor = &lord;
    stranger.EnsureRealmBlock().m_FightsFor = &realm.m_King;

    std::vector<CCharacter*> fighters;
    lord.GetEnemiesFightingForMe(fighters);
    EXPECT_EQ(fighters, std::vector<CCharacter*>{&rising});
    const struct
    {
        int32_t tier;
        bool withFighters;
        int32_t count;
    } cases[] = {{TITLE_TIER_DUCHY, false, 1}, {TITLE_TIER_DUCHY, true, 3}, {TITLE_TIER_KINGDOM, true, 0}};
    for (const auto& expected : cases)
        EXPECT_EQ(lord.CountTitlesOfTier(expected.tier, expected.withFighters), expected.count)
            << "tier " << expected.tier << " with fighters " << expected.withFighters;

    CCharacter courtier(false, false);
    courtier.GetEnemiesFightingForMe(fighters);
    EXPECT_EQ(fighters.size(), 1u) << "nothing is added without a realm";
}

TEST(CharacterQueriesTest, FirstTributeTitleHolderIsTheFirstLivingHolderOfATitleInUse)
{
    CTestRealm realm;
    CCharacter& suzerain = realm.MakeCharacter("Suzerain");
    CLandedTitle& sun = realm.MakeTitle("k_sun", suzerain);
    realm.MakeTitle("d_sun", suzerain);
    CCharacter& idle = realm.MakeCharacter("Idle");
    CCharacter& dying = realm.MakeCharacter("Dying");
    CCharacter& living = realm.MakeCharacter("Living");
    CCharacter& later = realm.MakeCharacter("Later");
    CLandedTitle& idleTitle = realm.MakeTitle("d_idle", idle);
    CLandedTitle& dyingTitle = realm.MakeTitle("d_dying", dying);
    CLandedTitle& livingTitle = realm.MakeTitle("d_living", living);
    CLandedTitle& laterTitle = realm.MakeTitle("d_later", later);
    EXPECT_EQ(&suzerain.GetFirstTributeTitleHolder(), &GetNullCharacter()) << "no tribute titles";
    for (CLandedTitle* tributary : {&idleTitle, &dyingTitle, &livingTitle, &laterTitle})
        tributary->SetTributeSuzerain(sun, CFixedPoint64::FromRaw(-1000), 0);
    for (CLandedTitle* tributary : {&dyingTitle, &livingTitle, &laterTitle})
        tributary->SetFlag(TITLE_FLAG_ACTIVE, true);
    idleTitle.SetFlag(TITLE_FLAG_ACTIVE, false);
    dying.SetDying(true);
    EXPECT_EQ(&suzerain.GetFirstTributeTitleHolder(), &living) << "a title not in use and a dying holder are passed";
    livingTitle.ClearTributeSuzerain(sun);
    EXPECT_EQ(&suzerain.GetFirstTributeTitleHolder(), &later);
    // Only the highest title's tributaries count.
    EXPECT_EQ(&living.GetFirstTributeTitleHolder(), &GetNullCharacter());
    CCharacter courtier(false, false);
    EXPECT_EQ(&courtier.GetFirstTributeTitleHolder(), &GetNullCharacter());
}

TEST(CharacterQueriesTest, SameSideInAMajorRevoltIsTheSameLeaderInTheParticipantTable)
{
    CTestRealm realm;
    CCasusBelliType revoltType(0, "revolt");
    revoltType.SetMajorRevolt(true);
    CCasusBelliType claimType(1, "claim");
    CCharacter& liege = realm.MakeCharacter("Liege");
    CCharacter& leader = realm.MakeCharacter("Leader");
    CCharacter& rival = realm.MakeCharacter("Rival");
    CCharacter& first = realm.MakeCharacter("First");
    CCharacter& second = realm.MakeCharacter("Second");
    CCharacter& loyal = realm.MakeCharacter("Loyal");
    CCharacter& outsider = realm.MakeCharacter("Outsider");
    CWar war("The rising");
    war.AddAttacker(leader);
    war.AddDefender(liege);
    war.AddJoiner(first, leader);
    war.AddJoiner(second, leader);
    war.AddJoiner(loyal, rival);
    // The war state of the rebels names the liege as their enemy, through the relation they share.
    for (CCharacter* rebel : {&first, &second, &loyal}) {
        CCharRealmBlock& block = rebel->EnsureRealmBlock();
        block.m_Flags |= REALM_AT_WAR;
        block.m_Enemies.push_back(&liege);
        rebel->GetOrCreateRelationWith(liege, true).SetWar(&war);
    }
    const struct
    {
        const CCasusBelliType* type;
        CCharacter* self;
        CCharacter* other;
        bool same;
    } cases[] = {
        {&revoltType, &first, &second, true},    {&revoltType, &second, &first, true},
        {&revoltType, &first, &loyal, false},    {&revoltType, &first, &first, false},
        {&revoltType, &outsider, &first, false}, {&revoltType, &first, &outsider, false},
        {&claimType, &first, &second, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.self->GetBirthName() << " and " << test.other->GetBirthName()
                                        << " over " << test.type->GetName());
        war.SetCasusBelliType(test.type);
        EXPECT_EQ(test.self->IsOnSameSideInMajorRevolt(*test.other), test.same);
    }
    war.SetCasusBelliType(nullptr);
    for (CCharacter* rebel : {&first, &second, &loyal})
        rebel->GetOrCreateRelationWith(liege, true).SetWar(nullptr);
}

TEST(CharacterQueriesTest, CrusadeTargetMarkFollowsTheActiveCrusadesOfEveryReligion)
{
    CTestRealm realm;
    CReligionInstance& first =
        ReligionDatabase::Instance().AddReligion(std::make_unique<CReligion>(GetNullReligionGroup(), "dawn"));
    CReligionInstance& second =
        ReligionDatabase::Instance().AddReligion(std::make_unique<CReligion>(GetNullReligionGroup(), "dusk"));
    CCharacter& target = realm.m_King;
    const auto marked = [&target] { return (target.GetRealmBlock()->m_Flags2 & REALM2_CRUSADE_TARGET) != 0; };
    const struct
    {
        CReligionInstance* religion;
        bool active;
        CCharacter* aimedAt;
        bool mark;
    } cases[] = {
        {&first, false, &target, false},
        {&second, true, &target, true},
        {&second, true, &realm.m_Duke, false},
        {&first, true, &target, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.religion->GetKey() << " active " << test.active);
        for (CReligionInstance* religion : {&first, &second}) {
            if (religion->GetCrusade() != nullptr)
                religion->GetCrusade()->SetActive(false);
        }
        CCrusade& crusade = test.religion->GetOrCreateCrusade();
        crusade.SetActive(test.active);
        crusade.SetTargetCharacter(*test.aimedAt);
        target.UpdateCrusadeTargetMark();
        EXPECT_EQ(marked(), test.mark);
    }
    // A character with ruler data but no realm is given one, unmarked.
    CCharacter& untitled = realm.MakeCharacter("Untitled");
    ASSERT_EQ(untitled.GetRealmBlock(), nullptr);
    untitled.UpdateCrusadeTargetMark();
    ASSERT_NE(untitled.GetRealmBlock(), nullptr);
    EXPECT_EQ(untitled.GetRealmBlock()->m_Flags2 & REALM2_CRUSADE_TARGET, 0);
    ReligionDatabase::Destroy();
}

TEST(CharacterQueriesTest, PausingTheRealmsWondersTellsTheOwnerOnlyWhenOneChanged)
{
    CTestRealm realm;
    CMessageCapture messages{realm.m_World, {"WONDER_REALM_PAUSED"}};
    CCharacter& owner = realm.m_King;
    realm.m_World.Player().SetCharacter(owner);
    CRecordPool<CWonder>& pool = realm.m_World.State().GetRecordPools().GetWonders();
    const uint32_t building = pool.Alloc();
    const uint32_t upgrading = pool.Alloc();
    EXPECT_FALSE(owner.HasWonders());
    EXPECT_TRUE(realm.MakeCharacter("Untitled").GetWonders().empty());
    owner.EnsureDemesne().AddWonder(building);
    owner.EnsureDemesne().AddWonder(upgrading);
    owner.EnsureDemesne().AddWonder(building);
    EXPECT_TRUE(owner.HasWonders());
    EXPECT_EQ(owner.GetWonders(), (std::vector<uint32_t>{building, upgrading}));

    CWonder& first = pool.Resolve(building);
    CWonder& second = pool.Resolve(upgrading);
    const CWonderUpgradeType tower(0, "tower");
    const CWonderUpgradeType gate(1, "gate");
    second.AddUpgrade(tower);
    second.AddUpgrade(gate);
    second.CompleteUpgrades();
    second.AddUpgrade(gate);
    const CWonderUpgradeType wall(2, "wall");
    second.AddUpgrade(wall);
    owner.PauseRealmWonders();
    EXPECT_FALSE(first.IsPaused()) << "nothing under construction";
    ASSERT_EQ(second.GetUpgrades().size(), 3u);
    EXPECT_FALSE(second.GetUpgrades()[0].paused) << "a built upgrade is not paused";
    EXPECT_TRUE(second.GetUpgrades()[2].paused);
    EXPECT_EQ(messages.Take(), std::vector<std::string>{"WONDER_REALM_PAUSED"});

    owner.PauseRealmWonders();
    EXPECT_TRUE(messages.Take().empty()) << "all paused already";

    first.SetUnderConstruction(true);
    owner.PauseRealmWonders();
    EXPECT_TRUE(first.IsPaused());
    EXPECT_EQ(messages.Take(), std::vector<std::string>{"WONDER_REALM_PAUSED"});
    first.SetUnderConstruction(false);
    EXPECT_FALSE(first.IsPaused()) << "a finished construction is no longer paused";

    // A wonder removed from the pool is passed over.
    owner.EnsureDemesne().RemoveWonder(upgrading);
    pool.Remove(building);
    owner.PauseRealmWonders();
    EXPECT_TRUE(messages.Take().empty());
}

TEST(CharacterQueriesTest, NomadClanDataAndTheTechnologyOfTheCapital)
{
    CTestRealm realm;
    CNomadManager::DestroyInstance();
    CGovernment nomadic("nomadic_government");
    nomadic.SetFlags(GOVERNMENT_NOMADIC);
    const int32_t savedNomads = NDefines::NNomad::ALWAYS_GENERATE_NOMADS;
    NDefines::NNomad::ALWAYS_GENERATE_NOMADS = 1;
    CCharacter& khan = realm.MakeCharacter("Khan");
    CLandedTitle& horde = realm.MakeTitle("k_horde", khan);
    CLandedTitle& camp = realm.MakeTitle("d_camp", khan);

    EXPECT_FALSE(khan.FindNomadClanData().IsValid()) << "no record until one is made";
    CNomad& clan = khan.GetNomadClanData();
    ASSERT_TRUE(clan.IsValid());
    EXPECT_EQ(&clan.GetTitle(), &horde) << "before the campaign, the first title";
    EXPECT_EQ(&khan.FindNomadClanData(), &clan);
    EXPECT_EQ(&khan.GetNomadClanData(), &clan) << "made once";

    // While the campaign runs, the first title marked nomad is the clan's.
    realm.m_World.State().SetCampaignStarted(true);
    EXPECT_FALSE(khan.FindNomadClanData().IsValid());
    camp.SetFlag(TITLE_FLAG_NOMAD, true);
    CNomad& campClan = khan.GetNomadClanData();
    EXPECT_EQ(&campClan.GetTitle(), &camp);
    const auto& nomads = CNomadManager::Instance().GetNomads();
    ASSERT_EQ(nomads.size(), 2u);
    EXPECT_LT(nomads[0]->GetTitle().GetId(), nomads[1]->GetTitle().GetId()) << "ordered by title id";

    // Only a nomad reads its clan's technology; without a map nobody has a capital's.
    EXPECT_EQ(khan.GetCapitalTechnology(), nullptr);
    khan.SetGovernment(nomadic);
    EXPECT_EQ(khan.GetCapitalTechnology(), &campClan.GetTechnology());
    CCharacter courtier(false, false);
    EXPECT_FALSE(courtier.FindNomadClanData().IsValid());
    EXPECT_FALSE(courtier.GetNomadClanData().IsValid());
    realm.m_World.State().SetCampaignStarted(false);
    NDefines::NNomad::ALWAYS_GENERATE_NOMADS = savedNomads;
    CNomadManager::DestroyInstance();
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
