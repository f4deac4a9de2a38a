// Tests of the world state: the instance, the calendar values, the host clock and the day tick with its
// daily, monthly and yearly work.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "korvathlib/log/randomlog.h"
#include "source/gamestate/recordpools.h"
#include "tests/support/dates.h"
#include "tests/support/gameworld.h"

namespace {

TEST(CurrentGameStateTest, InstanceExistsOnlyBetweenCreateAndDestroy)
{
    EXPECT_EQ(CCurrentGameState::AccessInstance(), nullptr);
    CCurrentGameState& state = CCurrentGameState::Create();
    EXPECT_EQ(CCurrentGameState::AccessInstance(), &state);
    EXPECT_FALSE(state.IsInitialised());
    state.Init();
    EXPECT_TRUE(state.IsInitialised());
    EXPECT_EQ(state.GetCurrentDate(), Date_1_1_1);
    EXPECT_EQ(state.GetStartDate(), Date_1_1_1);
    CCurrentGameState::Destroy();
    EXPECT_EQ(CCurrentGameState::AccessInstance(), nullptr);
}

TEST(CurrentGameStateTest, CalendarValuesFollowTheDate)
{
    struct SCase
    {
        const char* date;
        int32_t year, month, dayOfMonth, dayOfYear, daysInMonth, dayCount;
    };
    const SCase cases[] = {
        {"0.1.1", 0, 0, 0, 0, 31, 0},
        {"0.12.31", 0, 11, 30, 364, 31, 364},
        {"1.1.1", 1, 0, 0, 0, 31, 365},
        {"1066.2.28", 1066, 1, 27, 58, 28, 1066 * 365 + 58},
        {"1066.3.1", 1066, 2, 0, 59, 31, 1066 * 365 + 59},
        {"1453.9.30", 1453, 8, 29, 272, 30, 1453 * 365 + 272},
    };
    CCurrentGameState& state = CCurrentGameState::Create();
    state.Init();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.date);
        state.SetDate(DateOf(c.date));
        EXPECT_EQ(state.GetYear(), c.year);
        EXPECT_EQ(state.GetMonth(), c.month);
        EXPECT_EQ(state.GetDayOfMonth(), c.dayOfMonth);
        EXPECT_EQ(state.GetDayOfYear(), c.dayOfYear);
        EXPECT_EQ(state.GetDaysInMonth(), c.daysInMonth);
        EXPECT_EQ(state.GetDayCount(), c.dayCount);
        EXPECT_EQ(state.GetYearDayCount(), c.dayCount);
    }
    CCurrentGameState::Destroy();
}

// Frames of 1/60 s until the clock posts a day, at each speed.
TEST(CurrentGameStateTest, HostClockPostsOneDayAfterTheTimeOfItsSpeed)
{
    const int32_t framesPerDay[] = {120, 60, 30, 12, 1};
    for (int32_t speed = 0; speed <= CCurrentGameState::MaxGameSpeed; ++speed) {
        SCOPED_TRACE(speed);
        CTestGameWorld world;
        world.State().SetDate(DateOf("1066.9.15"));
        world.State().SetGameSpeed(speed);
        int32_t frames = 0;
        while (world.State().GetCurrentDate() == DateOf("1066.9.15") && frames < 1000) {
            world.m_View.UpdateClock(1.0f / 60.0f);
            world.m_Session.Update();
            ++frames;
        }
        // Sums of float frame times may reach the threshold a frame late.
        EXPECT_GE(frames, framesPerDay[speed]);
        EXPECT_LE(frames, framesPerDay[speed] + 1);
        EXPECT_EQ(world.State().GetCurrentDate(), DateOf("1066.9.16"));
        EXPECT_EQ(world.State().GetClockAccumulator(), 0.0f);
    }
}

TEST(CurrentGameStateTest, ClockPostsAtExactlyTheThresholdAndAtMostOneDayPerFrame)
{
    CTestGameWorld world;
    world.State().SetDate(DateOf("1066.9.15"));
    world.m_View.UpdateClock(2.0f);
    world.m_View.UpdateClock(0.0f);
    world.m_Session.Update();
    EXPECT_EQ(world.State().GetCurrentDate(), DateOf("1066.9.16"));

    world.m_View.UpdateClock(60.0f);
    world.m_Session.Update();
    EXPECT_EQ(world.State().GetCurrentDate(), DateOf("1066.9.17"));
}

