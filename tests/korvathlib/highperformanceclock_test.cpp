// Tests of the high-performance clock: a stopwatch that keeps whole seconds when stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "korvathlib/highperformanceclock.h"

namespace {
void Wait(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

TEST(HighPerformanceClockTest, StopsAtWholeSecondsAndRunsOnFromThem)
{
    CHighPerformanceClock clock;
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_EQ(clock.GetTime(), 0.0);
    Wait(20);
    EXPECT_EQ(clock.GetTime(), 0.0);

    clock.Start();
    EXPECT_TRUE(clock.IsRunning());
    Wait(1100);
    EXPECT_GE(clock.GetTime(), 1.1);
    EXPECT_EQ(clock.Stop(), 1u);
    EXPECT_EQ(clock.GetTime(), 1.0);

    clock.Restart();
    Wait(50);
    EXPECT_GE(clock.GetTime(), 1.05);
    EXPECT_LT(clock.GetTime(), 2.0);

    clock.Reset();
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_EQ(clock.GetTime(), 0.0);
}
}  // namespace
