// Tests of conception and birth: the daily chance from both partners' fertility, pregnancies due nine months
// later, one stillbirth roll for twins, the newborn's parents, line, court and name, and the announcement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/unbornchild.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

class CharacterPregnancyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedInfantDeath = NDefines::NCharacter::INFANT_DEATH_CHANCE;
        m_SavedNotSpouse = NDefines::NCharacter::NOT_SPOUSE_FERTILITY_MULT;
        NDefines::NCharacter::NOT_SPOUSE_FERTILITY_MULT = CFixedPoint::FromRaw(250);
        CEventManager::Instance().AccessOnActions().ReadEntries(
            *TextParser("on_birth = { } on_pregnancy = { } on_post_birth = { } on_post_birth_stillbirth = { }"));
        CCultureDatabase::Instance().Clear();
        CCultureDatabase::Instance().ReadCultureFile(
            *TextParser("north = { fjord = { male_names = { Arn Bor } female_names = { Ase Brita } } "
                        "dune = { male_names = { Cal } female_names = { Dora } } }"));
        CTraitDatabase::Instance().ReadFile(*TextParser("pregnant = { } bastard = { } twin = { }"));
        m_Realm = std::make_unique<CTestWorldCharacters>();
        m_Realm->m_World.State().SetDate(DateOf("1000.1.1"));
        OnAction::ResetFireCounts();
        m_Fjord = CCultureDatabase::Instance().GetCulture("fjord");
        m_Dune = CCultureDatabase::Instance().GetCulture("dune");
        m_Father = &Person("Egil", false, *m_Fjord, m_NorthFaith);
        m_Mother = &Person("Hild", true, *m_Dune, m_SouthFaith);
        m_Father->AddSpouse(*m_Mother);
        m_Mother->AddSpouse(*m_Father);
        m_Father->SetDynasty(CDynastyDatabase::Instance().CreateDynasty(*m_Fjord, "Ravn", m_NorthFaith));
        m_Mother->SetDynasty(CDynastyDatabase::Instance().CreateDynasty(*m_Dune, "Sand", m_SouthFaith));
    }
    void TearDown() override
    {
        NDefines::NCharacter::INFANT_DEATH_CHANCE = m_SavedInfantDeath;
        NDefines::NCharacter::NOT_SPOUSE_FERTILITY_MULT = m_SavedNotSpouse;
        OnAction::ResetFireCounts();
        SetSyncRandomDisabled(1);
        // The children the births made go first, while their parents still exist.
        m_Realm->m_World.State().GetCharacterManager().Clear();
        m_Realm.reset();
        CDynastyDatabase::Instance().Clear();
        CCultureDatabase::Instance().Clear();
    }

    CCharacter& Person(const char* name, bool female, const CCulture& culture, const CReligion& religion)
    {
        CCharacter& person = m_Realm->MakePerson(name, female);
        person.SetCulture(culture);
        person.SetReligion(religion);
        person.SetBirthDate(DateOf("975.1.1"));
        person.SetAge(25);
        return person;
    }
    std::vector<std::unique_ptr<CUnbornChild>>& Unborn(CCharacter& mother) { return mother.GetRulerData()->m_Unborn; }
    void SetFertility(CCharacter& character, int32_t thousandths)
    {
        character.GetRulerData()->m_Fertility = CFixedPoint::FromRaw(thousandths);
        character.GetRulerData()->m_EffectiveFertility = CFixedPoint::FromRaw(thousandths);
    }
    // A pregnancy of the couple due on the date.
    void Expect(const char* due, bool bastard = false, bool mothersSide = false)
    {
        auto child = std::make_unique<CUnbornChild>();
        child->SetMother(*m_Mother);
        child->SetFather(*m_Father);
        child->m_IsBastard = bastard;
        child->m_MothersSide = mothersSide;
        child->m_Date = DateOf(due);
        Unborn(*m_Mother).push_back(std::move(child));
    }
    const CTrait& Trait(const char* key) { return CTraitDatabase::Instance().FindByKey(key); }

    CFixedPoint m_SavedInfantDeath;
    CFixedPoint m_SavedNotSpouse;
    std::unique_ptr<CTestWorldCharacters> m_Realm;
    CReligionGroup m_Faiths{"faiths", 1};
    CReligion m_NorthFaith{m_Faiths, "north_faith"};
    CReligion m_SouthFaith{m_Faiths, "south_faith"};
    const CCulture* m_Fjord = nullptr;
    const CCulture* m_Dune = nullptr;
    CCharacter* m_Father = nullptr;
    CCharacter* m_Mother = nullptr;
};

