// Tests of the sample world's days: ten years of daily_tick commands through a local session with every
// day, month and year counted; the same three years on one thread and on eight give the same world
// checksums every day; armies and fleets leave the world with their loot and their passengers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <oneapi/tbb/global_control.h>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culturedatabase.h"
#include "source/daycommands/dailytickcommand.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/directorysettings/directorysettings.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/commandprototypes.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/workrecord.h"
#include "source/main/startupvalues.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/titledatabase.h"
#include "source/unit/unit.h"
#include "tests/support/gameworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/runningsampleworldtest.h"
#include "tests/support/sampleworld.h"
#include "tests/support/sampleworldreplay.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

namespace {

// A unit that says when it is destroyed.
class CTrackedUnit : public CUnit
{
public:
    CTrackedUnit(bool fleet, std::vector<std::string>& gone, const char* name)
        : CUnit(fleet), m_Gone(gone), m_Name(name)
    {
    }
    ~CTrackedUnit() override { m_Gone.push_back(m_Name); }

private:
    std::vector<std::string>& m_Gone;
    std::string m_Name;
};

class SampleWorldDailyTickTest : public CRunningSampleWorldTest
{
protected:
    void SetUp() override
    {
        CRunningSampleWorldTest::SetUp();
        WorkRecord::Reset();
        WorkRecord::SetEnabled(true);
    }
    void TearDown() override
    {
        WorkRecord::SetEnabled(false);
        WorkRecord::Reset();
        AIEnabled = true;
        CRunningSampleWorldTest::TearDown();
    }

    // The sample world running from 1 January 1000 with one player on the session's machine.
    void BuildWorld(COrvelIdler& view, CSession& session)
    {
        PrepareWorld(view).AddHumanPlayer(CHumanPlayer("Player", int32_t(session.GetMachineId())));
        StartWorld();
    }

    static void RunDay(CSession& session)
    {
        session.PostCommand(new CDailyTickCommand(State().GetRandomRecord()));
        session.Update();
    }

