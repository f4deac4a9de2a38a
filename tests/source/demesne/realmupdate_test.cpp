// Tests of the succession recalculation of a realm: the lines under each gender law, seniority,
// appointment, the patrician election with and without its random term, the heirs' records, and the
// deferred run of the holder's next day.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "source/character/charrealmblock.h"
#include "source/character_manager/charactermanager.h"
#include "source/defines/defines.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/settlement/settlement.h"
#include "tests/support/successionworld.h"

namespace {

using NameList = std::vector<std::string>;

// A king (whose dead father left a younger son, Otto, with a son Paul) with four children from the
// eldest: Anna, Bert, Cara, Dan; Anna's son Ed, Bert's son Finn.
class RealmFamily : public CSuccessionWorld
{
public:
    RealmFamily()
        : m_OldKing(Person("OldKing", false, 1020)), m_King(Person("King", false, 1050, &m_OldKing)),
          m_Otto(Person("Otto", false, 1052, &m_OldKing)), m_Paul(Person("Paul", false, 1080, &m_Otto)),
          m_Queen(Person("Queen", true, 1052)), m_Anna(Person("Anna", true, 1070, &m_King, &m_Queen)),
          m_Bert(Person("Bert", false, 1072, &m_King, &m_Queen)), m_Cara(Person("Cara", true, 1074, &m_King, &m_Queen)),
          m_Dan(Person("Dan", false, 1076, &m_King, &m_Queen)), m_Hugo(Person("Hugo", false, 1068)),
          m_Ed(Person("Ed", false, 1090, &m_Hugo, &m_Anna)), m_Finn(Person("Finn", false, 1092, &m_Bert)),
          m_Realm(LawTitle("k_aster", m_King, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC))
    {
        Kill(m_OldKing);
        m_Hugo.SetDynasty(m_OtherHouse);
        m_Ed.SetDynasty(m_OtherHouse);
    }

    NameList Line() const { return NamesOf(m_Realm.GetLineOfSuccession()); }
    void Update() { m_King.EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false); }

    CCharacter& m_OldKing;
    CCharacter& m_King;
    CCharacter& m_Otto;
    CCharacter& m_Paul;
    CCharacter& m_Queen;
    CCharacter& m_Anna;
    CCharacter& m_Bert;
    CCharacter& m_Cara;
    CCharacter& m_Dan;
    CCharacter& m_Hugo;
    CCharacter& m_Ed;
    CCharacter& m_Finn;
    CLandedTitle& m_Realm;
};

struct SLineCase
{
    const char* name;
    int32_t law;
    int32_t gender;
    NameList line;
};

class RealmLineTest : public testing::TestWithParam<SLineCase>
{
};

