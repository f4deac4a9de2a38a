// Tests of the monthly pass's steps for ambitions, plots, focus, diseases, a child's education focus and
// societies: what the AI chose is taken up, a focus no longer wanted is given up, a plot loses its dead
// backers and ends with its target, a disease is caught by its own chance or the court's crowding, the
// education rule of a player's court, and a member its society no longer admits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/random.h"
#include "source/ambition/ambition.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/disease/disease.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/focus/focustype.h"
#include "source/focus/focustypedatabase.h"
#include "source/gamerules.h"
#include "source/gamestate/recordpools.h"
#include "source/map/map.h"
#include "source/plot/plot.h"
#include "source/plot/plottype.h"
#include "source/province/province.h"
#include "source/settlement/settlementtable.h"
#include "source/society_object/society.h"
#include "source/society_object/societytype.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/dates.h"
#include "tests/support/faketriggers.h"
#include "tests/support/testmap.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"
#include "tests/support/titlefiles.h"

namespace {

// A disease with a chance of its own for every character (negative: none) and a contagiousness.
class CMonthTestDisease : public CDisease
{
public:
    CMonthTestDisease(int32_t ownChance, int32_t contagiousness)
        : CDisease(0, "month_plague"), m_Own(ownChance), m_Contagiousness(contagiousness)
    {
    }
    int32_t GetCharacterChance(const CCharacter&) const override { return m_Own; }
    void GetContagiousness(CFixedPoint& value) const override { value = CFixedPoint::FromRaw(m_Contagiousness); }

private:
    int32_t m_Own;
    int32_t m_Contagiousness;
};

class CharacterMonthStepsTest : public CTitleFilesTest
{
protected:
    void SetUp() override
    {
        CTitleFilesTest::SetUp();
        testmap::WriteTestMap(m_Content);
        m_Content.WriteFile("common/game_rules/a.txt",
                            "sarquel_education_focuses = { option = { name = all_children } "
                            "option = { name = close_relatives } option = { name = minimal } }\n");
        Mount();
        ResetSettlementTable();
        CMap::Instance().Load(nullptr);
        CGameRuleDatabase::Instance().Load();
        m_Realm = std::make_unique<CTestRealm>();
        m_Realm->m_World.State().SetDate(DateOf("1000.3.1"));
        m_Realm->m_King.EnsureRealmBlock().m_Capital = 1;
        CTraitDatabase::Instance().ReadFile(*TextParser("month_plague = { }\n"));
        CTraitDatabase::Instance().ResolveAll();
        m_SavedThreshold = NDefines::NDisease::CROWDED_THRESHOLD_MODIFIER;
        m_SavedEducationAge = NDefines::NCharacter::CHILDHOOD_AUTO_EDUCATION_FOCUS_AGE;
        CFocusTypeDatabase::Instance().Clear();
    }
    void TearDown() override
    {
        CFocusTypeDatabase::Instance().Clear();
        NDefines::NDisease::CROWDED_THRESHOLD_MODIFIER = m_SavedThreshold;
        NDefines::NCharacter::CHILDHOOD_AUTO_EDUCATION_FOCUS_AGE = m_SavedEducationAge;
        m_Realm.reset();
        CTraitDatabase::Destroy();
        CMap::Destroy();
        ResetSettlementTable();
        CTitleFilesTest::TearDown();
    }

    // A courtier of the king, living at his court.
    CCharacter& Courtier(const char* name, int32_t age = 30)
    {
        CCharacter& courtier = m_Realm->MakeCharacter(name);
        courtier.SetAge(age);
        courtier.SetBirthDate(DateOf((std::to_string(1000 - age) + ".1.1").c_str()));
        courtier.SetLiege(m_Realm->m_King);
        courtier.SetEmployer(m_Realm->m_King);
        courtier.SetHost(m_Realm->m_King);
        CCharacter::AddToCourt(courtier, m_Realm->m_King);
        return courtier;
    }
    // A focus of positive weight, or of none when its condition fails.
    static CFocusType& Focus(const char* key, bool education, bool holds)
    {
        CFocusType& focus = CFocusTypeDatabase::Instance().Add(key);
        focus.SetEducation(education);
        focus.AccessPotential().Read(*TextParser(holds ? "holds = yes" : "holds = no"));
        return focus;
    }
    static bool HasPlague(const CCharacter& character)
    {
        return character.HasTrait(CTraitDatabase::Instance().FindByKey("month_plague").GetIndex());
    }

