// Tests of wealth and the money bookkeeping by kind, of the demesne's income with its size penalty, of the
// court an exile chooses, and of the twin chance and recent top titles.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "source/character/charrealmblock.h"
#include "source/character_manager/charactermanager.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/script/scriptedtriggerdatabase.h"
#include "source/settlement/settlement.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/dates.h"
#include "tests/support/faketriggers.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

CFixedPoint64 Gold(int64_t gold)
{
    return CFixedPoint64::FromRaw(gold * CFixedPoint64::Scale);
}

class CharacterWealthTest : public testing::Test
{
protected:
    CTestWorldCharacters m_World;
    CCharacter& m_Ruler = m_World.MakeCharacter("Aldric");
};

TEST_F(CharacterWealthTest, IncomeAndExpenseKindsReachTheLedgerAndTheRightTotals)
{
    CCharRulerData& ruler = *m_Ruler.GetRulerData();
    const struct
    {
        bool earn;
        int32_t kind;
        bool counted;
    } cases[] = {{true, 5, false},  {true, 6, false}, {true, 1, true},  {true, 12, true},
                 {false, 7, false}, {false, 0, true}, {false, 16, true}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << (expected.earn ? "earn " : "spend ") << expected.kind);
        const CFixedPoint64 wealth = m_Ruler.GetWealth();
        const CFixedPoint64 income = ruler.m_Money[MONEY_INCOME];
        const CFixedPoint64 expense = ruler.m_Money[MONEY_EXPENSE];
        if (expected.earn) {
            const CFixedPoint64 ledger = ruler.m_MonthIncome[expected.kind];
            m_Ruler.EarnMoney(expected.kind, Gold(10), false);
            EXPECT_EQ(m_Ruler.GetWealth(), wealth + Gold(10));
            EXPECT_EQ(ruler.m_MonthIncome[expected.kind], ledger + Gold(10));
            EXPECT_EQ(ruler.m_Money[MONEY_INCOME], expected.counted ? income + Gold(10) : income);
        } else {
            const CFixedPoint64 ledger = ruler.m_MonthExpense[expected.kind];
            m_Ruler.SpendMoney(expected.kind, Gold(4), false);
            EXPECT_EQ(m_Ruler.GetWealth(), wealth - Gold(4));
            EXPECT_EQ(ruler.m_MonthExpense[expected.kind], ledger + Gold(4));
            EXPECT_EQ(ruler.m_Money[MONEY_EXPENSE], expected.counted ? expense + Gold(4) : expense);
        }
    }
    // Amounts of the wrong sign and kinds outside the ledger are ignored.
    const CFixedPoint64 wealth = m_Ruler.GetWealth();
    m_Ruler.EarnMoney(1, Gold(-3), false);
    m_Ruler.SpendMoney(1, Gold(-3), false);
    m_Ruler.EarnMoney(14, Gold(3), false);
    m_Ruler.SpendMoney(-1, Gold(3), false);
    EXPECT_EQ(m_Ruler.GetWealth(), wealth);
}

TEST_F(CharacterWealthTest, AnActiveRulerWithoutLandCannotBeInDebt)
{
    m_Ruler.GetRulerData()->m_Flags1 |= RULER1_ACTIVE_RULER;
    m_Ruler.SpendMoney(7, Gold(5), false);
    EXPECT_EQ(m_Ruler.GetWealth(), CFixedPoint64());
    CCharacter bare(false, false);
    bare.SetWealth(Gold(5));
    EXPECT_EQ(bare.GetRulerData(), nullptr) << "no ruler data is made for wealth";
}