    // The world checksums after each of the days, on the given number of threads.
    std::vector<std::vector<int32_t>> ChecksumsOfDays(int32_t threads, int32_t days)
    {
        tbb::global_control limit(tbb::global_control::max_allowed_parallelism, size_t(threads));
        CSession session("InitialSession", "localhost");
        CRecordingView view(&session);
        BuildWorld(view, session);
        std::vector<std::vector<int32_t>> checksums;
        for (int32_t day = 0; day < days; ++day) {
            RunDay(session);
            std::vector<int32_t> values;
            State().ComputeChecksums(values, KW_daily_tick);
            checksums.push_back(values);
        }
        State().SetInterface(nullptr);
        return checksums;
    }
};

TEST_F(SampleWorldDailyTickTest, TenYearsOfDailyTicksThroughTheSessionCountEveryDayMonthAndYear)
{
    CSession session("InitialSession", "localhost");
    CRecordingView view(&session);
    BuildWorld(view, session);
    const std::vector<CCharacter*> characters = State().GetCharacterManager().GetCharacters();
    ASSERT_GE(characters.size(), 100u);
    const std::vector<CCharacter*> livingAtStart = State().GetCharacterManager().GetLivingCharacters();
    const int32_t provinces = CMap::Instance().GetProvinceCount();
    ASSERT_GT(provinces, 2);

    CLogCapture log;
    CDate end;
    end.Parse("1010.1.1");
    int32_t days = 0;
    while (State().GetCurrentDate() < end && days < 4000) {
        RunDay(session);
        ++days;
    }
    for (const auto& line : log.Lines()) {
        if (line.channel == LOG_KORVATH_ERROR || line.text.find("rror") != std::string::npos)
            ADD_FAILURE() << line.text;
    }
    EXPECT_EQ(days, 3650);
    EXPECT_EQ(State().GetCurrentDate(), end);
    EXPECT_EQ(State().GetYear(), 1010);
    EXPECT_EQ(State().GetMonth(), 0);
    EXPECT_EQ(State().GetDayOfMonth(), 0);
    int32_t seenDays = 0;
    int32_t months = 0;
    int32_t years = 0;
    for (const std::string& event : view.m_Events) {
        seenDays += event == "day";
        months += event == "month";
        years += event == "year";
    }
    EXPECT_EQ(seenDays, 3650);
    EXPECT_EQ(months, 120);
    EXPECT_EQ(years, 10);

    EXPECT_EQ(WorkRecord::Count("province_monthly", 0), 0);
    EXPECT_EQ(WorkRecord::Count("province_yearly", 0), 0);
    for (int32_t id = 1; id < provinces; ++id) {
        ASSERT_EQ(WorkRecord::Count("province_monthly", uint32_t(id)), 120) << id;
        ASSERT_EQ(WorkRecord::Count("province_yearly", uint32_t(id)), 10) << id;
    }
    EXPECT_EQ(WorkRecord::Total("character_yearly_cleanup"), 10) << "a single-player game cleans up every year";
    // A character living from the start to the end goes through the passes and the serial day every day,
    // and its monthly work comes once a month.
    const auto survivor = std::find_if(livingAtStart.begin(), livingAtStart.end(), [](const CCharacter* character) {
        return character->IsAliveNow() && character->GetRulerData() != nullptr;
    });
    ASSERT_NE(survivor, livingAtStart.end());
    const CCharacter& first = **survivor;
    EXPECT_EQ(WorkRecord::Count("character_serial_day", first.GetId()), 3650);
    EXPECT_EQ(WorkRecord::Count("monthly_private_work", first.GetId()), 120);
    EXPECT_EQ(WorkRecord::Count("monthly_script_triggers", first.GetId()), 120);
    EXPECT_EQ(WorkRecord::Total("religious_titles"), 120) << "on the host, the 7th of every month";
    State().SetInterface(nullptr);
}

TEST_F(SampleWorldDailyTickTest, ThreeYearsOnOneThreadAndOnEightGiveTheSameChecksumsEveryDay)
{
    AIEnabled = false;
    SetRandomLogLevel(1);
    const int32_t days = 3 * 365;
    const auto single = ChecksumsOfDays(1, days);
    const auto eight = ChecksumsOfDays(8, days);
    ASSERT_EQ(single.size(), size_t(days));
    ASSERT_EQ(eight.size(), size_t(days));
    for (int32_t day = 0; day < days; ++day)
        ASSERT_EQ(single[size_t(day)], eight[size_t(day)]) << "day " << day;
    EXPECT_GT(single.back().size(), size_t(CCurrentGameState::ChecksumFirstWorld));
}

TEST_F(SampleWorldDailyTickTest, UnitsLeaveTheWorldWithTheirPassengersAndTheirLoot)
{
    CSession session("InitialSession", "localhost");
    CRecordingView view(&session);
    BuildWorld(view, session);
    // A province with a held holding, and a ruler of another realm with nothing there.
    const CProvince* home = nullptr;
    CCharacter* owner = nullptr;
    for (const auto& province : CMap::Instance().GetProvinces()) {
        for (const uint32_t handle : province->GetSettlementHandles()) {
            CCharacter& holder = SettlementByIndex(handle).GetOwner();
            if (home == nullptr && province->GetId() != 0 && holder.IsValid()) {
                home = province.get();
                owner = &holder;
            }
        }
    }
    ASSERT_NE(home, nullptr);
    CCharacter* stranger = nullptr;
    for (CCharacter* character : State().GetCharacterManager().GetCharacters()) {
        if (character->IsValid() && &character->GetTopLiege(false) != &owner->GetTopLiege(false) &&
            character->GetRulerData() != nullptr) {
            stranger = character;
            break;
        }
    }
    ASSERT_NE(stranger, nullptr);

    const CFixedPoint savedMult = NDefines::NEconomy::LOOT_PRESTIGE_MULT;
    NDefines::NEconomy::LOOT_PRESTIGE_MULT = CFixedPoint::FromRaw(10000);
    std::vector<std::string> gone;
    auto makeUnit = [&](bool fleet, const char* name, CCharacter& unitOwner) {
        CUnit* unit = new CTrackedUnit(fleet, gone, name);
        unit->CreateNew();
        unit->SetOwner(unitOwner);
        unit->SetLocation(home->GetId());
        unit->SetNumSubUnits(2);
        unitOwner.EnsureDemesne().AccessUnits().push_back(unit);
        State().AddUnit(*unit);
        return unit;
    };

    // A fleet with loot and two armies aboard, at home: the armies go first, the loot comes home.
    CUnit* fleet = makeUnit(true, "fleet", *owner);
    CUnit* first = makeUnit(false, "first", *owner);
    CUnit* second = makeUnit(false, "second", *owner);
    ASSERT_TRUE(fleet->Embark(*first));
    ASSERT_TRUE(fleet->Embark(*second));
    fleet->SetWealth(CFixedPoint::FromRaw(1500));
    const CFixedPoint64 wealth = owner->GetRulerData()->m_Money[MONEY_WEALTH];
    const CFixedPoint prestige = owner->GetPrestige();
    State().DeleteUnit(*fleet, nullptr);
    EXPECT_EQ(gone, (std::vector<std::string>{"first", "second", "fleet"}));
    EXPECT_EQ((owner->GetRulerData()->m_Money[MONEY_WEALTH] - wealth).GetRaw(), 49152);
    EXPECT_EQ(owner->GetPrestige().GetRaw() - prestige.GetRaw(), 15000);
    EXPECT_TRUE(owner->GetDemesne().GetUnits().empty());
    EXPECT_TRUE(State().GetUnits().empty());

    // A stranger's fleet there loses its loot.
    CUnit* foreign = makeUnit(true, "foreign", *stranger);
    foreign->SetWealth(CFixedPoint::FromRaw(1500));
    const CFixedPoint64 strangerWealth = stranger->GetRulerData()->m_Money[MONEY_WEALTH];
    State().DeleteUnit(*foreign, nullptr);
    EXPECT_EQ(stranger->GetRulerData()->m_Money[MONEY_WEALTH].GetRaw(), strangerWealth.GetRaw());

    // Queued twice, deleted once at the end of the day.
    CUnit* twice = makeUnit(false, "twice", *owner);
    State().QueueUnitDeletion(*twice);
    State().QueueUnitDeletion(*twice);
    RunDay(session);
    EXPECT_EQ(std::count(gone.begin(), gone.end(), "twice"), 1);

    // An owner who is gone: the diagnostics are logged and the unit still leaves the world.
    auto* lost = new CCharacter(false, true);
    lost->AssignNewIdentity();
    CUnit* orphan = new CTrackedUnit(false, gone, "orphan");
    orphan->CreateNew();
    orphan->SetOwner(*lost);
    State().AddUnit(*orphan);
    delete lost;
    CLogCapture log;
    State().DeleteUnit(*orphan, nullptr);
    EXPECT_EQ(gone.back(), "orphan");
    EXPECT_TRUE(State().GetUnits().empty());
    const std::vector<std::string> errors = log.Texts(LOG_KORVATH_ERROR);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "pUnit->GetOwner()->GetDemesne().GetUnits().Contains(pUnit) != true");
    NDefines::NEconomy::LOOT_PRESTIGE_MULT = savedMult;
    State().SetInterface(nullptr);
}

}  // namespace