TEST(CurrentGameStateTest, PausedGamePostsNoDay)
{
    CTestGameWorld world;
    world.State().SetDate(DateOf("1066.9.15"));
    world.m_View.SetPaused(true);
    for (int32_t frame = 0; frame < 500; ++frame) {
        world.m_View.UpdateClock(0.1f);
        world.m_Session.Update();
    }
    EXPECT_EQ(world.State().GetCurrentDate(), DateOf("1066.9.15"));
    EXPECT_EQ(world.State().GetClockAccumulator(), 0.0f);
}

// A view whose daily refresh runs a whole frame, as the frame pump does during a long day.
class CPumpingView : public CRecordingView
{
public:
    using CRecordingView::CRecordingView;
    void OnDailyRefresh() override
    {
        CRecordingView::OnDailyRefresh();
        UpdateClock(5.0f);
    }
};

TEST(CurrentGameStateTest, FrameDuringADayOnlyAddsItsTime)
{
    CTestGameWorld world;
    CPumpingView view(&world.m_Session);
    world.State().SetInterface(&view);
    world.State().SetDate(DateOf("1066.9.15"));
    world.RunDay();
    EXPECT_EQ(world.State().GetClockAccumulator(), 5.0f);
    world.m_Session.Update();
    EXPECT_EQ(world.State().GetCurrentDate(), DateOf("1066.9.16"));

    view.UpdateClock(0.0f);
    world.m_Session.Update();
    EXPECT_EQ(world.State().GetCurrentDate(), DateOf("1066.9.17"));
    world.State().SetInterface(&world.m_View);
}