TEST_P(RealmLineTest, BuildsTheLineOfTheLaws)
{
    const SLineCase& test = GetParam();
    RealmFamily family;
    family.m_Realm.SetSuccessionLaw(test.law);
    family.m_Realm.SetGenderLaw(test.gender);
    family.Update();
    EXPECT_EQ(family.Line(), test.line);
    if (test.gender == GENDER_AGNATIC) {
        for (const CCharacter* heir : family.m_Realm.GetLineOfSuccession())
            EXPECT_FALSE(heir->IsFemale()) << heir->GetBirthName();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealmLineTest,
    testing::Values(
        // Sons' lines, then the uncle's line through the dead grandfather.
        SLineCase{
            "AgnaticPrimogeniture", SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, {"Bert", "Finn", "Dan", "Otto", "Paul"}},
        // Daughters after the sons, and Anna moved in front of her son.
        SLineCase{"CognaticPrimogeniture",
                  SUCCESSION_PRIMOGENITURE,
                  GENDER_COGNATIC,
                  {"Bert", "Finn", "Dan", "Anna", "Ed", "Cara"}},
        SLineCase{"EnaticPrimogeniture", SUCCESSION_PRIMOGENITURE, GENDER_ENATIC, {"Anna", "Cara"}},
        SLineCase{"AgnaticUltimogeniture",
                  SUCCESSION_ULTIMOGENITURE,
                  GENDER_AGNATIC,
                  {"Dan", "Bert", "Finn", "Otto", "Paul"}},
        // The oldest living men of the house first; Hugo and Ed are of another house.
        SLineCase{"AgnaticSeniority", SUCCESSION_SENIORITY, GENDER_AGNATIC, {"Otto", "Bert", "Dan", "Paul", "Finn"}},
        SLineCase{"CognaticSeniority",
                  SUCCESSION_SENIORITY,
                  GENDER_COGNATIC,
                  {"Otto", "Bert", "Dan", "Paul", "Finn", "Queen"}},
        // Gavelkind of a single title orders like primogeniture.
        SLineCase{"AgnaticGavelkind", SUCCESSION_GAVELKIND, GENDER_AGNATIC, {"Bert", "Finn", "Dan", "Otto", "Paul"}},
        // Appointment of a holder with neither liege nor overlord orders like primogeniture.
        SLineCase{
            "IndependentAppointment", SUCCESSION_APPOINTMENT, GENDER_AGNATIC, {"Bert", "Finn", "Dan", "Otto", "Paul"}}),
    [](const testing::TestParamInfo<SLineCase>& info) { return info.param.name; });

TEST(RealmUpdateTest, SeniorityPutsTheOldestLivingDynastWhoMayInheritFirst)
{
    RealmFamily family;
    family.m_Realm.SetSuccessionLaw(SUCCESSION_SENIORITY);
    family.Update();
    EXPECT_EQ(&family.m_Realm.GetHeir(), &family.m_Otto);
    // Once Otto is dead, and Bert a bastard, the next oldest who may inherit comes first.
    CSuccessionWorld::Kill(family.m_Otto);
    family.MakeBastard(family.m_Bert);
    family.Update();
    EXPECT_EQ(family.Line(), (NameList{"Dan", "Paul", "Finn"}));
}

// A lord of no family, liege or vassals, keeping a court: each courtier employed and hosted by him.
class CourtWorld : public CSuccessionWorld
{
public:
    CourtWorld()
        : m_Lord(Person("Lord", false, 1050)),
          m_Title(LawTitle("c_keep", m_Lord, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC))
    {
        m_Lord.SetReligion(m_Faith);
        m_World.State().GetCharacterManager().AddCharacter(m_Lord);
    }
    CCharacter& Courtier(const char* name, bool female, int32_t born, const CReligion& religion)
    {
        CCharacter& courtier = Person(name, female, born);
        courtier.SetDynasty(m_Stranger);
        courtier.SetEmployer(m_Lord);
        courtier.SetHost(m_Lord);
        courtier.SetReligion(religion);
        m_World.State().GetCharacterManager().AddCharacter(courtier);
        return courtier;
    }
    NameList Line() const { return NamesOf(m_Title.GetLineOfSuccession()); }
    void Update() { m_Lord.EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false); }

    CReligionGroup m_Group{"court_faiths", 0};
    CReligionGroup m_OtherGroup{"far_faiths", 1};
    CReligion m_Faith{m_Group, "hearth"};
    CReligion m_Sister{m_Group, "ember"};
    CReligion m_Far{m_OtherGroup, "tide"};
    CDynasty m_Stranger{"Stranger"};
    CCharacter& m_Lord;
    CLandedTitle& m_Title;
};