TEST_F(CharacterPregnancyTest, TheChanceComesFromBothPartnersFertility)
{
    // The lower fertility decides below 0.1, else the mean; times 50, at least 1 and at most 50.
    struct SCase
    {
        int32_t hers;
        int32_t his;
        int32_t chance;
    };
    for (const SCase& test : {SCase{50, 400, 3}, SCase{500, 700, 30}, SCase{10, 10, 1}, SCase{2000, 2000, 50},
                              SCase{0, 800, 0}, SCase{800, -100, 0}}) {
        SetFertility(*m_Mother, test.hers);
        SetFertility(*m_Father, test.his);
        EXPECT_EQ(CCharacter::GetConceptionChance(*m_Mother, *m_Father), test.chance)
            << test.hers << " and " << test.his;
    }
    SetFertility(*m_Mother, 500);
    SetFertility(*m_Father, 700);
    m_Mother->SetAge(12);
    EXPECT_EQ(CCharacter::GetConceptionChance(*m_Mother, *m_Father), 0) << "a girl of 12 never conceives";
    m_Mother->SetAge(13);
    EXPECT_EQ(CCharacter::GetConceptionChance(*m_Mother, *m_Father), 30);
    EXPECT_EQ(CCharacter::GetConceptionChance(*m_Father, *m_Mother), 0) << "she must be the woman";
    m_Mother->GetRulerData()->m_Flags1 |= RULER1_IN_HIDING;
    EXPECT_EQ(CCharacter::GetConceptionChance(*m_Mother, *m_Father), 0);
    m_Mother->GetRulerData()->m_Flags1 &= uint8_t(~RULER1_IN_HIDING);
    // A stranger counts a quarter: 7.5 rounds to 8.
    CCharacter& lover = Person("Odd", false, *m_Fjord, m_NorthFaith);
    SetFertility(lover, 700);
    EXPECT_EQ(CCharacter::GetConceptionChance(*m_Mother, lover), 8);
}

TEST_F(CharacterPregnancyTest, AConceptionIsDueNineMonthsLaterAndStopsTheNext)
{
    SetFertility(*m_Mother, 2000);
    SetFertility(*m_Father, 2000);
    CSyncRandomLock unlocked(false);
    for (int32_t attempt = 0; attempt < 200 && Unborn(*m_Mother).empty(); ++attempt)
        CCharacter::TryConceive(*m_Mother, *m_Father, false);
    ASSERT_FALSE(Unborn(*m_Mother).empty()) << "a chance of 50 in 600 succeeds within 200 attempts";
    const CUnbornChild& child = *Unborn(*m_Mother).front();
    EXPECT_EQ(child.m_Date, DateOf("1000.10.1"));
    EXPECT_EQ(&child.GetFather(), m_Father);
    EXPECT_EQ(&child.GetMother(), m_Mother);
    EXPECT_FALSE(child.m_IsBastard);
    EXPECT_TRUE(child.m_FatherKnown);
    EXPECT_EQ(CCharacter::GetConceptionChance(*m_Mother, *m_Father), 0) << "one pregnancy at a time";

    // A married woman's lover is not known as the father.
    Unborn(*m_Mother).clear();
    CCharacter::Impregnate(*m_Mother, *m_Father, true, false);
    EXPECT_FALSE(Unborn(*m_Mother).back()->m_FatherKnown);
    EXPECT_TRUE(Unborn(*m_Mother).back()->m_IsBastard);
}

