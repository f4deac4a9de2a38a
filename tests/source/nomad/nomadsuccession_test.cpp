// Tests of the nomads' lines of succession: the kin chosen by prestige, closeness, sex and house, the
// clans of an empire weighed by their strength, a lesser title following its governing title's heir, and
// the one heir of a line that stays empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvathlib/pointerlist.h"
#include "source/character/charrealmblock.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/government/government.h"
#include "source/nomad/nomad.h"
#include "source/nomad/nomadmanager.h"
#include "source/nomad/nomadsuccession.h"
#include "source/title/successionregistry.h"
#include "source/title/titletypes.h"
#include "tests/support/successionworld.h"

namespace {

using NameList = std::vector<std::string>;

// A khan holding a nomad duchy; his father (dead) left him a brother with a son; the khan has two sons, a
// daughter, a bastard son and a son raised in another culture.
class NomadFamily : public CSuccessionWorld
{
public:
    NomadFamily()
        : m_Father(Person("Father", false, 1030)), m_Khan(Person("Khan", false, 1055, &m_Father)),
          m_Brother(Person("Brother", false, 1058, &m_Father)), m_Nephew(Person("Nephew", false, 1080, &m_Brother)),
          m_Wife(Person("Wife", true, 1060)), m_Asen(Person("Asen", false, 1075, &m_Khan, &m_Wife)),
          m_Boril(Person("Boril", false, 1077, &m_Khan, &m_Wife)),
          m_Daughter(Person("Daughter", true, 1076, &m_Khan, &m_Wife)),
          m_Bastard(Person("Bastard", false, 1078, &m_Khan)), m_Foreign(Person("Foreign", false, 1079, &m_Khan)),
          m_Horde(LawTitle("d_horde", m_Khan, SUCCESSION_NOMAD, GENDER_AGNATIC))
    {
        Kill(m_Father);
        m_Wife.SetDynasty(m_OtherHouse);
        MakeBastard(m_Bastard);
        m_Foreign.SetCulture(m_OtherCulture);
        Prestige(m_Asen, 100);
        Prestige(m_Boril, 300);
        Prestige(m_Brother, 350);
        Prestige(m_Nephew, 900);  // 500 behind for a nephew: 400
        Prestige(m_Daughter, 1000);
        Prestige(m_Bastard, 5000);
        Prestige(m_Foreign, 5000);
    }
    ~NomadFamily() { CNomadManager::DestroyInstance(); }

    static void Prestige(CCharacter& character, int32_t prestige)
    {
        character.EnsureRulerData().m_Prestige = CFixedPoint::FromRaw(prestige * CFixedPoint::Scale);
    }
    NameList Collect(const CLandedTitle& title, const CLandedTitle& governing) const
    {
        CPointerList<CCharacter> out;
        CSuccessionRegistry::Instance().GetNomad().CollectCandidates(title, governing, out);
        return NamesOf(out);
    }
    NameList Fallback(const CLandedTitle& title) const
    {
        CPointerList<CCharacter> out;
        CSuccessionRegistry::Instance().GetNomad().GetFallbackHeir(title, title, out);
        NameList names;
        out.ForEach(
            [&names](const CCharacter* heir) { names.push_back(heir->IsValid() ? heir->GetBirthName() : "-"); });
        return names;
    }
    void Update(CCharacter& holder) { holder.EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false); }
    NameList Line(const CLandedTitle& title) const { return NamesOf(title.GetLineOfSuccession()); }

    CCulture m_OtherCulture{"steppe_other"};
    CCharacter& m_Father;
    CCharacter& m_Khan;
    CCharacter& m_Brother;
    CCharacter& m_Nephew;
    CCharacter& m_Wife;
    CCharacter& m_Asen;
    CCharacter& m_Boril;
    CCharacter& m_Daughter;
    CCharacter& m_Bastard;
    CCharacter& m_Foreign;
    CLandedTitle& m_Horde;
};

TEST(NomadSuccessionTest, TheRegistryHoldsTheDefaultAndTheNomadObjects)
{
    NomadFamily family;
    CSuccessionRegistry& registry = CSuccessionRegistry::Instance();
    registry.Initialize();
    ASSERT_EQ(registry.GetObjects().size(), 2u);
    EXPECT_EQ(registry.GetDefault().GetIndex(), 0);
    EXPECT_EQ(registry.GetNomad().GetIndex(), 1);
    EXPECT_FALSE(registry.GetDefault().UsesOwnCandidates());
    EXPECT_TRUE(registry.GetNomad().UsesOwnCandidates());
    EXPECT_STREQ(registry.GetNomad().GetKey().c_str(), "none");
    EXPECT_EQ(&registry.GetHandlerFor(family.m_Horde), &registry.GetNomad());
    family.m_Horde.SetSuccessionLaw(SUCCESSION_PRIMOGENITURE);
    EXPECT_EQ(&registry.GetHandlerFor(family.m_Horde), &registry.GetDefault());
}

