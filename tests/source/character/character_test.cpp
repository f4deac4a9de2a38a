// Tests of the character record: defaults, the null character, look-up by identity, ruler data made on
// demand and destroyed with its character, player data, names and traits.
#include <gtest/gtest.h>

#include <memory>

#include "source/character/charpendinglinks.h"
#include "source/character_manager/charactermanager.h"
#include "source/character_player_data/charplayerdata.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/title/jobtitle.h"
#include "source/trait/trait.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"

namespace {

TEST(CharacterTest, DefaultsOfAFullCharacter)
{
    CTestWorldCharacters world;
    CCharacter character(false, true);
    EXPECT_TRUE(character.IsValid());
    EXPECT_EQ(character.GetFlags(), CHARACTER_ALWAYS | CHARACTER_VALID);
    EXPECT_EQ(character.GetPersistentId(), CPersistentId());
    for (const CCharacter* link :
         {&character.GetFather(), &character.GetMother(), &character.GetRealFather(), &character.GetRegent()})
        EXPECT_EQ(link, &GetNullCharacter());
    for (const CCharacter* self : {&character.GetEmployer(), &character.GetHost(), &character.GetLiege()})
        EXPECT_EQ(self, &character);
    EXPECT_TRUE(character.GetBirthName().empty());
    EXPECT_EQ(character.GetSpecialTitle(), nullptr);
    EXPECT_EQ(character.GetBirthDate(), Date_1_1_1);
    EXPECT_EQ(character.GetDeathDate(), Date_1_1_1);
    EXPECT_EQ(character.GetDeathCause(), -1);
    EXPECT_EQ(character.GetKillerId(), 0u);
    EXPECT_TRUE(character.GetSpouses().empty());
    EXPECT_TRUE(character.GetChildren().empty());
    EXPECT_TRUE(character.GetTraits().empty());
    EXPECT_TRUE(character.GetOwnTitles().empty());
    EXPECT_TRUE(character.IsChanged());
    EXPECT_EQ(character.GetAge(), 0);
    EXPECT_EQ(character.GetImmortalAge(), 0);
    for (int32_t counter = 0; counter < TRAIT_COUNTER_COUNT; ++counter)
        EXPECT_EQ(character.GetTraitCounter(counter), 0);
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
        EXPECT_EQ(character.GetBaseAttributes().Get(attribute), 0);
    EXPECT_EQ(&character.GetCulture(), &GetNullCulture());
    EXPECT_EQ(&character.GetGraphicalCulture(), &GetNullCulture());
    EXPECT_EQ(&character.GetReligion(), &GetNullReligion());
    EXPECT_EQ(&character.GetGovernment(), &GetNullGovernment());
    EXPECT_EQ(&character.GetDynasty(), &GetNullDynasty());
    EXPECT_EQ(character.GetPendingLinks(), nullptr);
    EXPECT_EQ(character.GetPlayerData(), nullptr);
    ASSERT_NE(character.GetRulerData(), nullptr);
    EXPECT_EQ(character.GetRulerData()->m_BirthDay, 0);
    EXPECT_EQ(character.GetRulerData()->m_BirthMonth, 0);
    EXPECT_EQ(character.GetRealmBlock(), nullptr);
}

TEST(CharacterTest, RecordsToBeFilledFromHistoryAndLightRecords)
{
    CTestWorldCharacters world;
    CCharacter toBeRead(false, false);
    EXPECT_TRUE(toBeRead.IsValid());
    EXPECT_NE(toBeRead.GetPendingLinks(), nullptr);
    EXPECT_EQ(toBeRead.GetRulerData(), nullptr);

    CCharacter light(true, true);
    EXPECT_FALSE(light.IsValid());
    EXPECT_EQ(light.GetFlags(), CHARACTER_ALWAYS);
    EXPECT_EQ(light.GetRulerData(), nullptr);
    EXPECT_EQ(light.GetPendingLinks(), nullptr);
}

TEST(CharacterTest, TheNullCharacter)
{
    CCharacter& null = GetNullCharacter();
    EXPECT_FALSE(null.IsValid());
    EXPECT_EQ(null.GetFlags(), CHARACTER_ALWAYS | CHARACTER_IMMUNE_TO_PRUNING);
    for (const CCharacter* link : {&null.GetFather(), &null.GetMother(), &null.GetRealFather(), &null.GetEmployer(),
                                   &null.GetHost(), &null.GetRegent(), &null.GetLiege()})
        EXPECT_EQ(link, &null);
    EXPECT_EQ(null.GetBirthName(), "NO_CHAR");
    EXPECT_EQ(null.GetPersistentId(), CPersistentId(CHARACTER_ID_TYPE, 0));
    null.SetPlayer(true);
    EXPECT_EQ(null.GetRulerData(), nullptr);
}

TEST(CharacterTest, FoundByIdentityThroughTheTables)
{
    CTestWorldCharacters world;
    CCharacter& first = world.MakeCharacter("Aldric");
    CCharacter& second = world.MakeCharacter("Berin");
    EXPECT_EQ(first.GetPersistentId(), CPersistentId(CHARACTER_ID_TYPE, 1));
    EXPECT_EQ(second.GetPersistentId(), CPersistentId(CHARACTER_ID_TYPE, 2));
    EXPECT_EQ(world.m_World.State().GetCharacterManager().GetHighestId(), 2);
    EXPECT_EQ(&CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, 2)), &second);
    EXPECT_EQ(&CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, 99)), &GetNullCharacter());
    EXPECT_EQ(&CCharacter::Find(CPersistentId()), &GetNullCharacter());

    class COtherObject : public CPersistentIdObject
    {
    };
    COtherObject other;
    other.RegisterPersistentId(CPersistentId(4713, 500), false);
    EXPECT_EQ(&CCharacter::Find(CPersistentId(4713, 500)), &GetNullCharacter());

    CPersistentId id;
    {
        CCharacter gone(false, true);
        gone.AssignIdentity(CPersistentId(CHARACTER_ID_TYPE, 40));
        id = gone.GetPersistentId();
        EXPECT_EQ(&CCharacter::Find(id), &gone);
        EXPECT_EQ(&gone.GetEmployer(), &gone);
    }
    EXPECT_EQ(&CCharacter::Find(id), &GetNullCharacter());
}