TEST_F(CharacterPregnancyTest, TheNewbornTakesItsParentsLineCourtAndAName)
{
    m_Father->SetEmployer(*m_Father);
    m_Mother->SetEmployer(*m_Father);
    m_Mother->AddTrait(Trait("pregnant").GetIndex());
    for (const bool mothersSide : {false, true}) {
        Expect("1000.1.1", false, mothersSide);
        CCharacter& child = Unborn(*m_Mother).back()->CreateChild();
        ASSERT_TRUE(child.IsValid());
        Unborn(*m_Mother).clear();
        const CCharacter& line = mothersSide ? *m_Mother : *m_Father;
        EXPECT_EQ(&child.GetFather(), m_Father);
        EXPECT_EQ(&child.GetMother(), m_Mother);
        EXPECT_EQ(child.GetBirthDate(), DateOf("1000.1.1"));
        EXPECT_EQ(&child.GetDynasty(), &line.GetDynasty()) << mothersSide;
        EXPECT_EQ(&child.GetCulture(), &line.GetCulture());
        EXPECT_EQ(&child.GetReligion(), &line.GetReligion());
        EXPECT_EQ(&child.GetEmployer(), m_Father);
        const SCultureNameList& names =
            child.IsFemale() ? line.GetCulture().GetFemaleNames() : line.GetCulture().GetMaleNames();
        EXPECT_NE(std::find(names.names.begin(), names.names.end(), child.GetBirthName()), names.names.end())
            << child.GetBirthName();
        EXPECT_NE(std::find(m_Father->GetChildren().begin(), m_Father->GetChildren().end(), &child),
                  m_Father->GetChildren().end());
        EXPECT_NE(std::find(m_Mother->GetChildren().begin(), m_Mother->GetChildren().end(), &child),
                  m_Mother->GetChildren().end());
        EXPECT_FALSE(child.HasTrait(Trait("bastard").GetIndex()));
        EXPECT_FALSE(m_Mother->HasTrait(Trait("pregnant").GetIndex())) << "the mother is pregnant no more";
    }
    // The two were born the same day.
    EXPECT_TRUE(m_Mother->GetChildren().front()->HasTrait(Trait("twin").GetIndex()));
}

TEST_F(CharacterPregnancyTest, AnUnknownFathersChildOfAnUnmarriedMotherIsHerBastard)
{
    m_Mother->RemoveSpouse(*m_Father);
    m_Father->RemoveSpouse(*m_Mother);
    Expect("1000.1.1", true);
    Unborn(*m_Mother).back()->m_FatherKnown = false;
    CCharacter& child = Unborn(*m_Mother).back()->CreateChild();
    EXPECT_FALSE(child.GetFather().IsValid()) << "no legal father";
    EXPECT_EQ(&child.GetRealFather(), m_Father);
    EXPECT_EQ(&child.GetDynasty(), &m_Mother->GetDynasty());
    EXPECT_TRUE(child.HasTrait(Trait("bastard").GetIndex()));
}

TEST_F(CharacterPregnancyTest, TwinsDueTogetherShareOneStillbirthRoll)
{
    CCharacterManager& manager = m_Realm->m_World.State().GetCharacterManager();
    CSyncRandomLock unlocked(false);
    struct SCase
    {
        int32_t infantDeath;
        bool stillborn;
    };
    for (const SCase& test : {SCase{0, false}, SCase{1000, true}}) {
        NDefines::NCharacter::INFANT_DEATH_CHANCE = CFixedPoint::FromRaw(test.infantDeath);
        OnAction::ResetFireCounts();
        const size_t before = manager.GetLivingCharacters().size();
        Expect("1000.1.1");
        Expect("1000.1.1");
        Expect("1000.3.1");
        m_Mother->UpdatePregnancy();
        const size_t born = manager.GetLivingCharacters().size() - before;
        EXPECT_EQ(born, test.stillborn ? 0u : 2u) << test.infantDeath;
        EXPECT_EQ(Unborn(*m_Mother).size(), test.stillborn ? 0u : 1u)
            << "a stillbirth also ends the pregnancy not yet due";
        EXPECT_EQ(OnAction::GetFireCount("on_birth"), test.stillborn ? 0 : 2);
        EXPECT_EQ(OnAction::GetFireCount("on_post_birth"), test.stillborn ? 0 : 1);
        EXPECT_EQ(OnAction::GetFireCount("on_post_birth_stillbirth"), test.stillborn ? 1 : 0);
        Unborn(*m_Mother).clear();
    }
}

TEST_F(CharacterPregnancyTest, APregnancyIsAnnouncedOnceSixtyDaysAfterConception)
{
    NDefines::NCharacter::INFANT_DEATH_CHANCE = CFixedPoint();
    Expect("1000.9.1");
    Expect("1000.9.1");
    // Conceived 1.12.999: 31 days ago.
    m_Mother->UpdatePregnancy();
    EXPECT_EQ(OnAction::GetFireCount("on_pregnancy"), 0);
    m_Realm->m_World.State().SetDate(DateOf("1000.1.30"));
    m_Mother->UpdatePregnancy();
    EXPECT_EQ(OnAction::GetFireCount("on_pregnancy"), 1) << "twins are announced once";
    EXPECT_TRUE(Unborn(*m_Mother).back()->m_Message);
    m_Mother->UpdatePregnancy();
    EXPECT_EQ(OnAction::GetFireCount("on_pregnancy"), 1);
    EXPECT_EQ(Unborn(*m_Mother).size(), 2u) << "nothing is due yet";
}

}  // namespace
