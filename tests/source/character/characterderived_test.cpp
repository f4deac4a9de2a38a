// Tests of the values derived from a realm: the vassal-limit and demesne-size tax factors, which vassals and
// baronies count toward them, and the holy sites a ruler holds.
#include <gtest/gtest.h>

#include <string>

#include "source/decision/decisiondatabase.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/government/government.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/settlement/settlement.h"
#include "source/title/titledatabase.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

int64_t Raw(int32_t thousandths)
{
    return CFixedPoint64::Scale - int64_t(1000 - thousandths) * CFixedPoint64::Scale / 1000;
}

class CharacterDerivedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedBase = NDefines::NDiplomacy::VASSAL_LIMIT_TAX_BASE;
        m_SavedMultiplier = NDefines::NDiplomacy::VASSAL_LIMIT_TAX_MULTIPLIER;
        m_SavedPenalty = NDefines::NEconomy::OVER_MAX_DEMESNE_TAX_PENALTY;
        m_SavedBarons = NDefines::NDiplomacy::VASSAL_LIMIT_COUNT_BARONS;
        SetToday("1066.1.1");
    }
    void TearDown() override
    {
        NDefines::NDiplomacy::VASSAL_LIMIT_TAX_BASE = m_SavedBase;
        NDefines::NDiplomacy::VASSAL_LIMIT_TAX_MULTIPLIER = m_SavedMultiplier;
        NDefines::NEconomy::OVER_MAX_DEMESNE_TAX_PENALTY = m_SavedPenalty;
        NDefines::NDiplomacy::VASSAL_LIMIT_COUNT_BARONS = m_SavedBarons;
    }

    void SetToday(const char* date) { m_World.m_World.State().SetDate(DateOf(date)); }
    // A barony with a castle, gained by the holder on the date.
    CLandedTitle& Barony(CCharacter& holder, const char* gained, CLandedTitle& liege = GetNullTitle())
    {
        const std::string key = "b_derived" + std::to_string(m_Made++);
        CLandedTitle& barony =
            CTitleDatabase::Instance().CreateLandedTitle(key.c_str(), TITLE_TIER_BARONY, false, nullptr);
        barony.SetLiege(liege, false);
        barony.SetHolding(m_World.MakeHolding(HOLDING_CASTLE));
        const CDate date = DateOf(gained);
        CHolderChange change;
        change.date = &date;
        barony.ChangeHolder(holder, change);
        return barony;
    }
    // A count with a county and its castle, the lord's vassal since the date.
    CCharacter& Vassal(CCharacter& lord, const char* since)
    {
        CCharacter& vassal = m_World.MakeCharacter("Vassal");
        const std::string key = "c_derived" + std::to_string(m_Made++);
        CLandedTitle& county =
            CTitleDatabase::Instance().CreateLandedTitle(key.c_str(), TITLE_TIER_COUNTY, false, nullptr);
        const CDate date = DateOf(since);
        CHolderChange change;
        change.date = &date;
        county.ChangeHolder(vassal, change);
        Barony(vassal, since, county);
        CTestWorldCharacters::MakeVassal(vassal, lord);
        return vassal;
    }

    CTestWorldCharacters m_World;
    CCharacter& m_Lord = m_World.MakeCharacter("Lord");
    int32_t m_Made = 0;
    CFixedPoint m_SavedBase;
    CFixedPoint m_SavedMultiplier;
    CFixedPoint m_SavedPenalty;
    int32_t m_SavedBarons = 0;
};

TEST_F(CharacterDerivedTest, TheVassalLimitFactorFallsWithTheSquareOfTheExcess)
{
    NDefines::NDiplomacy::VASSAL_LIMIT_TAX_BASE = CFixedPoint::FromRaw(10000);
    NDefines::NDiplomacy::VASSAL_LIMIT_TAX_MULTIPLIER = CFixedPoint::FromRaw(5000);
    m_Lord.EnsureDemesne().SetVassalLimit(2);
    EXPECT_EQ(m_Lord.GetVassalLimitTaxFactor().GetRaw(), CFixedPoint64::Scale) << "no vassals";
    // Each row adds one established vassal: (10 + (5 x excess)^2) / 100 is taken off, at most all.
    const int32_t expected[] = {1000, 1000, 650, 0};
    for (int32_t thousandths : expected) {
        SetToday("1066.1.1");
        Vassal(m_Lord, "1066.1.1");
        SetToday("1067.1.1");
        SCOPED_TRACE(m_Lord.GetDemesne().GetDirectVassals().size());
        EXPECT_EQ(m_Lord.GetVassalLimitTaxFactor().GetRaw(), Raw(thousandths));
    }
    // A vassal whose top title is new does not count yet.
    m_Lord.EnsureDemesne().SetVassalLimit(3);
    EXPECT_EQ(m_Lord.GetVassalLimitTaxFactor().GetRaw(), Raw(650));
    Vassal(m_Lord, "1066.12.1");
    EXPECT_EQ(m_Lord.GetDemesne().CountVassalsOfKind(false), 5);
    EXPECT_EQ(m_Lord.GetDemesne().CountVassalsOfKind(true), 4);
    EXPECT_EQ(m_Lord.GetVassalLimitTaxFactor().GetRaw(), Raw(650));
}

TEST_F(CharacterDerivedTest, BaronVassalsCountOnlyWhenTheRuleSaysSo)
{
    CCharacter& baron = m_World.MakeCharacter("Baron");
    Barony(baron, "1060.1.1");
    CTestWorldCharacters::MakeVassal(baron, m_Lord);
    NDefines::NDiplomacy::VASSAL_LIMIT_COUNT_BARONS = 0;
    EXPECT_EQ(m_Lord.GetDemesne().CountVassalsOfKind(true), 0);
    NDefines::NDiplomacy::VASSAL_LIMIT_COUNT_BARONS = 1;
    EXPECT_EQ(m_Lord.GetDemesne().CountVassalsOfKind(true), 1);
}

