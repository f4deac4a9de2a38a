// Tests of the province record: its save block for land and water, the holdings it reads, and its day:
// the event days, the correction of a county or barony without holder, and winter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/defines/defines.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/script/scriptstore.h"
#include "source/settlement/settlementtable.h"
#include "source/title/titletypes.h"
#include "tests/support/logcapture.h"
#include "tests/support/testmap.h"
#include "tests/support/testrealm.h"
#include "tests/support/testrecord.h"
#include "tests/support/vfsfixture.h"

namespace {

class ProvinceTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        testmap::WriteTestMap(m_Content);
        MountAll();
        ResetSettlementTable();
        CMap::Instance().Load(nullptr);
        m_World = std::make_unique<CTestWorldCharacters>();
    }
    void TearDown() override
    {
        // The provinces free their holdings while the titles the holdings point to still exist.
        CMap::Destroy();
        ResetSettlementTable();
        m_World.reset();
        CVirtualFileSystemTest::TearDown();
    }

    CProvince& Province(int32_t id) { return CMap::Instance().GetProvince(id); }
    CLandedTitle& Title(const char* key, CLandedTitle* deJureLiege = nullptr)
    {
        CLandedTitle& title = CTitleDatabase::Instance().CreateLandedTitle(key, TitleTierFromKey(key), false, nullptr);
        if (deJureLiege != nullptr)
            title.SetDeJureLiege(deJureLiege, true);
        return title;
    }

    std::unique_ptr<CTestWorldCharacters> m_World;
};

TEST_F(ProvinceTest, AWaterProvinceWritesNoneOfTheLandKeys)
{
    const std::string sea = WriteRecord(Province(4), false);
    for (const char* key : {"name=", "culture=", "religion=", "technology=", "loot=", "primary_settlement="})
        EXPECT_EQ(sea.find(key), std::string::npos) << key << " in " << sea;
    const std::string land = WriteRecord(Province(1), false);
    EXPECT_NE(land.find("name="), std::string::npos) << land;
    EXPECT_NE(land.find("loot={0.000 0.000 0.000}"), std::string::npos) << land;
    EXPECT_NE(land.find("primary_settlement=\"---\""), std::string::npos) << land;
}

TEST_F(ProvinceTest, WinterIsWrittenOnlyAboveZero)
{
    EXPECT_EQ(WriteRecord(Province(1), false).find("winter="), std::string::npos);
    Province(1).SetWinter(2);
    EXPECT_NE(WriteRecord(Province(1), false).find("winter=2"), std::string::npos);
}

TEST_F(ProvinceTest, ScriptVariablesAndTargetsComeBackFromTheSaveAndAResetForgetsThem)
{
    CCharacter& lady = m_World->MakeCharacter("Maelis");
    const int32_t name = int32_t(GetOrAddTokenId("lady_of_the_coast"));
    for (const int32_t id : {1, 4}) {
        SCOPED_TRACE(id);
        for (const bool binary : {false, true}) {
            CScriptStore& store = Province(id).AccessScriptStore();
            store.SetVariable("tides", CFixedPoint::FromRaw(1250));
            CEventScopeValue target;
            target.SetCharacterId(lady.GetPersistentId());
            store.SaveEventTarget(name, target);
            const std::string text = WriteRecord(Province(id), binary);
            Province(id).Reset();
            EXPECT_TRUE(Province(id).GetScriptStore().IsEmpty());
            ReadRecord(text, Province(id), binary);
            const CVariableRecord* tides = Province(id).GetScriptStore().FindVariable("tides");
            ASSERT_NE(tides, nullptr);
            EXPECT_EQ(tides->value.GetRaw(), 1250);
            const CEventScopeValue* saved = Province(id).GetScriptStore().FindEventTarget(name);
            ASSERT_NE(saved, nullptr);
            EXPECT_EQ(&saved->GetCharacter(), &lady);
            Province(id).Reset();
        }
    }
}