TEST(NomadSuccessionTest, KinAreChosenByPrestigeLessDistanceWithinTheHouse)
{
    NomadFamily family;
    // Below an empire only the house stands: the daughter under agnatic law, the bastard and the son of
    // another culture never.
    EXPECT_EQ(family.Collect(family.m_Horde, family.m_Horde), (NameList{"Nephew", "Brother", "Boril", "Asen"}));
    family.Update(family.m_Khan);
    EXPECT_EQ(family.Line(family.m_Horde), (NameList{"Nephew", "Brother", "Boril", "Asen"}));

    // Under cognatic law the daughter stands, 500,000 behind every man.
    family.m_Horde.SetGenderLaw(GENDER_COGNATIC);
    EXPECT_EQ(family.Collect(family.m_Horde, family.m_Horde),
              (NameList{"Nephew", "Brother", "Boril", "Asen", "Daughter"}));
    // Never more than five.
    CCharacter& late = family.Person("Late", false, 1079, &family.m_Khan);
    NomadFamily::Prestige(late, 50);
    EXPECT_EQ(family.Collect(family.m_Horde, family.m_Horde), (NameList{"Nephew", "Brother", "Boril", "Asen", "Late"}));
    // A minor loses 1,000 a year below AGE_ADULT: just above or below the nephew's 400.
    late.SetAge(10);
    const int32_t penalty = 1000 * (NDefines::NCharacter::AGE_ADULT - 10);
    NomadFamily::Prestige(late, penalty + 401);
    EXPECT_EQ(family.Collect(family.m_Horde, family.m_Horde).front(), "Late");
    NomadFamily::Prestige(late, penalty + 399);
    EXPECT_EQ(family.Collect(family.m_Horde, family.m_Horde).front(), "Nephew");
}

TEST(NomadSuccessionTest, ALesserTitleTakesTheGoverningHeirOfTheHouseUnlessABastardKind)
{
    NomadFamily family;
    CLandedTitle& camp =
        family.LawTitle("c_camp", family.m_Khan, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, family.m_Horde);
    ASSERT_EQ(&camp.GetSuccessionLawTitle(), &family.m_Horde);
    family.Update(family.m_Khan);
    EXPECT_EQ(family.Line(family.m_Horde).front(), "Nephew");
    EXPECT_EQ(family.Line(camp), (NameList{"Nephew"}));

    // A legitimised heir makes the lesser title run the passes itself, where he may still win.
    const int32_t legit = CTraitDatabase::Instance().Add(std::make_unique<CTrait>("legit_bastard")).GetIndex();
    family.m_Nephew.AddTrait(uint16_t(legit));
    family.Update(family.m_Khan);
    EXPECT_EQ(family.Line(camp), (NameList{"Nephew", "Brother", "Boril", "Asen"}));
}

TEST(NomadSuccessionTest, AnEmpireWeighsItsClansAndKeepsMinorsOut)
{
    NomadFamily family;
    CLandedTitle& empire = family.LawTitle("e_steppe", family.m_Khan, SUCCESSION_NOMAD, GENDER_AGNATIC);
    family.m_Horde.SetLiege(empire, false);
    family.m_Horde.SetFlag(TITLE_FLAG_NOMAD, true);
    CNomadManager& nomads = CNomadManager::Instance();
    // The khan's own clan is his first title's: the empire's, with 1,000 men.
    nomads.GetOrCreateNomad(empire).SetManpower(1000);
    CCharacter& strong = family.Person("Strong", false, 1060);
    strong.SetDynasty(family.m_OtherHouse);
    CCharacter& weak = family.Person("Weak", false, 1061);
    CLandedTitle& strongClan = family.MakeTitle("d_strong", strong, empire);
    strongClan.SetFlag(TITLE_FLAG_NOMAD, true);
    CLandedTitle& weakClan = family.MakeTitle("d_weak", weak, empire);
    weakClan.SetFlag(TITLE_FLAG_NOMAD, true);
    family.MakeVassal(strong, family.m_Khan);
    family.MakeVassal(weak, family.m_Khan);
    nomads.GetOrCreateNomad(strongClan).SetManpower(2000);
    nomads.GetOrCreateNomad(weakClan).SetManpower(999);
    NomadFamily::Prestige(strong, 700);   // 700 x 2 = 1,400, less 500 for a stranger: 900
    NomadFamily::Prestige(weak, 100000);  // too few men to stand
    CCharacter& minor = family.Person("Minor", false, 1095, &family.m_Khan);
    minor.SetAge(5);
    NomadFamily::Prestige(minor, 90000);

    // The house is 1,000 ahead: Nephew 1,400, Brother 1,350, Boril 1,300, then the strong clan's head at
    // 900, Asen 1,100 before him. With a nomad vassal, minors are never chosen.
    EXPECT_EQ(family.Collect(empire, empire), (NameList{"Nephew", "Brother", "Boril", "Asen", "Strong"}));
    family.Update(family.m_Khan);
    EXPECT_EQ(family.Line(empire), (NameList{"Nephew", "Brother", "Boril", "Asen", "Strong"}));
}