TEST(CurrentGameStateTest, DayTickRunsDailyMonthlyAndYearlyWorkInOrder)
{
    struct SCase
    {
        const char* from;
        const char* to;
        std::vector<std::string> events;
    };
    const SCase cases[] = {
        {"1066.6.29", "1066.6.30", {"day"}},
        {"1066.6.30", "1066.7.1", {"day", "month"}},
        {"1066.12.31", "1067.1.1", {"day", "month", "year"}},
        {"0.12.31", "1.1.1", {"day", "month", "year"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.from);
        CTestGameWorld world;
        world.State().SetDate(DateOf(c.from));
        world.RunDay();
        EXPECT_EQ(world.State().GetCurrentDate(), DateOf(c.to));
        EXPECT_EQ(world.State().GetCurrentDate().GetHours() - DateOf(c.from).GetHours(), 24);
        EXPECT_EQ(world.m_View.m_Events, c.events);
        EXPECT_FALSE(world.State().IsDayInProgress());
    }
}

TEST(CurrentGameStateTest, AYearOfDaysRunsTwelveMonthsAndOneYear)
{
    CTestGameWorld world;
    world.State().SetDate(DateOf("1066.9.15"));
    for (int32_t day = 0; day < 365; ++day)
        world.RunDay();
    EXPECT_EQ(world.State().GetCurrentDate(), DateOf("1067.9.15"));
    const auto& events = world.m_View.m_Events;
    EXPECT_EQ(std::count(events.begin(), events.end(), "day"), 365);
    EXPECT_EQ(std::count(events.begin(), events.end(), "month"), 12);
    EXPECT_EQ(std::count(events.begin(), events.end(), "year"), 1);
    EXPECT_EQ(world.State().GetYear(), 1067);
}

TEST(CurrentGameStateTest, EachDayPingsWithTheNewDateAndDrawsTheDaysRandomNumbers)
{
    CTestGameWorld world;
    world.State().SetDate(DateOf("1066.9.15"));
    const int32_t draws = GetSyncRandomCount();
    world.RunDay();
    EXPECT_EQ(GetSyncRandomCount(), draws + SyncRandomBufferSize);
    EXPECT_EQ(world.Player().GetLastPingDate(), Date_1_1_1);
    world.m_Session.Update();
    EXPECT_EQ(world.Player().GetLastPingDate(), DateOf("1066.9.16"));
}

// A view that writes one random-log entry in each day's work.
class CRandomLoggingView : public CRecordingView
{
public:
    using CRecordingView::CRecordingView;
    void OnDailyRefresh() override { CRandomLog::Instance().AddEntry("day\n"); }
};

TEST(CurrentGameStateTest, RandomLogKeepsTenDaysBeforeTheSlowestOtherPlayer)
{
    struct SCase
    {
        // Days after the start of the other player's last ping; negative for no other player.
        int32_t otherPing;
        uint32_t firstKept;
        size_t kept;
    };
    for (const SCase& c : {SCase{-1, 20, 10}, SCase{5, 1, 29}, SCase{25, 15, 15}}) {
        SCOPED_TRACE(c.otherPing);
        CTestGameWorld world;
        CRandomLoggingView view(&world.m_Session);
        world.State().SetInterface(&view);
        world.State().SetStartDate(DateOf("1066.9.15"));
        world.State().SetDate(DateOf("1066.9.15"));
        if (c.otherPing >= 0) {
            CHumanPlayer other("Other", 2);
            other.SetLastPingDate(CDate::FromHours(DateOf("1066.9.15").GetHours() + 24 * c.otherPing));
            world.State().AddHumanPlayer(other);
        }
        CRandomLog::Instance().Reset();
        for (int32_t day = 0; day < 30; ++day)
            world.RunDay();
        EXPECT_EQ(CRandomLog::Instance().GetCurrentDay(), 30u);
        const auto& days = CRandomLog::Instance().GetDays();
        ASSERT_EQ(days.size(), c.kept);
        EXPECT_EQ(days.front().day, c.firstKept);
        world.State().SetInterface(&world.m_View);
        CRandomLog::Instance().Reset();
    }
}

TEST(CurrentGameStateTest, IronmanViewCountsDownEachDayToZero)
{
    struct SCase
    {
        bool ironman, bronzeman;
        int32_t left;
    };
    for (const SCase& c : {SCase{true, false, 0}, SCase{true, true, 2}, SCase{false, false, 2}}) {
        CTestGameWorld world;
        world.State().SetIronman(c.ironman);
        world.State().SetBronzeman(c.bronzeman);
        world.m_View.SetDailyCountdown(2);
        for (int32_t day = 0; day < 3; ++day)
            world.RunDay();
        EXPECT_EQ(world.m_View.GetDailyCountdown(), c.left);
    }
}

TEST(CurrentGameStateTest, DeathSweepRunsOnceWhenRequested)
{
    CTestGameWorld world;
    world.State().RequestDeathSweep();
    EXPECT_TRUE(world.State().IsDeathSweepRequested());
    world.RunDay();
    EXPECT_FALSE(world.State().IsDeathSweepRequested());
}

TEST(CurrentGameStateTest, ClearKeepsDateAndPlayersAndEmptiesTheCampaignsRecords)
{
    CTestGameWorld world;
    CCurrentGameState& state = world.State();
    state.SetDate(DateOf("1066.9.15"));
    state.SetGameSpeed(3);
    world.m_View.UpdateClock(0.1f);
    const uint32_t wonder = state.GetRecordPools().GetWonders().Alloc();
    state.Clear(false);
    EXPECT_EQ(state.GetCurrentDate(), DateOf("1066.9.15"));
    EXPECT_EQ(state.GetHumanPlayers().size(), 1u);
    EXPECT_EQ(state.GetGameSpeed(), 0);
    EXPECT_EQ(state.GetClockAccumulator(), 0.0f);
    EXPECT_EQ(state.GetYear(), 0);
    EXPECT_FALSE(state.GetRecordPools().GetWonders().Resolve(wonder).IsValid());
    EXPECT_EQ(state.GetRecordPools().GetWonders().GetLiveCount(), 0u);
    EXPECT_FALSE(state.IsClearing());
    EXPECT_FALSE(state.IsTearingDown());
}

TEST(CurrentGameStateTest, GameSpeedStaysWithinItsRange)
{
    CCurrentGameState& state = CCurrentGameState::Create();
    for (const auto& [asked, kept] : {std::pair{-3, 0}, {0, 0}, {2, 2}, {4, 4}, {9, 4}}) {
        state.SetGameSpeed(asked);
        EXPECT_EQ(state.GetGameSpeed(), kept);
    }
    EXPECT_EQ(CCurrentGameState::GetSecondsPerDay(7), 0.001f);
    CCurrentGameState::Destroy();
}

}  // namespace