TEST(CharacterTest, RulerDataDefaults)
{
    CTestWorldCharacters world;
    CCharacter& character = world.MakeCharacter("Aldric");
    const CCharRulerData& ruler = *character.GetRulerData();
    EXPECT_EQ(ruler.m_Fertility, CFixedPoint::FromRaw(500));
    EXPECT_EQ(ruler.m_EffectiveFertility, CFixedPoint::FromRaw(500));
    EXPECT_EQ(ruler.m_Health, CFixedPoint::FromRaw(5000));
    EXPECT_EQ(ruler.m_EffectiveHealth, CFixedPoint::FromRaw(5000));
    EXPECT_EQ(ruler.m_Prestige, CFixedPoint());
    EXPECT_EQ(ruler.m_Piety, CFixedPoint());
    EXPECT_EQ(ruler.m_Money[MONEY_WEALTH], CFixedPoint64());
    EXPECT_EQ(ruler.m_AmbitionDate, Date_1_1_1);
    EXPECT_EQ(ruler.m_FocusDate, Date_1_1_1);
    EXPECT_EQ(ruler.m_PlotDate, Date_1_1_1);
    EXPECT_EQ(ruler.m_Job, &GetNullJobTitle());
    EXPECT_EQ(ruler.m_Society, -1);
    EXPECT_EQ(ruler.m_InterestInSociety, -1);
    EXPECT_EQ(ruler.m_LastObjective, -1);
    EXPECT_EQ(ruler.m_Flags1, RULER1_CREATED);
    EXPECT_EQ(ruler.m_Flags4, RULER4_LOW | RULER4_AI_MARRIAGES | RULER4_REFRESH_PLOT_BACKERS);
    EXPECT_EQ(ruler.m_Owner, &character);
    EXPECT_TRUE(ruler.m_ModifierTotals.IsEmpty());

    CCharacter fiftySeventh(false, true);
    fiftySeventh.AssignIdentity(CPersistentId(CHARACTER_ID_TYPE, 57));
    EXPECT_EQ(fiftySeventh.GetRulerData()->m_MonthlyDay, 1);
    // The courtier spread divides by COURTIER_EVENT_PROCESS_OFFSET, 50 by default.
    EXPECT_EQ(fiftySeventh.GetRulerData()->m_EventSpreadB, 7);
}