TEST(NomadSuccessionTest, FallbackHeirs)
{
    NomadFamily family;
    CGovernment nomadic("nomadic_government");
    nomadic.SetFlags(GOVERNMENT_NOMADIC);
    CCharacter& lonely = family.Person("Lonely", false, 1040);
    CLandedTitle& plain = family.LawTitle("d_plain", lonely, SUCCESSION_NOMAD, GENDER_AGNATIC);

    // Independent, no overlord, settled: nobody.
    EXPECT_EQ(family.Fallback(plain), NameList{});
    // With an overlord: the overlord.
    CCharacter& overlord = family.Person("Overlord", false, 1030);
    lonely.EnsureRealmBlock().m_Overlord = &overlord;
    EXPECT_EQ(family.Fallback(plain), (NameList{"Overlord"}));
    family.Update(lonely);
    EXPECT_EQ(family.Line(plain), (NameList{"Overlord"}));
    lonely.EnsureRealmBlock().m_Overlord = nullptr;
    // A vassal: its liege.
    family.MakeVassal(lonely, family.m_Khan);
    EXPECT_EQ(family.Fallback(plain), (NameList{"Khan"}));
    lonely.SetLiege(lonely);
    // A title marked nomad, or a clan of an adventurer: the null character, and the line stays empty.
    plain.SetFlag(TITLE_FLAG_NOMAD, true);
    EXPECT_EQ(family.Fallback(plain), (NameList{"-"}));
    family.Update(lonely);
    EXPECT_EQ(family.Line(plain), NameList{});
    plain.SetFlag(TITLE_FLAG_NOMAD, false);

    // An independent nomad without overlord: the best clan head under the top of the title's chain.
    const int32_t savedNomads = NDefines::NNomad::ALWAYS_GENERATE_NOMADS;
    NDefines::NNomad::ALWAYS_GENERATE_NOMADS = 1;
    lonely.SetGovernment(nomadic);
    CLandedTitle& top = family.MakeTitle("k_top", family.m_Khan);
    plain.SetLiege(top, false);
    CCharacter& chief = family.Person("Chief", false, 1050);
    CCharacter& boy = family.Person("Boy", false, 1090);
    boy.SetAge(10);
    CLandedTitle& chiefClan = family.MakeTitle("c_chief", chief, top);
    CLandedTitle& boyClan = family.MakeTitle("c_boy", boy, top);
    family.MakeVassal(chief, family.m_Khan);
    family.MakeVassal(boy, family.m_Khan);
    CNomadManager& nomads = CNomadManager::Instance();
    nomads.GetOrCreateNomad(boyClan);
    nomads.GetOrCreateNomad(chiefClan);
    NomadFamily::Prestige(chief, 100);
    NomadFamily::Prestige(boy, 250);  // 250 less 10,000 a year below AGE_ADULT
    EXPECT_EQ(family.Fallback(plain), (NameList{"Chief"}));
    NomadFamily::Prestige(boy, 300000);
    EXPECT_EQ(family.Fallback(plain), (NameList{"Boy"}));
    NDefines::NNomad::ALWAYS_GENERATE_NOMADS = savedNomads;

    // The clan of an adventurer: no candidates and the null heir.
    plain.SetFlag(TITLE_FLAG_ADVENTURER, true);
    nomads.GetOrCreateNomad(plain);
    ASSERT_EQ(&CNomadManager::GetClanTitle(lonely), &plain);
    EXPECT_EQ(family.Fallback(plain), (NameList{"-"}));
    CCharacter& son = family.Person("Son", false, 1070, &lonely);
    NomadFamily::Prestige(son, 10);
    EXPECT_EQ(family.Collect(plain, plain), NameList{});
    plain.SetFlag(TITLE_FLAG_ADVENTURER, false);
    EXPECT_EQ(family.Collect(plain, plain), (NameList{"Son"}));
}

TEST(NomadSuccessionTest, TheSameLinesOnEveryRun)
{
    const auto lines = [] {
        NomadFamily family;
        family.m_Horde.SetGenderLaw(GENDER_COGNATIC);
        family.Update(family.m_Khan);
        return family.Line(family.m_Horde);
    };
    const NameList first = lines();
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(lines(), first);
}

}  // namespace