TEST_F(CharacterWealthTest, OneBaronyOverTheLimitCostsTheDefinedShare)
{
    const struct
    {
        int32_t penalty;
        int32_t baronies;
        int32_t limit;
        int64_t percent;
    } cases[] = {{100, 3, 2, 90}, {500, 6, 2, 10}, {100, 2, 2, 100}};
    const int32_t saved = NDefines::NEconomy::OVER_MAX_DEMESNE_TAX_PENALTY.GetRaw();
    m_World.m_World.State().SetDate(DateOf("1066.9.15"));
    int32_t made = 0;
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.baronies << " baronies");
        NDefines::NEconomy::OVER_MAX_DEMESNE_TAX_PENALTY = CFixedPoint::FromRaw(expected.penalty);
        CCharacter& ruler = m_World.MakeCharacter("Benedan");
        ruler.EnsureDemesne().SetDemesneLimit(expected.limit);
        const CDate gained = DateOf("1066.9.15");
        for (int32_t index = 0; index < expected.baronies; ++index) {
            const std::string key = "b_test" + std::to_string(made++);
            CLandedTitle& barony =
                CTitleDatabase::Instance().CreateLandedTitle(key.c_str(), TITLE_TIER_BARONY, false, nullptr);
            barony.SetHolding(m_World.MakeHolding(0));
            CHolderChange change;
            change.date = &gained;
            barony.ChangeHolder(ruler, change);
            barony.SetMonthlyIncome(10);
        }
        m_World.m_World.State().SetDate(DateOf("1067.1.1"));
        CFixedPoint64 own;
        CFixedPoint64 total;
        ruler.EnsureDemesne().SetDemesneLimit(1000);
        ruler.CalcDemesneIncome(own, total);
        const double full = double(total.GetRaw());
        ASSERT_GT(full, 0.0);
        ruler.EnsureDemesne().SetDemesneLimit(expected.limit);
        total = CFixedPoint64();
        ruler.CalcDemesneIncome(own, total);
        EXPECT_NEAR(double(total.GetRaw()), full * double(expected.percent) / 100.0, full / 500.0);
        EXPECT_EQ(own, total) << "every holding is the ruler's own";
        m_World.m_World.State().SetDate(DateOf("1066.9.15"));
    }
    NDefines::NEconomy::OVER_MAX_DEMESNE_TAX_PENALTY = CFixedPoint::FromRaw(saved);
}

TEST_F(CharacterWealthTest, AnExileFindsNoCourtInsideItsOwnRealmAndTheEarlierOfEqualRulers)
{
    CCharacterManager& manager = m_World.m_World.State().GetCharacterManager();
    CCharacter& king = m_World.MakeCharacter("Corvin");
    CCharacter& count = m_World.MakeCharacter("Darian");
    CCharacter& exile = m_World.MakeCharacter("Elsabet");
    m_World.MakeTitle("k_north", king);
    CLandedTitle& county = m_World.MakeTitle("c_ash", count);
    m_World.MakeTitle("b_ash", count, county).SetHolding(m_World.MakeHolding(0));
    CTestWorldCharacters::MakeVassal(count, king);
    exile.SetLiege(king);
    for (CCharacter* ruler : {&king, &count}) {
        ruler->GetRulerData()->m_Flags1 |= RULER1_ACTIVE_RULER;
        ruler->GetRulerData()->m_Flags1 |= RULER1_ACTIVE_RULER;
        manager.AddLivingCharacter(*ruler);
    }
    manager.RebuildRulerList();
    EXPECT_FALSE(exile.FindExileCourt(GetNullCharacter(), 0, false).IsValid());

    // Two foreign rulers with the same score (their ids 100 apart): the earlier in the list.
    CCharacter& first = m_World.MakeCharacter("Feron");
    for (int32_t filler = 0; filler < 99; ++filler)
        m_World.MakeCharacter("Filler");
    CCharacter& second = m_World.MakeCharacter("Galant");
    ASSERT_EQ(second.GetId(), first.GetId() + 100);
    for (CCharacter* ruler : {&second, &first}) {
        const std::string key = std::string("b_") + ruler->GetBirthName().c_str();
        m_World.MakeTitle(key.c_str(), *ruler).SetHolding(m_World.MakeHolding(0));
        ruler->GetRulerData()->m_Flags1 |= RULER1_ACTIVE_RULER;
        ruler->GetRulerData()->m_Flags1 |= RULER1_ACTIVE_RULER;
        manager.AddLivingCharacter(*ruler);
    }
    manager.RebuildRulerList();
    const std::vector<CCharacter*>& rulers = manager.GetRulers();
    const auto firstAt = std::find(rulers.begin(), rulers.end(), &first);
    const auto secondAt = std::find(rulers.begin(), rulers.end(), &second);
    ASSERT_TRUE(firstAt != rulers.end() && secondAt != rulers.end());
    CCharacter* earlier = firstAt < secondAt ? &first : &second;
    EXPECT_EQ(&exile.FindExileCourt(GetNullCharacter(), 0, false), earlier);
    EXPECT_EQ(&exile.FindExileCourt(GetNullCharacter(), 0, false), earlier) << "the same on every call";
}