TEST_F(CharacterDerivedTest, ABaronySettlesAfterSixtyDaysAndACountySoftensThePenalty)
{
    NDefines::NEconomy::OVER_MAX_DEMESNE_TAX_PENALTY = CFixedPoint::FromRaw(100);
    m_Lord.EnsureDemesne().SetDemesneLimit(1);
    Barony(m_Lord, "1065.1.1");
    Barony(m_Lord, "1065.11.2");
    const struct
    {
        const char* today;
        int64_t days;
        int32_t counted;
    } cases[] = {{"1065.12.31", 59, 1}, {"1066.1.1", 60, 1}, {"1066.1.2", 61, 2}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.today);
        SetToday(row.today);
        ASSERT_EQ(CCurrentGameState::GetDayNumber(DateOf(row.today)) -
                      CCurrentGameState::GetDayNumber(DateOf("1065.11.2")),
                  row.days);
        EXPECT_EQ(m_Lord.GetDemesne().CountHoldings(true, true, false), row.counted);
        EXPECT_EQ(m_Lord.GetDemesneTaxFactor().GetRaw(), Raw(row.counted == 2 ? 900 : 1000));
    }
    // With a county first among its titles of county tier or lower, the ruler keeps 0.2 more.
    CCharacter& count = m_World.MakeCharacter("Count");
    count.EnsureDemesne().SetDemesneLimit(1);
    m_World.MakeTitle("c_softened", count);
    Barony(count, "1065.1.1");
    Barony(count, "1065.1.1");
    EXPECT_EQ(count.GetDemesneTaxFactor().GetRaw(), Raw(900) + 200 * CFixedPoint64::Scale / 1000);
    // Without a worked-out limit there is no penalty, and a fort or hospital never counts.
    m_Lord.EnsureDemesne().SetDemesneLimit(-1);
    EXPECT_EQ(m_Lord.GetDemesneTaxFactor().GetRaw(), CFixedPoint64::Scale);
    m_Lord.EnsureDemesne().SetDemesneLimit(2);
    Barony(m_Lord, "1060.1.1").GetHolding().SetType(HOLDING_FORT);
    Barony(m_Lord, "1060.1.1").GetHolding().SetType(HOLDING_HOSPITAL);
    EXPECT_EQ(m_Lord.GetDemesneTaxFactor().GetRaw(), CFixedPoint64::Scale);
}

TEST_F(CharacterDerivedTest, HolySitesCountInsideTheRealmThroughRisingTiers)
{
    CReligionGroup group("sunlit", 0);
    CReligion faith(group, "dawn");
    CCharacter& king = m_World.MakeCharacter("King");
    CCharacter& duke = m_World.MakeCharacter("Duke");
    CCharacter& count = m_World.MakeCharacter("Count");
    CCharacter& baron = m_World.MakeCharacter("Baron");
    CLandedTitle& kingdom = m_World.MakeTitle("k_holy", king);
    CLandedTitle& duchy = m_World.MakeTitle("d_holy", duke, kingdom);
    CLandedTitle& county = m_World.MakeTitle("c_holy", count, duchy);
    faith.AddHolySite(Barony(count, "1060.1.1", county));
    faith.AddHolySite(Barony(baron, "1060.1.1", county));
    duke.SetLiege(king);
    count.SetLiege(duke);
    baron.SetLiege(count);
    const struct
    {
        CCharacter* ruler;
        uint32_t sites;
    } cases[] = {{&king, 2}, {&duke, 2}, {&count, 2}, {&baron, 1}, {&m_Lord, 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.ruler->GetBirthName().c_str());
        row.ruler->SetReligion(faith);
        EXPECT_EQ(row.ruler->CountHolySiteHolders(), row.sites);
    }
}

TEST_F(CharacterDerivedTest, ANegativeOpinionLowersTheTaxUnlessTheLiegesGovernmentListsTheVassals)
{
    CDecisionDatabase& database = CDecisionDatabase::Instance();
    database.ReadGovernmentFile(*TextParser("feudal_governments = { bound = { } lord = { forced_contract = { bound } } "
                                            "free = { } }\n",
                                            "common/governments/test.txt"));
    database.ResolveGovernments();
    COpinionModifierDatabase::Instance().ReadOpinionModifiers(
        *TextParser("test_cold = { opinion = -50 }\ntest_hatred = { opinion = -100 }\ntest_warm = { opinion = 20 }\n",
                    "opinion_modifiers.txt"));
    m_Lord.SetGovernment(database.FindGovernment("lord"));
    const struct
    {
        const char* government;
        const char* modifier;
        int64_t raw;
    } cases[] = {
        {"free", "test_warm", CFixedPoint64::Scale},
        {"free", "test_cold", CFixedPoint64::Scale / 2},
        {"free", "test_hatred", 0},
        {"bound", "test_hatred", CFixedPoint64::Scale},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.government << " " << row.modifier);
        CCharacter& vassal = m_World.MakeCharacter("Vassal");
        vassal.SetGovernment(database.FindGovernment(row.government));
        vassal.AddOpinionModifier(m_Lord, row.modifier, 1);
        ASSERT_TRUE(vassal.GetGovernment().IsValid());
        EXPECT_EQ(vassal.GetGovernmentOpinionFactor(m_Lord).GetRaw(), row.raw);
    }
    database.ClearGovernments();
}

}  // namespace
