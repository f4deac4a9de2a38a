// Tests of the repairs a new campaign makes to its characters: spouses, courts, houses, commanders and the
// families made up for new rulers, and what a loaded campaign does instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "source/character/charrealmblock.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/culture/culturegroup.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/settlement/settlement.h"
#include "source/title/minortitle.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlefiles.h"

namespace {

constexpr int32_t HoursPerYear = CDate::HoursPerDay * CDate::DaysPerYear;

class CharacterSetUpTest : public CTitleFilesTest
{
protected:
    void SetUp() override
    {
        CTitleFilesTest::SetUp();
        m_Content.WriteFile("common/minor_titles/a.txt", "title_regent = { }\ntitle_commander = { }\n");
        m_Content.WriteFile("common/job_titles/a.txt", "job_marshal = { is_marshal = yes is_voter = yes }\n");
        Mount();
        m_Realm = std::make_unique<CTestRealm>();
        CTitleDatabase::Instance().LoadMinorTitles();
        CTitleDatabase::Instance().LoadJobTitles();
        m_Feudal.SetFlags(GOVERNMENT_FEUDAL);
        for (CCharacter* ruler : {&m_Realm->m_Emperor, &m_Realm->m_King, &m_Realm->m_Duke, &m_Realm->m_Count}) {
            ruler->SetGovernment(m_Feudal);
            ruler->GetRulerData()->m_Flags2 |= RULER2_HOLDS_TITLES;
            Manager().AddCharacter(*ruler);
        }
        m_Today.Parse("1000.1.1");
        State().SetDate(m_Today);
    }
    void TearDown() override
    {
        m_Realm.reset();
        CDynastyDatabase::Instance().Clear();
        CTitleFilesTest::TearDown();
    }

    CCurrentGameState& State() { return m_Realm->m_World.State(); }
    CCharacterManager& Manager() { return State().GetCharacterManager(); }
    // A grown-up of the sex given, listed by the character manager, serving the employer when one is given.
    CCharacter& Person(const char* name, bool female, CCharacter* employer = nullptr)
    {
        CCharacter& person = m_Realm->MakePerson(name, female);
        person.SetBirthDate(CDate::FromHours(m_Today.GetHours() - 30 * HoursPerYear));
        person.SetAge(30);
        if (employer != nullptr) {
            person.SetLiege(*employer);
            person.SetEmployer(*employer);
            person.SetHost(*employer);
        }
        Manager().AddCharacter(person);
        return person;
    }
    void Kill(CCharacter& character) { character.SetDeathDate(CDate::FromHours(m_Today.GetHours() - HoursPerYear)); }
    static void Wed(CCharacter& wife, CCharacter& husband)
    {
        wife.AddSpouse(husband);
        husband.AddSpouse(wife);
    }
    // Gives the ruler a court of its own.
    static void HoldCourt(CCharacter& ruler) { ruler.EnsureRulerData().m_Flags1 |= RULER1_ACTIVE_RULER; }
    static bool Logged(const CLogCapture& log, const std::string& text)
    {
        return std::any_of(log.Lines().begin(), log.Lines().end(), [&text](const auto& line) {
            return line.channel == LOG_ERROR && line.text.find(text) != std::string::npos;
        });
    }