TEST_F(CharacterWealthTest, AnExileShunsTemporaryTitlesExpellingCourtsAndHolyOrdersWhenMarriedOrLukewarm)
{
    CReligion faith(GetNullReligionGroup(), "old_way");
    const CKeyedModifier& shunned =
        CStaticModifierDatabase::Instance().Add(std::make_unique<CKeyedModifier>("exiles_shunned"));
    CCharacterManager& manager = m_World.m_World.State().GetCharacterManager();
    CCharacter& exile = m_World.MakeCharacter("Elsabet");
    exile.SetReligion(faith);
    CCharacter& haven = m_World.MakeCharacter("Haven");
    CCharacter& other = m_World.MakeCharacter("Other");
    CCharacter& overlord = m_World.MakeCharacter("Overlord");
    haven.SetReligion(faith);
    CLandedTitle& order = m_World.MakeTitle("d_order", haven);
    CLandedTitle& keep = m_World.MakeTitle("b_haven", haven, order);
    keep.SetHolding(m_World.MakeHolding(0));
    m_World.MakeTitle("b_other", other).SetHolding(m_World.MakeHolding(0));
    m_World.MakeTitle("k_over", overlord);
    CTestWorldCharacters::MakeVassal(haven, overlord);
    for (CCharacter* ruler : {&haven, &other}) {
        ruler->GetRulerData()->m_Flags1 |= RULER1_ACTIVE_RULER;
        manager.AddLivingCharacter(*ruler);
    }
    manager.RebuildRulerList();
    exile.GetRulerData()->m_AIPersonality[AI_ZEAL] = 50;
    ASSERT_EQ(&exile.FindExileCourt(GetNullCharacter(), 0, false), &haven) << "the same religion counts";

    keep.SetFlag(TITLE_FLAG_TEMPORARY, true);
    EXPECT_EQ(&exile.FindExileCourt(GetNullCharacter(), 0, false), &other);
    keep.SetFlag(TITLE_FLAG_TEMPORARY, false);

    // The faith's expel modifier on the candidate or a liege above it.
    faith.SetExpelModifier(&shunned);
    for (CCharacter* carrier : {&haven, &overlord}) {
        carrier->AddCharacterModifier("exiles_shunned", -1, false, false, false);
        EXPECT_EQ(&exile.FindExileCourt(GetNullCharacter(), 0, false), &other) << carrier->GetBirthName();
        carrier->RemoveCharacterModifier(shunned);
    }
    EXPECT_EQ(&exile.FindExileCourt(GetNullCharacter(), 0, false), &haven);

    // The scripted condition on the exile and the court, when defined.
    {
        CFakeTriggers triggers;
        CScriptedTriggerDatabase::Instance().ReadEntries(*TextParser("valid_exile_court_trigger = { holds = no }\n"));
        EXPECT_FALSE(exile.FindExileCourt(GetNullCharacter(), 0, false).IsValid());
        CScriptedTriggerDatabase::Instance().Clear();
    }

    // A holy order's court costs 1100 for an exile who is married or of little zeal.
    order.SetFlag(TITLE_FLAG_HOLY_ORDER, true);
    const struct
    {
        int32_t zeal;
        bool married;
        CCharacter* expected;
    } cases[] = {{50, false, &haven}, {39, false, &other}, {50, true, &other}};
    CCharacter& spouse = m_World.MakeCharacter("Spouse");
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "zeal " << row.zeal << " married " << row.married);
        exile.GetRulerData()->m_AIPersonality[AI_ZEAL] = int8_t(row.zeal);
        if (row.married)
            exile.AddSpouse(spouse);
        EXPECT_EQ(&exile.FindExileCourt(GetNullCharacter(), 0, false), row.expected);
    }
}

