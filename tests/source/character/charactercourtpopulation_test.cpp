// Court population of a new campaign: how many courtiers and wife candidates a ruler's court gets, by its
// rank, its court, its religion and its sex, and the same court on every run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/gamestate/currentgamestate.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/jobtitle.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"
#include "tests/support/titlefiles.h"

namespace {

class CourtPopulationTest : public ::testing::Test
{
protected:
    CourtPopulationTest()
    {
        m_Faith.SetMaxWives(4);
        // The duke's castle lies in a province of its own.
        CSettlement& castle = m_Realm.MakeHolding(HOLDING_CASTLE);
        castle.SetProvince(&m_Province);
        m_Realm.m_CountBarony.SetHolding(castle);
        for (CCharacter* character : {&m_Realm.m_Emperor, &m_Realm.m_King, &m_Realm.m_Duke, &m_Realm.m_Count}) {
            character->SetBirthDate(CDate::FromHours(State().GetCurrentDate().GetHours() - 40 * 8760));
            character->SetAge(40);
            Manager().AddLivingCharacter(*character);
        }
    }

    CCurrentGameState& State() { return m_Realm.m_World.State(); }
    CCharacterManager& Manager() { return State().GetCharacterManager(); }
    // A courtier of the ruler's court, listed as living.
    CCharacter& Courtier(CCharacter& ruler, const char* name, bool female, int32_t age)
    {
        CCharacter& courtier = m_Realm.MakeCharacter(name);
        courtier.SetFemale(female);
        courtier.SetAge(age);
        courtier.SetEmployer(ruler);
        courtier.SetHost(ruler);
        Manager().AddLivingCharacter(courtier);
        return courtier;
    }
    // The characters the population made for the ruler: {courtiers, wife candidates}.
    std::pair<int32_t, int32_t> Populate(CCharacter& ruler)
    {
        const size_t before = Manager().GetLivingCharacters().size();
        ruler.PopulateCourt(false);
        std::pair<int32_t, int32_t> made;
        const std::vector<CCharacter*>& living = Manager().GetLivingCharacters();
        for (size_t index = before; index < living.size(); ++index) {
            EXPECT_EQ(&living[index]->GetEmployer(), &ruler);
            (living[index]->IsFemale() ? made.second : made.first) += 1;
        }
        return made;
    }