TEST_F(ProvinceTest, TwoHoldingsOfOneBaronyKeepTheSecondAndFreeTheFirst)
{
    CLandedTitle& county = Title("c_redholm");
    CLandedTitle& barony = Title("b_redholm", &county);
    Province(1).SetCountyTitle(county);
    ReadRecord("b_redholm = { type = castle }\nb_redholm = { type = city }\n", Province(1), false);
    EXPECT_EQ(barony.GetHolding().GetType(), HOLDING_CITY);
    EXPECT_EQ(GetSettlementTable()->GetLiveCount(), 1u);
    ASSERT_EQ(Province(1).GetSettlementHandles().size(), 1u);
    EXPECT_EQ(&Province(1).GetPrimarySettlement(), &barony.GetHolding());
}

TEST_F(ProvinceTest, MoreHoldingsThanTheSlotsRaiseTheSlots)
{
    for (const char* key : {"b_one", "b_two", "b_three"})
        Title(key);
    ReadRecord("max_settlements = 1\nb_one = { type = castle }\nb_two = { type = city }\nb_three = { type = temple }\n",
               Province(1), false);
    EXPECT_EQ(Province(1).GetMaxSettlements(), 3);
    EXPECT_EQ(Province(1).GetSettlementHandles().size(), 3u);
}

TEST_F(ProvinceTest, TradepostAndTradePostReadAlike)
{
    CCharacter& merchant = m_World->MakeCharacter("Ysolde");
    for (const char* key : {"trade_post", "tradepost"}) {
        SCOPED_TRACE(key);
        ReadRecord(std::string(key) + " = { type = trade_post owner = " + std::to_string(merchant.GetId()) + " }\n",
                   Province(2), false);
        const CSettlement& post = SettlementByIndex(Province(2).GetTradePost());
        ASSERT_TRUE(post.IsValid());
        EXPECT_EQ(post.GetType(), HOLDING_TRADE_POST);
        EXPECT_EQ(&post.GetOwner(), &merchant);
    }
    EXPECT_EQ(GetSettlementTable()->GetLiveCount(), 1u) << "the second trade post replaced the first";
}

TEST_F(ProvinceTest, TheSlotCountReadsBackAsWrittenAndAnOutOfRangeOneIsRefused)
{
    struct SCase
    {
        const char* saved;
        const char* written;
        bool malformed;
    };
    // 255 is what a province whose map gives no slot count keeps.
    const SCase cases[] = {
        {"3", "max_settlements=3", false},
        {"255", "max_settlements=255", false},
        {"256", "max_settlements=4", true},
        {"-1", "max_settlements=4", true},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.saved);
        CProvince& province = Province(1);
        province.SetMaxSettlements(4);
        CLogCapture log;
        ReadRecord(std::string("max_settlements = ") + test.saved + "\n", province, false);
        const std::string text = WriteRecord(province, false);
        EXPECT_NE(text.find(test.written), std::string::npos) << text;
        bool reported = false;
        for (const auto& line : log.Lines())
            reported = reported || line.text.find("Malformed") != std::string::npos;
        EXPECT_EQ(reported, test.malformed);
        // What was written reads back the same.
        province.SetMaxSettlements(1);
        ReadRecord(text, province, false);
        EXPECT_EQ(WriteRecord(province, false), text);
    }
}

TEST_F(ProvinceTest, EventsRollOnlyOnTheDaysOfTheProvincesSlot)
{
    const int32_t saved = NDefines::NEngine::EVENT_PROCESS_OFFSET;
    NDefines::NEngine::EVENT_PROCESS_OFFSET = 3;
    CProvinceTemplate spare(5, 0, "");
    CProvince province(5, spare);
    EXPECT_EQ(province.GetProcessSlot(), 2);
    for (int32_t day = 0; day < 12; ++day)
        EXPECT_EQ(province.IsEventDay(day), day % 3 == 2) << day;
    // The catalogue's default of 0 divides nothing: every day is the event day of slot 0.
    NDefines::NEngine::EVENT_PROCESS_OFFSET = 0;
    CProvince unspread(5, spare);
    EXPECT_EQ(unspread.GetProcessSlot(), 0);
    for (int32_t day = 0; day < 12; ++day)
        EXPECT_TRUE(unspread.IsEventDay(day)) << day;
    NDefines::NEngine::EVENT_PROCESS_OFFSET = saved;
}