TEST_F(CharacterWealthTest, TheTwinChanceFollowsTheAgeAndTheTwinsOfMothersAndGrandmothers)
{
    if (!CTraitDatabase::Instance().FindByKey("twin").IsValid())
        CTraitDatabase::Instance().Add(std::make_unique<CTrait>("twin"));
    const uint16_t twin = uint16_t(CTraitDatabase::Instance().FindByKey("twin").GetIndex());
    const auto person = [this](const char* name, CCharacter* father, CCharacter* mother) -> CCharacter& {
        CCharacter& made = m_World.MakeCharacter(name);
        made.SetFemale(father == nullptr && mother == nullptr);
        if (father != nullptr) {
            made.SetFather(*father);
            father->AddChild(made);
        }
        if (mother != nullptr) {
            made.SetMother(*mother);
            mother->AddChild(made);
        }
        return made;
    };
    const auto hadTwins = [&](CCharacter& mother) {
        for (int32_t born = 0; born < 2; ++born) {
            CCharacter& child = m_World.MakeCharacter("Twin");
            child.SetMother(mother);
            child.SetBirthDate(DateOf("990.4.4"));
            mother.AddChild(child);
            child.AddTrait(twin);
        }
    };
    CCharacter& maternalGrandmother = person("Hilde", nullptr, nullptr);
    CCharacter& paternalGrandmother = person("Irma", nullptr, nullptr);
    CCharacter& mother = person("Jutta", nullptr, &maternalGrandmother);
    mother.SetFemale(true);
    CCharacter& father = person("Konrad", nullptr, &paternalGrandmother);
    CCharacter& woman = person("Liese", &father, &mother);
    woman.SetFemale(true);
    for (CCharacter* relative : {&maternalGrandmother, &paternalGrandmother, &mother})
        hadTwins(*relative);
    woman.SetAge(30);
    EXPECT_EQ(woman.GetTwinChance(), 15);

    CCharacter& plain = m_World.MakeCharacter("Magda");
    plain.SetFemale(true);
    plain.SetAge(20);
    EXPECT_EQ(plain.GetTwinChance(), 2);
}

TEST_F(CharacterWealthTest, AKingOfSixtyOneDaysHasNoOnlyRecentTopTitles)
{
    CCharacter& king = m_World.MakeCharacter("Otto");
    const auto gain = [&king](const char* key, const char* date) {
        CLandedTitle& title = CTitleDatabase::Instance().CreateLandedTitle(key, TitleTierFromKey(key), false, nullptr);
        const CDate when = DateOf(date);
        CHolderChange change;
        change.date = &when;
        title.ChangeHolder(king, change);
    };
    gain("k_north", "1066.1.1");
    m_World.m_World.State().SetDate(DateOf("1066.3.2"));
    EXPECT_TRUE(king.HasOnlyRecentTopTitles()) << "60 days";
    gain("k_south", "1066.3.2");
    m_World.m_World.State().SetDate(DateOf("1066.3.3"));
    EXPECT_FALSE(king.HasOnlyRecentTopTitles()) << "61 days for the first kingdom";
    EXPECT_TRUE(m_World.MakeCharacter("Paul").HasOnlyRecentTopTitles()) << "no titles at all";
}

}  // namespace