    // The province outlives the realm, whose holdings tell it they are gone.
    CReligionGroup m_Group{"court_faiths", 0};
    CReligion m_Faith{m_Group, "court_faith"};
    CProvinceTemplate m_Template{7, 0, ""};
    CProvince m_Province{7, m_Template};
    CTestRealm m_Realm;
};

TEST_F(CourtPopulationTest, AFullCourtGetsNoCourtiersButAnUnmarriedDukeGetsAWife)
{
    CCharacter& duke = m_Realm.m_Duke;
    m_Realm.MakeTitle("b_keep", duke, m_Realm.m_Duchy).SetHolding(m_Realm.m_CountBarony.GetHolding());
    for (const char* name : {"A", "B", "C", "D"})
        Courtier(duke, name, false, 30);
    const auto made = Populate(duke);
    EXPECT_EQ(made.first, 0);
    EXPECT_EQ(made.second, 1);
}

TEST_F(CourtPopulationTest, AKingOfFourWivesWithOneWifeAndANieceGetsTwoCandidates)
{
    CCharacter& king = m_Realm.m_King;
    king.SetReligion(m_Faith);
    m_Realm.MakeTitle("b_crown", king, m_Realm.m_Kingdom).SetHolding(m_Realm.m_CountBarony.GetHolding());
    CCharacter& wife = Courtier(king, "Wife", true, 35);
    king.AddSpouse(wife);
    wife.AddSpouse(king);
    CCharacter& brother = m_Realm.MakeCharacter("Brother");
    king.SetFather(m_Realm.m_Emperor);
    brother.SetFather(m_Realm.m_Emperor);
    m_Realm.m_Emperor.AddChild(king);
    m_Realm.m_Emperor.AddChild(brother);
    CCharacter& niece = Courtier(king, "Niece", true, 20);
    niece.SetFather(brother);
    brother.AddChild(niece);
    for (const char* name : {"A", "B", "C", "D"})
        Courtier(king, name, false, 30);
    const auto made = Populate(king);
    EXPECT_EQ(made.second, 2);
}

TEST_F(CourtPopulationTest, AFemaleRulerGetsNoWifeCandidatesAndHerMenDoNotCount)
{
    CCharacter& duke = m_Realm.m_Duke;
    duke.SetFemale(true);
    m_Realm.MakeTitle("b_keep", duke, m_Realm.m_Duchy).SetHolding(m_Realm.m_CountBarony.GetHolding());
    const auto empty = Populate(duke);
    EXPECT_EQ(empty.second, 0);
    for (const char* name : {"A", "B", "C", "D"})
        Courtier(duke, name, false, 30);
    EXPECT_EQ(Populate(duke), empty);
}

TEST_F(CourtPopulationTest, AMercenaryBandWithAnEmptyCourtGetsTwoSoldiers)
{
    CCharacter& captain = m_Realm.MakeCharacter("Captain");
    captain.SetAge(35);
    Manager().AddLivingCharacter(captain);
    CLandedTitle& band = m_Realm.MakeTitle("d_free_lances", captain);
    band.SetFlag(TITLE_FLAG_MERCENARY, true);
    const auto made = Populate(captain);
    EXPECT_EQ(made.first, 2);
    EXPECT_EQ(made.second, 0);
}

TEST(CourtPopulationRunsTest, TheSameWorldGetsTheSameCourtiers)
{
    CProvinceTemplate provinceTemplate(7, 0, "");
    CProvince province(7, provinceTemplate);
    std::vector<std::string> runs[2];
    for (std::vector<std::string>& run : runs) {
        CTestRealm realm;
        CCharacterManager& manager = realm.m_World.State().GetCharacterManager();
        for (CCharacter* character : {&realm.m_King, &realm.m_Duke})
            character->SetAge(40);
        CSettlement& castle = realm.MakeHolding(HOLDING_CASTLE);
        realm.MakeTitle("b_keep", realm.m_Duke, realm.m_Duchy).SetHolding(castle);
        castle.SetProvince(&province);
        manager.AddLivingCharacter(realm.m_Duke);
        const size_t before = manager.GetLivingCharacters().size();
        realm.m_Duke.PopulateCourt(false);
        const std::vector<CCharacter*>& living = manager.GetLivingCharacters();
        for (size_t index = before; index < living.size(); ++index) {
            const CCharacter& made = *living[index];
            run.push_back(std::to_string(made.GetId()) + " " + made.GetBirthDate().ToString().c_str() + " " +
                          made.GetDna().c_str() + " " +
                          std::to_string(made.GetBaseAttributes().Get(ATTRIBUTE_MARTIAL)));
        }
        manager.Clear();
    }
    EXPECT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

// A married duke with a castle, a council of three posts and two of them taken.
class CourtLearningSeatTest : public CTitleFilesTest
{
protected:
    void SetUp() override
    {
        CTitleFilesTest::SetUp();
        m_Content.WriteFile("common/job_titles/a.txt", "job_chancellor = { attribute = diplomacy }\n"
                                                       "job_marshal = { attribute = martial }\n"
                                                       "job_spiritual = { attribute = learning }\n");
        Mount();
        ResetSettlementTable();
        m_Realm = std::make_unique<CTestRealm>();
        CTitleDatabase::Instance().LoadJobTitles();
        CTraitDatabase::Instance().Clear();
        CTraitDatabase::Instance().ReadFile(*TextParser("scholar = { education = yes attribute = learning }\n"
                                                        "duellist = { education = yes attribute = martial }\n"
                                                        "envoy = { education = yes attribute = diplomacy }\n"));
        CTraitDatabase::Instance().ResolveAll();
        CCharacter& duke = m_Realm->m_Duke;
        duke.SetAge(40);
        CSettlement& castle = m_Realm->MakeHolding(HOLDING_CASTLE);
        castle.SetProvince(&m_Province);
        m_Realm->MakeTitle("b_keep", duke, m_Realm->m_Duchy).SetHolding(castle);
        Manager().AddLivingCharacter(duke);
        CCharacter& wife = Courtier("Wife", 35);
        wife.SetFemale(true);
        duke.AddSpouse(wife);
        wife.AddSpouse(duke);
        Courtier("Chancellor", 50).GiveJobTitle(Job("job_chancellor"));
        Courtier("Marshal", 50).GiveJobTitle(Job("job_marshal"));
    }
    void TearDown() override
    {
        Manager().Clear();
        CTraitDatabase::Instance().Clear();
        m_Realm.reset();
        ResetSettlementTable();
        CTitleFilesTest::TearDown();
    }

    CCharacterManager& Manager() { return m_Realm->m_World.State().GetCharacterManager(); }
    static const CJobTitle& Job(const char* key) { return CTitleDatabase::Instance().FindJobTitle(key); }
    CCharacter& Courtier(const char* name, int32_t age)
    {
        CCharacter& courtier = m_Realm->MakeCharacter(name);
        courtier.SetAge(age);
        courtier.SetEmployer(m_Realm->m_Duke);
        courtier.SetHost(m_Realm->m_Duke);
        courtier.SetLiege(m_Realm->m_Duke);
        Manager().AddLivingCharacter(courtier);
        return courtier;
    }
    // The characters the population made.
    std::vector<CCharacter*> Populate()
    {
        const size_t before = Manager().GetLivingCharacters().size();
        m_Realm->m_Duke.PopulateCourt(false);
        const std::vector<CCharacter*>& living = Manager().GetLivingCharacters();
        return std::vector<CCharacter*>(living.begin() + std::ptrdiff_t(before), living.end());
    }
    static bool HasTraitKey(const CCharacter& character, const char* key)
    {
        const CTrait& trait = CTraitDatabase::Instance().FindByKey(key);
        return trait.IsValid() && character.HasTrait(trait.GetIndex());
    }

    std::unique_ptr<CTestRealm> m_Realm;
    CProvinceTemplate m_Template{7, 0, ""};
    CProvince m_Province{7, m_Template};
};

TEST_F(CourtLearningSeatTest, AnEmptyLearningSeatAsksTheFirstCourtierForLearning)
{
    // Three posts, two taken, and the wife counts against the household: no courtier but for the seat.
    const std::vector<CCharacter*> made = Populate();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made.front()->IsFemale());
    EXPECT_TRUE(HasTraitKey(*made.front(), "scholar"));
    EXPECT_EQ(&made.front()->GetEmployer(), &m_Realm->m_Duke);
}

TEST_F(CourtLearningSeatTest, ALearnedCourtierOrATakenSeatAsksForNobody)
{
    CCharacter& scholar = Courtier("Scholar", 30);
    scholar.AddTrait(CTraitDatabase::Instance().FindByKey("scholar").GetIndex());
    EXPECT_TRUE(Populate().empty());
    // A learned child does not count; the seat taken by him once grown does.
    scholar.SetAge(10);
    EXPECT_EQ(Populate().size(), 1u);
    scholar.SetAge(30);
    scholar.GiveJobTitle(Job("job_spiritual"));
    EXPECT_TRUE(Populate().empty());
}

}  // namespace