TEST(CharacterTest, DaySpreadsSurviveADivisorOfZero)
{
    CTestWorldCharacters world;
    const int32_t saved = NDefines::NEngine::EVENT_PROCESS_OFFSET;
    NDefines::NEngine::EVENT_PROCESS_OFFSET = 0;
    CCharacter& character = world.MakeCharacter("Aldric");
    EXPECT_EQ(character.GetRulerData()->m_EventSpreadA, 0);
    NDefines::NEngine::EVENT_PROCESS_OFFSET = 7;
    character.AssignIdentity(CPersistentId(CHARACTER_ID_TYPE, 30));
    EXPECT_EQ(character.GetRulerData()->m_EventSpreadA, 2);
    NDefines::NEngine::EVENT_PROCESS_OFFSET = saved;
}

TEST(CharacterTest, RulerDataIsMadeOnFirstUseWithTheBirthdayAndDestroyedWithItsCharacter)
{
    CTestWorldCharacters world;
    CCharacter historical(false, false);
    CDate birth;
    birth.Parse("1066.3.15");
    historical.SetBirthDate(birth);
    EXPECT_EQ(historical.GetRulerData(), nullptr);
    EXPECT_EQ(historical.GetPrestige(), CFixedPoint());
    EXPECT_EQ(historical.GetRulerData(), nullptr);
    historical.SetPlayer(true);
    ASSERT_NE(historical.GetRulerData(), nullptr);
    EXPECT_NE(historical.GetRulerData()->m_Flags2 & RULER2_HUMAN, 0);
    EXPECT_EQ(historical.GetRulerData()->m_BirthDay, 14);
    EXPECT_EQ(historical.GetRulerData()->m_BirthMonth, 2);
    CCharRulerData* first = historical.GetRulerData();
    EXPECT_EQ(&historical.EnsureRulerDataWithBirthday(), first);
    historical.SetPlayer(false);
    EXPECT_EQ(historical.GetRulerData()->m_Flags2 & RULER2_HUMAN, 0);

    const int32_t live = CCharacter::GetLiveCount();
    auto lover = std::make_unique<CCharacter>(false, true);
    EXPECT_EQ(CCharacter::GetLiveCount(), live + 1);
    historical.GetLovers().push_back(lover.get());
    lover->GetLovers().push_back(&historical);
    lover->EnsureRulerData().m_ConsortOf = &historical;
    historical.GetRulerData()->m_Consorts.push_back(lover.get());
    lover.reset();
    EXPECT_EQ(CCharacter::GetLiveCount(), live);
    EXPECT_TRUE(historical.GetLovers().empty());
    EXPECT_FALSE(historical.HasConsorts());
}

TEST(CharacterTest, AgeThresholdsAreCopiedOnceFromTheConstants)
{
    CTestWorldCharacters world;
    world.MakeCharacter("First");
    const int32_t before = CCharacter::GetAdulthoodAge(false);
    const int32_t saved = NDefines::NCharacter::AGE_OF_ADULTHOOD_MALE;
    NDefines::NCharacter::AGE_OF_ADULTHOOD_MALE = saved + 5;
    world.MakeCharacter("Second");
    EXPECT_EQ(CCharacter::GetAdulthoodAge(false), before);
    NDefines::NCharacter::AGE_OF_ADULTHOOD_MALE = saved;
    EXPECT_EQ(CCharacter::GetAdulthoodAge(true), 16);
    EXPECT_EQ(CCharacter::GetMarriageAge(false), 16);
}