TEST(RealmUpdateTest, AnEmptyLineFallsBackToTheCourtByAgeFaithAndSex)
{
    CourtWorld world;
    world.Courtier("Ada", true, 1040, world.m_Faith);     // a woman under agnatic law
    world.Courtier("Bert", false, 1070, world.m_Faith);   // 30 years
    world.Courtier("Carl", false, 1020, world.m_Sister);  // 80 years, a sister faith: 80 / 20
    world.Courtier("Dirk", false, 1000, world.m_Far);     // another faith group
    CCharacter& guest = world.Courtier("Gast", false, 1030, world.m_Faith);
    guest.SetEmployer(GetNullCharacter());  // hosted but not employed
    world.Update();
    EXPECT_EQ(world.Line(), (NameList{"Bert", "Carl"}));

    // Under cognatic law the woman stands, divided by a hundred, unless she is the lord's wife.
    world.m_Title.SetGenderLaw(GENDER_COGNATIC);
    world.Update();
    EXPECT_EQ(world.Line(), (NameList{"Bert", "Carl"}));
    CCharacter& wife = world.Courtier("Wilma", true, 1040, world.m_Faith);
    wife.AddSpouse(world.m_Lord);
    wife.EnsureRulerData().m_Money[MONEY_WEALTH] = CFixedPoint64(100.0f);
    world.Update();
    EXPECT_EQ(world.Line().front(), "Wilma");
}

TEST(RealmUpdateTest, AnOpenElectionChoosesAmongTheAdultCourtOfTheHoldersFaith)
{
    CourtWorld world;
    world.m_Title.SetSuccessionLaw(SUCCESSION_OPEN_ELECTIVE);
    world.Courtier("Young", false, 1090, world.m_Faith);
    world.Courtier("Elder", false, 1040, world.m_Faith);
    world.Courtier("Middle", false, 1060, world.m_Faith);
    world.Courtier("Sister", false, 1030, world.m_Sister);
    world.Courtier("Heiress", true, 1050, world.m_Faith);
    world.Update();
    EXPECT_EQ(world.Line(), (NameList{"Elder", "Middle"}));
    world.m_Title.SetGenderLaw(GENDER_COGNATIC);
    world.Update();
    EXPECT_EQ(world.Line(), (NameList{"Elder", "Middle", "Heiress"}));
}

TEST(RealmUpdateTest, AppointmentOfAVassalNamesTheLiege)
{
    RealmFamily family;
    CCharacter& emperor = family.Person("Emperor", false, 1040);
    family.MakeVassal(family.m_King, emperor);
    family.m_Realm.SetSuccessionLaw(SUCCESSION_APPOINTMENT);
    family.Update();
    EXPECT_EQ(family.Line(), (NameList{"Emperor"}));
}

TEST(RealmUpdateTest, TheHeirsRecordTheTitleAsFirstHeirOrInLine)
{
    RealmFamily family;
    family.Update();
    const auto records = [](const std::vector<CLandedTitle*>& titles, const CLandedTitle& title) {
        return std::count(titles.begin(), titles.end(), &title);
    };
    EXPECT_EQ(records(family.m_Bert.GetRulerData()->m_HeirTitles, family.m_Realm), 1);
    EXPECT_EQ(records(family.m_Bert.GetRulerData()->m_TitleLinks, family.m_Realm), 0);
    EXPECT_EQ(records(family.m_Finn.GetRulerData()->m_TitleLinks, family.m_Realm), 1);
    // Bert dies: the next recalculation moves Finn up and Bert's records go.
    CSuccessionWorld::Kill(family.m_Bert);
    family.Update();
    EXPECT_EQ(records(family.m_Bert.GetRulerData()->m_HeirTitles, family.m_Realm), 0);
    EXPECT_EQ(records(family.m_Finn.GetRulerData()->m_HeirTitles, family.m_Realm), 1);
    EXPECT_EQ(records(family.m_Finn.GetRulerData()->m_TitleLinks, family.m_Realm), 0);
    // A lesser title of the king shares the kingdom's line.
    CLandedTitle& county =
        family.LawTitle("c_home", family.m_King, SUCCESSION_GAVELKIND, GENDER_AGNATIC, family.m_Realm);
    county.SetSuccessionLaw(SUCCESSION_SENIORITY);
    family.Update();
    EXPECT_EQ(CSuccessionWorld::NamesOf(county.GetLineOfSuccession()), family.Line());
}