    // Cultures and faiths outlive the characters, which are gone by the end of the tear-down.
    CCultureGroup m_Northern{"northern", 1};
    CCulture m_Norse{"norse", &m_Northern};
    CCulture m_Dane{"dane", &m_Northern};
    CReligionGroup m_Pagan{"pagan", 1};
    CReligion m_Old{m_Pagan, "old_way"};
    CReligion m_Other{m_Pagan, "other_way"};
    std::unique_ptr<CTestRealm> m_Realm;
    CGovernment m_Feudal{"feudal_government"};
    CDate m_Today;
};

TEST_F(CharacterSetUpTest, AWidowKeepsHerLivingHusbandLastAndOnlyASecondLivingHusbandIsDivorced)
{
    CCharacter& lord = m_Realm->m_King;
    CCharacter& widow = Person("Maud", true, &lord);
    CCharacter& first = Person("Odo", false, &lord);
    CCharacter& living = Person("Hugh", false, &lord);
    CCharacter& second = Person("Ralf", false, &lord);
    Kill(first);
    Kill(second);
    for (CCharacter* husband : {&first, &living, &second})
        Wed(widow, *husband);
    CLogCapture log;
    widow.ValidateSpouses();
    EXPECT_EQ(widow.GetSpouses(), std::vector<CCharacter*>{&living});
    const std::vector<CCharacter*>& former = widow.GetFormerSpouses();
    EXPECT_NE(std::find(former.begin(), former.end(), &first), former.end());
    EXPECT_NE(std::find(former.begin(), former.end(), &second), former.end());
    EXPECT_FALSE(Logged(log, "Polyandry"));

    CCharacter& bride = Person("Edith", true, &lord);
    CCharacter& elder = Person("Alan", false, &lord);
    CCharacter& later = Person("Baldwin", false, &lord);
    Wed(bride, elder);
    Wed(bride, later);
    bride.ValidateSpouses();
    const std::string expected = "Polyandry not allowed. Female ID:" + std::to_string(bride.GetId()) +
                                 " is married to more than one living male; ID " + std::to_string(elder.GetId()) +
                                 " and ID " + std::to_string(later.GetId());
    EXPECT_TRUE(Logged(log, expected));
    EXPECT_EQ(bride.GetSpouses(), std::vector<CCharacter*>{&elder});
    EXPECT_FALSE(later.IsSpouse(bride));
}

TEST_F(CharacterSetUpTest, ALivingSpouseFoundBeforeTheLastIsMovedToTheEnd)
{
    // A spouse alive by today's date but already marked to die stays in the list, but is not the latest.
    CCharacter& lord = m_Realm->m_King;
    CCharacter& man = Person("Walter", false, &lord);
    CCharacter& wife = Person("Ada", true, &lord);
    CCharacter& dying = Person("Bertha", true, &lord);
    man.AddSpouse(wife);
    man.AddSpouse(dying);
    dying.SetDying(true);
    man.ValidateSpouses();
    EXPECT_EQ(&man.GetLatestSpouse(false), &wife);
}

TEST_F(CharacterSetUpTest, ARulerWithATitleButNoBaronyIsLogged)
{
    CCharacter& duke = m_Realm->m_Duke;
    CLogCapture log;
    duke.ValidateCourt(false);
    EXPECT_TRUE(
        Logged(log, "Character ID:" + std::to_string(duke.GetId()) + " holds title 'd_ford', but no baronies!"));

    // A count with a holding is a ruler in good standing: nothing is logged and he keeps his court.
    CCharacter& count = m_Realm->m_Count;
    m_Realm->m_CountBarony.SetHolding(m_Realm->MakeHolding(HOLDING_CASTLE));
    CLogCapture quiet;
    count.ValidateCourt(false);
    EXPECT_FALSE(Logged(quiet, "Character ID:"));
    EXPECT_EQ(&count.GetEmployer(), &count);
}

TEST_F(CharacterSetUpTest, ACourtierWithoutACourtGoesToTheCourtThatBestSuitsHisFather)
{
    CCulture& norse = m_Norse;
    CCulture& dane = m_Dane;
    CReligion& old = m_Old;
    CReligion& other = m_Other;
    CDynasty& house = CDynastyDatabase::Instance().CreateDynasty(norse, "Hrafning", old);
    const auto setUp = [](CCharacter& character, const CCulture& culture, const CReligion& religion,
                          CDynasty& dynasty) {
        character.SetCulture(culture);
        character.SetReligion(religion);
        if (dynasty.IsValid())
            character.SetDynasty(dynasty);
    };
    CCharacter& deadLord = Person("Gorm", false);
    Kill(deadLord);
    CCharacter& father = Person("Ulf", false);
    setUp(father, norse, old, house);
    CCharacter& son = Person("Knut", false, &deadLord);
    son.SetFather(father);
    father.AddChild(son);
    // Courts: a stranger of the same culture and religion; a kinsman of another culture and faith of the
    // same groups; the kinsman of the same culture and faith.
    CCharacter& stranger = Person("Leif", false);
    setUp(stranger, norse, old, GetNullDynasty());
    CCharacter& cousin = Person("Sven", false);
    setUp(cousin, dane, other, house);
    CCharacter& kinsman = Person("Harald", false);
    setUp(kinsman, norse, old, house);
    for (CCharacter* ruler : {&stranger, &cousin, &kinsman})
        HoldCourt(*ruler);
    // A dead ruler of the same house holds no court any more.
    CCharacter& ghost = Person("Eirik", false);
    setUp(ghost, norse, old, house);
    HoldCourt(ghost);
    Kill(ghost);

    son.ValidateCourt(false);
    EXPECT_EQ(&son.GetEmployer(), &kinsman);
    EXPECT_EQ(&son.GetHost(), &kinsman);

    // A brother with a court of his own comes before any score.
    CCharacter& other1 = Person("Bjorn", false);
    HoldCourt(other1);
    other1.SetFather(father);
    father.AddChild(other1);
    CCharacter& nephew = Person("Toki", false, &deadLord);
    nephew.SetFather(father);
    father.AddChild(nephew);
    nephew.ValidateCourt(false);
    EXPECT_EQ(&nephew.GetEmployer(), &other1);
}

TEST_F(CharacterSetUpTest, TheTwoBestRatedCandidatesAreAppointedCommanders)
{
    CCharacter& king = m_Realm->m_King;
    const int32_t saved = NDefines::NMilitary::MAX_COMMANDERS_KING;
    NDefines::NMilitary::MAX_COMMANDERS_KING = 2;
    ASSERT_EQ(king.GetMaxCommanders(), 2);
    // Ratings 5, 9, 9 and 7: the full martial skill, and a bonus of 5 for a leadership trait.
    struct SCandidate
    {
        const char* name;
        int32_t martial;
        bool leader;
    };
    std::vector<CCharacter*> candidates;
    for (const SCandidate& entry : {SCandidate{"Arn", 5, false}, SCandidate{"Bera", 4, true},
                                    SCandidate{"Cole", 4, true}, SCandidate{"Dag", 7, false}}) {
        CCharacter& candidate = Person(entry.name, false, &king);
        candidate.AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, entry.martial);
        candidate.GetRulerData()->m_Leadership = entry.leader ? 1 : 0;
        candidates.push_back(&candidate);
    }
    ASSERT_EQ(candidates[1]->GetCommanderRating(3), 9u);
    ASSERT_EQ(candidates[3]->GetCommanderRating(3), 7u);
    king.AppointCommanders();
    NDefines::NMilitary::MAX_COMMANDERS_KING = saved;
    const CMinorTitle& commander = CTitleDatabase::Instance().GetSpecialMinorTitle(MINOR_ROLE_COMMANDER);
    std::vector<bool> appointed;
    for (const CCharacter* candidate : candidates)
        appointed.push_back(candidate->HoldsMinorTitle(commander));
    EXPECT_EQ(appointed, (std::vector<bool>{false, true, true, false}));
    EXPECT_FALSE(m_Realm->m_Duke.HoldsMinorTitle(commander)) << "the vassal is rated lower";
}

