// Tests of the out-of-sync checksums: what the vector holds for which command and random-log level, the
// dump of a difference (vectors of different lengths included) and the single report of a campaign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/application/telemetry.h"
#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/random.h"
#include "source/character/charrulerdata.h"
#include "tests/support/commandworld.h"
#include "tests/support/logcapture.h"

namespace {

class ChecksumsTest : public testing::Test
{
protected:
    ChecksumsTest() : m_Level(GetRandomLogLevel()) {}
    ~ChecksumsTest() override { SetRandomLogLevel(m_Level); }

    CCurrentGameState& State() { return m_World.State(); }
    std::vector<int32_t> Compute(int32_t type, std::vector<int32_t> start = {})
    {
        State().ComputeChecksums(start, type);
        return start;
    }
    // The reports made so far: each outofsynch that ran sent one telemetry event with its message.
    std::vector<CString> Reports()
    {
        m_World.m_World.m_Session.Update();
        std::vector<CString> messages;
        for (const auto& event : GetSentTelemetryEvents())
            messages.push_back(event.fields.at(0).second);
        return messages;
    }

    int32_t m_Level;
    CCommandWorld m_World;
};

TEST_F(ChecksumsTest, WorldPositionsOnlyForTheDayAtLevelOneAndAbove)
{
    SetSyncRandomSeed(1066);
    State().TakePlayerEventId();
    struct SCase
    {
        int32_t level;
        int32_t type;
        bool world;
    };
    for (const SCase& test : {SCase{0, KW_daily_tick, false}, SCase{1, KW_set_controller, false},
                              SCase{1, KW_daily_tick, true}, SCase{3, KW_daily_tick, true}}) {
        SCOPED_TRACE(test.level);
        SetRandomLogLevel(test.level);
        const std::vector<int32_t> values = Compute(test.type);
        ASSERT_GE(values.size(), 4u);
        EXPECT_EQ(values[0], 1066);
        EXPECT_EQ(values[1], 0);
        EXPECT_EQ(values[3], 1);
        EXPECT_EQ(values.size() > 4u, test.world);
        if (test.world) {
            EXPECT_EQ(values.at(5), 2);
            // The first character is the human one: position 1.
            EXPECT_EQ(values.at(6), 1);
            EXPECT_EQ(values.at(7), 1);
        }
    }
    // Positions it does not compute keep what the vector held; trailing zeros go, a vector of zeros stays.
    SetRandomLogLevel(0);
    EXPECT_EQ(Compute(KW_daily_tick, {0, 0, 0, 0, 0, 9}).back(), 9);
    SetSyncRandomSeed(0);
    State().ClearPlayerEvents();
    EXPECT_EQ(Compute(KW_daily_tick), std::vector<int32_t>(size_t(CCurrentGameState::ChecksumCount), 0));
    State().SetGameRunning(false);
    SetSyncRandomSeed(5);
    EXPECT_EQ(Compute(KW_daily_tick), (std::vector<int32_t>{5}));
}

TEST_F(ChecksumsTest, MoneyMovesItsPosition)
{
    SetRandomLogLevel(1);
    const std::vector<int32_t> before = Compute(KW_daily_tick);
    m_World.m_Second.GetRulerData()->m_Money[MONEY_WEALTH] = CFixedPoint64::FromRaw(CFixedPoint64::Scale * 25);
    std::vector<int32_t> after = Compute(KW_daily_tick);
    after.resize(before.size());
    ASSERT_EQ(after.size(), before.size());
    for (size_t j = 0; j < before.size(); ++j)
        EXPECT_EQ(after[j] != before[j], std::string(CCurrentGameState::GetChecksumName(j)) == "MONEY") << j;
}

TEST_F(ChecksumsTest, IdenticalVectorsLogNothing)
{
    CLogCapture log;
    EXPECT_FALSE(State().CompareChecksums({1, 2, 3}, {1, 2, 3}));
    // A command sent without checksums carries nothing to compare.
    EXPECT_FALSE(State().CompareChecksums({}, {1, 2, 3}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ChecksumsTest, AShorterVectorIsDumpedAndReportedAsIfPaddedWithZeros)
{
    SetRandomLogLevel(1);
    CLogCapture log;
    EXPECT_TRUE(State().CompareChecksums({5, 6}, {5, 6, 7, 0}));
    EXPECT_EQ(log.Texts(LOG_KORVATH_ERROR), (std::vector<std::string>{
                                                "Out of sync! Dumping checksums",
                                                "      RANDOM_SEED: (5 - 5)",
                                                "     RANDOM_COUNT: (6 - 6)",
                                                "   OPEN_EVENT_IDS: (7 - ---) <<< Mismatch!",
                                                "PREVIOUS_EVENT_ID: (0 - ---) <<< Mismatch!",
                                            }));
    EXPECT_EQ(Reports(), (std::vector<CString>{"OPEN_EVENT_IDS\n"}));
}

TEST_F(ChecksumsTest, TwoMismatchesGiveTwoDumpsAndOneReport)
{
    SetRandomLogLevel(0);
    CLogCapture log;
    EXPECT_TRUE(State().CompareChecksums({1, 2}, {1, 3}));
    EXPECT_TRUE(State().CompareChecksums({4}, {5}));
    EXPECT_TRUE(State().IsOutOfSync());
    int32_t dumps = 0;
    for (const std::string& line : log.Texts(LOG_KORVATH_ERROR))
        dumps += line == "Out of sync! Dumping checksums" ? 1 : 0;
    EXPECT_EQ(dumps, 2);
    // At level 0 the report names nothing.
    EXPECT_EQ(Reports(), (std::vector<CString>{""}));
    EXPECT_EQ(m_World.View().GetDialogs().size(), 1u);
}

}  // namespace