TEST(RealmUpdateTest, DeferredUpdatesKeepTheLinesUntilTheHoldersNextDay)
{
    RealmFamily family;
    // The king rules from a county of his own, as a landed ruler must to keep his day.
    family.LawTitle("c_seat", family.m_King, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, family.m_Realm);
    family.Update();
    const NameList before = family.Line();
    family.MakeBastard(family.m_Bert);
    family.m_King.EnsureDemesne().UpdateRealm(SUCCESSION_NONE, true, false);
    EXPECT_EQ(family.Line(), before);
    EXPECT_TRUE(family.m_King.GetDemesne().IsRealmUpdatePending());
    family.m_World.State().SetRealmUpdatesEnabled(false);
    family.Update();
    EXPECT_EQ(family.Line(), before);
    family.m_World.State().SetRealmUpdatesEnabled(true);
    family.m_King.DailyUpdate();
    EXPECT_FALSE(family.m_King.GetDemesne().IsRealmUpdatePending());
    EXPECT_EQ(family.Line(), (NameList{"Dan", "Otto", "Paul"}));
}

class PatricianElectionTest : public testing::Test
{
protected:
    PatricianElectionTest() : m_SavedFactor(NDefines::NEconomy::DOGE_SUCC_RANDOM_FACTOR)
    {
        NDefines::NEconomy::DOGE_SUCC_RANDOM_FACTOR = 50;
        m_Republic.SetSuccessionLaw(SUCCESSION_PATRICIAN_ELECTIVE);
        m_Republic.SetGenderLaw(GENDER_AGNATIC);
        GivePalace(m_Doge, "b_doge_palace", m_Republic);
        for (int32_t index = 0; index < 4; ++index) {
            CCharacter& patrician =
                m_World.Person(("Patrician" + std::to_string(index)).c_str(), false, 1040 + 5 * index);
            m_World.MakeVassal(patrician, m_Doge);
            GivePalace(patrician, ("b_palace_" + std::to_string(index)).c_str(), m_Republic);
            m_Patricians.push_back(&patrician);
        }
    }
    ~PatricianElectionTest() override { NDefines::NEconomy::DOGE_SUCC_RANDOM_FACTOR = m_SavedFactor; }

    void GivePalace(CCharacter& owner, const char* key, CLandedTitle& liege)
    {
        CLandedTitle& palace = m_World.MakeTitle(key, owner, liege);
        palace.SetHolding(m_World.MakeHolding(HOLDING_FAMILY_PALACE));
        palace.SetSuccessionLaw(SUCCESSION_PRIMOGENITURE);
    }
    // Each patrician's score after an election, in the patricians' order.
    std::vector<uint32_t> Elect(bool randomise)
    {
        m_Doge.EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, randomise);
        std::vector<uint32_t> scores;
        for (const CCharacter* patrician : m_Patricians)
            scores.push_back(patrician->GetSuccessionScore());
        return scores;
    }

    CSuccessionWorld m_World;
    int32_t m_SavedFactor;
    CCharacter& m_Doge = m_World.Person("Doge", false, 1030);
    CLandedTitle& m_Republic = m_World.MakeTitle("d_lagoon", m_Doge);
    std::vector<CCharacter*> m_Patricians;
};

TEST_F(PatricianElectionTest, TheRandomTermIsBoundedAndTheSameOnEveryRun)
{
    const std::vector<uint32_t> plain = Elect(false);
    EXPECT_EQ(CSuccessionWorld::NamesOf(m_Republic.GetLineOfSuccession()),
              (NameList{"Patrician0", "Patrician1", "Patrician2", "Patrician3"}));
    const std::vector<uint32_t> random = Elect(true);
    ASSERT_EQ(random.size(), plain.size());
    for (size_t index = 0; index < plain.size(); ++index) {
        EXPECT_GE(random[index], plain[index]);
        EXPECT_LE(random[index] - plain[index], uint32_t(NDefines::NEconomy::DOGE_SUCC_RANDOM_FACTOR - 1));
    }
    const NameList line = CSuccessionWorld::NamesOf(m_Republic.GetLineOfSuccession());
    EXPECT_EQ(Elect(true), random);
    EXPECT_EQ(CSuccessionWorld::NamesOf(m_Republic.GetLineOfSuccession()), line);
}

}  // namespace