TEST_F(CharacterSetUpTest, AFamilyMadeUpForAFortyYearOldHasAFatherDeadTenYears)
{
    CCharacter& ruler = m_Realm->m_Count;
    const CDate birth = CDate::FromHours(m_Today.GetHours() - 40 * HoursPerYear);
    ruler.SetBirthDate(birth);
    ruler.UpdateAge(m_Today);
    ASSERT_EQ(ruler.GetAge(), 40);
    ruler.GenerateFamily();
    const CCharacter& father = ruler.GetFather();
    ASSERT_TRUE(father.IsValid());
    EXPECT_EQ(father.GetBirthDate().GetHours(), birth.GetHours() - 20 * HoursPerYear);
    EXPECT_EQ(father.GetDeathDate().GetHours(), m_Today.GetHours() - 10 * HoursPerYear);
    EXPECT_FALSE(father.IsAliveNow());
    EXPECT_EQ(&father.GetDynasty(), &ruler.GetDynasty());
    EXPECT_TRUE(ruler.GetLatestSpouse(false).IsValid()) << "a man of forty is old enough to marry";
}

TEST_F(CharacterSetUpTest, ANewCampaignFoundsAHouseForALandedCharacterWithoutOne)
{
    CCharacter& count = m_Realm->m_Count;
    m_Realm->m_CountBarony.SetHolding(m_Realm->MakeHolding(HOLDING_CASTLE));
    ASSERT_FALSE(State().IsCampaignStarted());
    ASSERT_TRUE(count.NeedsDynasty());
    count.EnsureDynasty();
    EXPECT_FALSE(count.GetDynasty().IsValid()) << "outside the set-up a house waits for the campaign";

    // A loaded campaign only registers every character with its court again.
    CCharacter& courtier = Person("Ivo", false, &count);
    CCharacter& deadLord = Person("Gorm", false);
    Kill(deadLord);
    courtier.SetEmployer(deadLord);
    courtier.SetHost(deadLord);
    CCharacter::RunCampaignSetUp(true);
    EXPECT_FALSE(count.GetDynasty().IsValid());
    EXPECT_EQ(&courtier.GetEmployer(), &deadLord);

    CCharacter::RunCampaignSetUp(false);
    EXPECT_TRUE(count.GetDynasty().IsValid());
    EXPECT_FALSE(CCharacter::IsCampaignSetUpRunning());
    EXPECT_EQ(count.GetPrestige(), CFixedPoint::FromRaw(2 * 10 * CFixedPoint::Scale)) << "a count starts with 20";
    EXPECT_NE(&courtier.GetEmployer(), &deadLord) << "nobody serves a dead lord";
}

}  // namespace