TEST_F(ProvinceTest, ACountyWithoutHolderGoesUpItsDeJureChainThenToANeighbour)
{
    CCharacter& emperor = m_World->MakeCharacter("Aurel");
    CCharacter& king = m_World->MakeCharacter("Varro");
    CCharacter& duke = m_World->MakeCharacter("Dorn");
    CCharacter& neighbour = m_World->MakeCharacter("Nell");
    CLandedTitle& empire = Title("e_aurelan");
    CLandedTitle& kingdom = Title("k_varrow", &empire);
    CLandedTitle& duchy = Title("d_redmarch", &kingdom);
    CLandedTitle& county = Title("c_redholm", &duchy);
    for (const char* barony : {"b_red_a", "b_red_b", "b_red_c", "b_red_d", "b_red_e"})
        Title(barony, &county);
    CLandedTitle& other = Title("c_greenmark", &duchy);
    other.ChangeHolder(neighbour);
    Province(2).SetCountyTitle(other);
    empire.ChangeHolder(emperor);
    kingdom.ChangeHolder(king);
    duchy.ChangeHolder(duke);
    Province(1).SetCountyTitle(county);

    const struct
    {
        CLandedTitle* vacated;
        CCharacter* expected;
    } steps[] = {{nullptr, &duke}, {&duchy, &king}, {&kingdom, &emperor}, {&empire, &neighbour}};
    for (const auto& step : steps) {
        if (step.vacated != nullptr)
            step.vacated->ChangeHolder(GetNullCharacter());
        county.ChangeHolder(GetNullCharacter());
        CLogCapture log;
        Province(1).DailyFinish(CDate());
        EXPECT_EQ(&county.GetHolder(), step.expected) << step.expected->GetFirstName();
    }
    // The first correction found no holdings and made a castle, a city and a temple in at most 4 slots.
    EXPECT_EQ(Province(1).GetMaxSettlements(), 4);
    ASSERT_EQ(Province(1).GetSettlementHandles().size(), 3u);
    int32_t type = HOLDING_CASTLE;
    for (const uint32_t handle : Province(1).GetSettlementHandles())
        EXPECT_EQ(SettlementByIndex(handle).GetType(), type++);
}

TEST_F(ProvinceTest, ABaronyAllowedToStayVacantIsNeverCorrected)
{
    CCharacter& count = m_World->MakeCharacter("Cedric");
    CLandedTitle& county = Title("c_redholm");
    CLandedTitle& vacant = Title("b_vacant", &county);
    CLandedTitle& held = Title("b_held", &county);
    county.ChangeHolder(count);
    vacant.SetFlag(TITLE_FLAG_HISTORY_VACANT, true);
    Province(1).SetCountyTitle(county);
    Province(1).SetMaxSettlements(2);
    Province(1).AddSettlement(CreateSettlement(&Province(1), HOLDING_CASTLE, vacant));
    Province(1).AddSettlement(CreateSettlement(&Province(1), HOLDING_CITY, held));
    CLogCapture log;
    Province(1).DailyFinish(CDate());
    EXPECT_FALSE(vacant.GetHolder().IsValid());
    EXPECT_TRUE(vacant.GetHolding().IsValid());
    EXPECT_EQ(&held.GetHolder(), &count) << "the other barony was corrected";
}

TEST_F(ProvinceTest, WinterLevelZeroNeverChanges)
{
    CProvince& province = Province(1);
    ASSERT_EQ(province.GetTemplate().GetWinterLevel(), 0);
    const int32_t table[CProvince::RandomTableSize] = {};
    for (int32_t day = 0; day < 365; ++day) {
        const CDate date = CDate::FromHours(CDate::YearZero + (1066 * 365 + day) * CDate::HoursPerDay);
        EXPECT_FALSE(province.UpdateWinter(date, table));
        province.DailyCheck(date, table);
        province.DailyUpdate(date);
        ASSERT_EQ(province.GetWinter(), 0) << day;
    }
}

}  // namespace