TEST(CharacterTest, PlayerDataIsLoggedWhenDeleted)
{
    CTestRealm realm;
    CLogCapture log;
    realm.m_Duke.EnsurePlayerData();
    EXPECT_EQ(&realm.m_Duke.EnsurePlayerData().GetOwner(), &realm.m_Duke);
    realm.m_Duke.DeInitPlayerData();
    EXPECT_EQ(realm.m_Duke.GetPlayerData(), nullptr);
    realm.m_Duke.DeInitPlayerData();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].channel, LOG_GAME);
    EXPECT_EQ(log.Lines()[0].text, "CCharacter::DeInitPlayerData -> Deleting playerdata for char Duke of d_ford #3");

    {
        CCharacter player(false, true);
        player.SetBirthName("Wren");
        player.AssignIdentity(CPersistentId(CHARACTER_ID_TYPE, 77));
        player.EnsurePlayerData();
    }
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].text, "CCharacter::~CCharacter -> Deleting playerdata for char Wren #77");
}

TEST(CharacterTest, SpecialTitleAndListName)
{
    CDynasty dynasty("Varrow");
    CCulture culture("norse");
    CTestWorldCharacters world;
    CCharacter& character = world.MakeCharacter("Aldric");
    character.SetSpecialTitle("the Builder");
    ASSERT_NE(character.GetSpecialTitle(), nullptr);
    EXPECT_EQ(*character.GetSpecialTitle(), "the Builder");
    character.SetSpecialTitle("");
    EXPECT_EQ(character.GetSpecialTitle(), nullptr);

    character.SetDynasty(dynasty);
    character.SetCulture(culture);
    const CString given("Ald");
    EXPECT_EQ(character.GetListName(false, nullptr), "Aldric");
    EXPECT_EQ(character.GetListName(false, &given), "Ald");
    character.SetNameOverride("Aldo");
    EXPECT_EQ(character.GetListName(true, &given), "Aldo");
    culture.SetDynastyNameFirst(true);
    EXPECT_EQ(character.GetListName(false, nullptr), "Varrow Aldo");
    const CString same("Varrow");
    EXPECT_EQ(character.GetListName(false, &same), "Varrow");
}

TEST(CharacterTest, TraitsCountInOneCounterEach)
{
    CTestWorldCharacters world;
    auto trait = [](const char* key, int32_t inherit, bool personality, bool lifestyle, bool health) {
        auto made = std::make_unique<CTrait>(key);
        made->SetInheritChance(inherit);
        made->SetPersonality(personality);
        made->SetLifestyle(lifestyle);
        made->SetHealth(health);
        return CTraitDatabase::Instance().Add(std::move(made)).GetIndex();
    };
    const uint16_t clever = trait("clever", 15, true, false, false);
    const uint16_t brave = trait("brave", 0, true, false, true);
    const uint16_t scholar = trait("scholar", 0, false, true, false);
    const uint16_t ill = trait("ill", 0, false, false, true);
    const uint16_t plain = trait("plain", 0, false, false, false);

    CCharacter& character = world.MakeCharacter("Aldric");
    for (uint16_t index : {clever, brave, scholar, ill, plain, uint16_t(900)})
        character.AddTrait(index);
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_INHERITABLE), 1);
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_PERSONALITY), 1);
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_LIFESTYLE), 1);
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_HEALTH), 1);
    character.RemoveTrait(ill);
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_HEALTH), 0);
    character.CountTraitKinds();
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_PERSONALITY), 1);
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_HEALTH), 0);
    EXPECT_FALSE(character.HasTrait(900)) << "an index beyond the database is no trait";
}

TEST(CharacterTest, DestructionLeavesTheDynastyAndTheTitles)
{
    CTestWorldCharacters world;
    CDynasty dynasty("Varrow");
    CLandedTitle* county = nullptr;
    {
        CCharacter character(false, true);
        character.SetDynasty(dynasty);
        dynasty.AddMember(character);
        county = &world.MakeTitle("c_ash", character);
        CLandedTitle& created = CTitleDatabase::Instance().CreateLandedTitle("d_new", TITLE_TIER_DUCHY, true, nullptr);
        created.ChangeHolder(character);
        EXPECT_TRUE(created.IsDynamic());
        EXPECT_EQ(&character.GetPrimaryTitle(), &created);
        EXPECT_EQ(&county->GetHolder(), &character);
    }
    EXPECT_TRUE(dynasty.GetMembers().empty());
    EXPECT_EQ(&county->GetHolder(), &GetNullCharacter());
    EXPECT_EQ(&CTitleDatabase::Instance().FindLandedTitle("d_new").GetHolder(), &GetNullCharacter());
}

}  // namespace
