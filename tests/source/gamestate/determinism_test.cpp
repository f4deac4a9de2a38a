// Determinism: the same commands run twice from the same seed leave the same world after every command.
#include <gtest/gtest.h>

#include <vector>

#include "source/gamestate/recordpools.h"
#include "tests/support/gameworld.h"

namespace {

// What peers compare after each command: the generator's seed and draw count, the date and the players'
// ping dates.
std::vector<int32_t> WorldChecksums(CTestGameWorld& world)
{
    return {GetSyncRandomSeed(), GetSyncRandomCount(), world.State().GetCurrentDate().GetHours(),
            world.Player().GetLastPingDate().GetHours(),
            int32_t(world.State().GetRecordPools().GetSocieties().GetLiveCount())};
}

std::vector<std::vector<int32_t>> RunCampaign(int32_t seed, int32_t days)
{
    CTestGameWorld world(seed);
    world.State().SetDate(Date_867_1_1);
    world.State().SetGameSpeed(4);
    world.State().GetRecordPools().GetSocieties().Alloc();
    world.State().GetRecordPools().GetOffmapPowers().Alloc();
    std::vector<std::vector<int32_t>> checksums;
    for (int32_t frame = 0; frame < days; ++frame) {
        world.m_View.UpdateClock(0.016f);
        world.m_Session.Update();
        checksums.push_back(WorldChecksums(world));
    }
    return checksums;
}

TEST(DeterminismTest, SameCommandsTwiceGiveTheSameChecksumsAfterEveryCommand)
{
    const auto first = RunCampaign(1066, 400);
    const auto second = RunCampaign(1066, 400);
    ASSERT_EQ(first.size(), 400u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.back()[2], Date_867_1_1.GetHours() + 400 * 24);
    EXPECT_NE(RunCampaign(1067, 400), first);
}

}  // namespace