    std::unique_ptr<CTestRealm> m_Realm;
    CFakeTriggers m_Triggers;
    CFixedPoint m_SavedThreshold;
    int32_t m_SavedEducationAge = 0;
};

TEST_F(CharacterMonthStepsTest, ADiseaseIsCaughtByItsOwnChanceOrByTheCrowdingOfTheCourt)
{
    // Contagiousness 2 gives a base of 100 in 1000 (a draw of 0 to 100 catches it).
    const struct
    {
        const char* name;
        int32_t own;
        int32_t threshold;
        bool rulersChild;
        bool prisoner;
        // Out of 1,000,000 for the disease's own chance, else out of 1000.
        int64_t chance;
    } cases[] = {
        {"its own chance, always", 1000000, 1000, false, false, 1000000},
        {"its own chance, never", 0, 1000, false, false, 0},
        {"a crowded court: three times the base", -1, 1000, false, false, 300},
        {"no threshold: the base", -1, 0, false, false, 100},
        {"a ruler's child at a crowded court: the base", -1, 1000, true, false, 100},
        {"a prisoner at a crowded court: a fifth", -1, 1000, false, true, 60},
    };
    CSyncRandomLock unlocked(false);
    CCharacter& subject = Courtier("Subject");
    for (const char* name : {"Ana", "Bo", "Cai", "Dell", "Eno"})
        Courtier(name);
    ASSERT_GE(m_Realm->m_King.GetDemesne().GetCourt().size(), 3u);
    // The court sits in province 1, and the subject is brought up by no one elsewhere.
    m_Realm->m_King.EnsureRealmBlock().m_Capital = 1;
    subject.GetRulerData()->m_Guardian = &m_Realm->m_King;
    ASSERT_EQ(subject.GetActionLocationDesc(nullptr), 1);
    for (const auto& test : cases) {
        CMonthTestDisease disease(test.own, 2000);
        CMap::Instance().GetProvince(1).SetDiseaseCount(disease, 1);
        NDefines::NDisease::CROWDED_THRESHOLD_MODIFIER = CFixedPoint::FromRaw(test.threshold);
        subject.SetFather(test.rulersChild ? m_Realm->m_Count : GetNullCharacter());
        CCharRulerData& ruler = *subject.GetRulerData();
        ruler.m_Flags1 =
            test.prisoner ? uint8_t(ruler.m_Flags1 | RULER1_PRISONER) : uint8_t(ruler.m_Flags1 & ~RULER1_PRISONER);
        int32_t caught = 0;
        for (int32_t seed = 1; seed <= 400; ++seed) {
            SetSyncRandomSeed(seed);
            const int32_t draw = GetSyncRandom();
            const bool expected = test.own >= 0 ? draw % 1000000 < test.chance : draw % 1000 <= test.chance;
            SetSyncRandomSeed(seed);
            subject.MonthlyUpdate();
            ASSERT_EQ(HasPlague(subject), expected) << test.name << " seed " << seed;
            caught += HasPlague(subject) ? 1 : 0;
            if (HasPlague(subject))
                subject.RemoveTrait(CTraitDatabase::Instance().FindByKey("month_plague").GetIndex());
        }
        if (test.chance > 0 && test.chance < 1000000)
            EXPECT_GT(caught, 0) << test.name;
        CMap::Instance().GetProvince(1).SetDiseaseCount(disease, 0);
    }
    // A disease counted out of the province is caught by nobody.
    SetSyncRandomSeed(3);
    subject.MonthlyUpdate();
    EXPECT_FALSE(HasPlague(subject));
}

TEST_F(CharacterMonthStepsTest, TheAITakesUpItsChoicesAndKeepsOnlyAFocusItStillWants)
{
    CCharacter& lord = Courtier("Lord");
    CCharacter& rival = Courtier("Rival");
    CCharRulerData& ruler = *lord.GetRulerData();
    const CAmbition ambition("ambition_wealth");
    const CPlotType plotType("plot_claim");
    ruler.m_PendingAmbition = &ambition;
    ruler.m_PendingPlot = &plotType;
    ruler.m_PendingPlotTarget = &rival;
    ruler.m_Flags1 |= RULER1_ACTIVE_RULER;
    const CFocusType& wanted = Focus("focus_hunt", false, true);
    lord.MonthlyUpdate();
    EXPECT_EQ(ruler.m_Ambition, &ambition);
    EXPECT_EQ(ruler.m_PendingAmbition, nullptr);
    ASSERT_NE(lord.GetPlot(), nullptr);
    EXPECT_EQ(&lord.GetPlot()->GetTarget(), &rival);
    EXPECT_EQ(&lord.GetPlot()->GetType(), &plotType);
    EXPECT_EQ(ruler.m_PendingPlot, nullptr);
    EXPECT_EQ(lord.GetFocus(), &wanted);

    // A focus whose conditions fail is given up once it may be changed, and not before.
    const CFocusType& unwanted = Focus("focus_war", false, false);
    ruler.m_Focus = &unwanted;
    ruler.m_FocusDate = DateOf("999.6.1");
    lord.MonthlyUpdate();
    EXPECT_EQ(lord.GetFocus(), &unwanted);
    ruler.m_FocusDate = DateOf("990.1.1");
    lord.MonthlyUpdate();
    EXPECT_EQ(lord.GetFocus(), nullptr);

    // A player's choices wait for the player.
    CCharacter& player = Courtier("Player");
    CCharRulerData& human = *player.GetRulerData();
    human.m_Flags2 |= RULER2_HUMAN;
    human.m_Flags1 |= RULER1_ACTIVE_RULER;
    human.m_PendingAmbition = &ambition;
    player.MonthlyUpdate();
    EXPECT_EQ(human.m_Ambition, nullptr);
    EXPECT_EQ(player.GetFocus(), nullptr);
}

TEST_F(CharacterMonthStepsTest, APlotLosesItsDeadBackersAndEndsWithItsTarget)
{
    CCharacter& leader = Courtier("Leader");
    CCharacter& target = Courtier("Target");
    CCharacter& backer = Courtier("Backer");
    CCharacter& fallen = Courtier("Fallen");
    const CPlotType type("plot_kill");
    leader.StartChosenPlot(0, type, target);
    CPlot& plot = *leader.GetPlot();
    plot.AddBacker(backer);
    plot.AddBacker(fallen);
    plot.AddBacker(backer);
    plot.AddBacker(leader);
    ASSERT_EQ(plot.GetBackers().size(), 2u);
    fallen.GetRulerData()->m_Flags1 |= RULER1_DEAD;
    leader.MonthlyUpdate();
    ASSERT_EQ(plot.GetBackers().size(), 1u);
    EXPECT_EQ(plot.GetBackers()[0], &backer);
    EXPECT_EQ(leader.GetRulerData()->m_Flags3 & PENDING_PLOT_ABORTED, 0);

    target.SetDeathDate(DateOf("1000.2.1"));
    leader.MonthlyUpdate();
    EXPECT_NE(leader.GetRulerData()->m_Flags3 & PENDING_PLOT_ABORTED, 0);
    EXPECT_FALSE(plot.GetTarget().IsValid());
}

TEST_F(CharacterMonthStepsTest, AChildGetsAnEducationFocusAsItsCourtsRuleSays)
{
    NDefines::NCharacter::CHILDHOOD_AUTO_EDUCATION_FOCUS_AGE = 6;
    Focus("focus_hobby", false, true);
    const CFocusType& schooling = Focus("education_letters", true, true);
    CCharacter& king = m_Realm->m_King;
    CDynasty& royal = CDynastyDatabase::Instance().CreateDynasty(GetNullCulture(), "Royal", GetNullReligion());
    CDynasty& other = CDynastyDatabase::Instance().CreateDynasty(GetNullCulture(), "Other", GetNullReligion());
    king.SetDynasty(royal);
    const int32_t rule = FindTokenId("sarquel_education_focuses");
    ASSERT_GE(rule, 0);
    const struct
    {
        const char* name;
        int32_t age;
        bool player;
        const char* option;
        bool son;
        bool focused;
    } cases[] = {
        {"an AI court's child", 8, false, nullptr, false, true},
        {"too young", 5, false, nullptr, false, false},
        {"an adult", 20, false, nullptr, false, false},
        {"a player's court, the first option", 8, true, "all_children", false, false},
        {"a player's court, minimal", 8, true, "minimal", false, true},
        {"a player's court, close relatives: a stranger's child", 8, true, "close_relatives", false, true},
        {"a player's court, close relatives: the player's son", 8, true, "close_relatives", true, false},
    };
    for (const auto& test : cases) {
        CCharRulerData& kingData = *king.GetRulerData();
        kingData.m_Flags2 =
            test.player ? uint8_t(kingData.m_Flags2 | RULER2_HUMAN) : uint8_t(kingData.m_Flags2 & ~RULER2_HUMAN);
        CGameRules& rules = m_Realm->m_World.State().GetGameRules();
        rules.Reset();
        if (test.option != nullptr)
            rules.SetOption(rule, FindTokenId(test.option));
        CCharacter& child = Courtier(test.name, test.age);
        child.SetDynasty(test.son ? royal : other);
        if (test.son) {
            child.SetFather(king);
            king.AddChild(child);
        }
        SetSyncRandomSeed(5);
        child.MonthlyUpdate();
        EXPECT_EQ(child.GetFocus(), test.focused ? &schooling : nullptr) << test.name;
    }
    // An education focus already taken is kept.
    CCharacter& pupil = Courtier("Pupil", 8);
    Focus("education_arms", true, true);
    pupil.GetRulerData()->m_Focus = &schooling;
    king.GetRulerData()->m_Flags2 &= uint8_t(~RULER2_HUMAN);
    for (int32_t seed = 1; seed < 20; ++seed) {
        SetSyncRandomSeed(seed);
        pupil.MonthlyUpdate();
        EXPECT_EQ(pupil.GetFocus(), &schooling);
    }
}

TEST_F(CharacterMonthStepsTest, AMemberItsSocietyNoLongerAdmitsIsLetGo)
{
    CRecordPool<CSociety>& societies = m_Realm->m_World.State().GetRecordPools().GetSocieties();
    CSocietyType open("society_open");
    CSocietyType closed("society_closed");
    closed.AccessPotential().Read(*TextParser("holds = no"));
    const uint32_t openHandle = societies.Alloc();
    societies.Resolve(openHandle).SetType(open);
    const uint32_t closedHandle = societies.Alloc();
    societies.Resolve(closedHandle).SetType(closed);

    CCharacter& stays = Courtier("Stays");
    CCharacter& leaves = Courtier("Leaves");
    CCharacter& orphaned = Courtier("Orphaned");
    stays.GetRulerData()->m_Society = int32_t(openHandle);
    leaves.GetRulerData()->m_Society = int32_t(closedHandle);
    const uint32_t goneHandle = societies.Alloc();
    orphaned.GetRulerData()->m_Society = int32_t(goneHandle);
    societies.Remove(goneHandle);
    for (CCharacter* member : {&stays, &leaves, &orphaned})
        member->MonthlyUpdate();
    EXPECT_EQ(stays.GetRulerData()->m_Society, int32_t(openHandle));
    EXPECT_EQ(leaves.GetRulerData()->m_Society, -1);
    EXPECT_EQ(orphaned.GetRulerData()->m_Society, -1);
    societies.RemoveAll();
}

}  // namespace
