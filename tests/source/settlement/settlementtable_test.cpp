// Tests of the settlement table: handles and generations, frees, growth without moving holdings, the
// save block of free slots, and the look-ups that give the null holding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/unit/subunit.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"

namespace {

class SettlementTableTest : public testing::Test
{
protected:
    void SetUp() override { ResetSettlementTable(); }

    CSettlementTable& Table() { return *GetSettlementTable(); }
};

TEST_F(SettlementTableTest, AFreshTableHandsOutTheFirstSlotsAtGenerationZero)
{
    EXPECT_EQ(Table().GetCapacity(), 1024u);
    EXPECT_EQ(Table().GetHighestUsedSlot(), -1);
    for (uint32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(AllocateSettlement(), slot);
    EXPECT_EQ(SettlementByIndex(2).GetType(), HOLDING_NONE);
}

TEST_F(SettlementTableTest, AFreedSlotComesBackAtTheNextGenerationAndAStaleFreeChangesNothing)
{
    for (int32_t i = 0; i < 4; ++i)
        AllocateSettlement();
    ASSERT_TRUE(FreeSettlement(2));
    const uint32_t again = AllocateSettlement();
    EXPECT_EQ(again, 0x01000002u);
    EXPECT_FALSE(FreeSettlement(2)) << "the generation of handle 2 is stale";
    EXPECT_TRUE(SettlementByIndex(again).IsValid());
    EXPECT_EQ(Table().GetLiveCount(), 4u);
    // The stale handle does not reach the slot's new holding.
    EXPECT_EQ(&SettlementByIndex(2), &GetNullSettlement());
}

TEST_F(SettlementTableTest, GrowingPastOneAndTwoPagesMovesNoHolding)
{
    std::vector<const CSettlement*> holdings;
    for (uint32_t i = 0; i < 2049; ++i)
        holdings.push_back(&SettlementByIndex(AllocateSettlement()));
    EXPECT_EQ(Table().GetCapacity(), 4096u);
    for (uint32_t slot = 0; slot < holdings.size(); ++slot)
        ASSERT_EQ(&SettlementByIndex(slot), holdings[slot]) << slot;
}

TEST_F(SettlementTableTest, AFreedSlotIsWrittenAsNoneAndReadBackKeepsItsGeneration)
{
    for (int32_t i = 0; i < 4; ++i)
        AllocateSettlement();
    FreeSettlement(2);
    const std::string text = WriteRecord(Table(), false);
    EXPECT_NE(text.find("2=none"), std::string::npos) << text;
    EXPECT_EQ(text.find("4="), std::string::npos) << "a slot never used writes nothing";

    ResetSettlementTable();
    ASSERT_EQ(ReadRecord(text, Table(), false), 1);
    EXPECT_TRUE(SettlementByIndex(3).IsValid());
    EXPECT_FALSE(SettlementByIndex(2).IsValid());
    EXPECT_EQ(AllocateSettlement(), 0x01000002u);
}

TEST_F(SettlementTableTest, AllocatingATakenSlotFailsAndASaveNamingItIsMalformed)
{
    const uint32_t handle = AllocateSettlement();
    EXPECT_EQ(AllocateSettlementAt(handle), RECORD_HANDLE_NONE);
    CLogCapture log;
    ResetSettlementTable();
    ReadRecord("0 = { type = castle }\n0 = { type = city }\n", Table(), false);
    EXPECT_EQ(SettlementByIndex(0).GetType(), HOLDING_CASTLE);
    bool malformed = false;
    for (const auto& line : log.Lines())
        malformed = malformed || std::string(line.text).find("Malformed") != std::string::npos;
    EXPECT_TRUE(malformed);
}

TEST_F(SettlementTableTest, LookUpsOutsideTheLiveHoldingsGiveTheNullHolding)
{
    const uint32_t handle = AllocateSettlement();
    FreeSettlement(handle);
    for (const uint32_t lookUp : {RECORD_HANDLE_NONE, 5000u, handle, 0x02000000u})
        EXPECT_EQ(&SettlementByIndex(lookUp), &GetNullSettlement()) << lookUp;
}

TEST_F(SettlementTableTest, TheWholeHandleFindsASlotAndAnIndexAtTheCountFindsNothing)
{
    for (int32_t i = 0; i < 6; ++i)
        AllocateSettlement();
    EXPECT_EQ(&SettlementByIndex(6), &GetNullSettlement());
    EXPECT_EQ(&SettlementByIndex(Table().GetCapacity()), &GetNullSettlement());
    // The high byte is the slot's generation: a handle of another generation is stale.
    ASSERT_TRUE(FreeSettlement(5));
    const uint32_t reused = AllocateSettlement();
    ASSERT_EQ(reused, 0x01000005u);
    EXPECT_TRUE(SettlementByIndex(0x01000005u).IsValid());
    EXPECT_EQ(&SettlementByIndex(5), &GetNullSettlement());
    EXPECT_EQ(&SettlementByIndex(0x02000005u), &GetNullSettlement());
}

TEST_F(SettlementTableTest, ASaveNamingAFarOffSlotIsRefused)
{
    CLogCapture log;
    ReadRecord("9000000 = { type = castle }\n", Table(), false);
    EXPECT_EQ(Table().GetLiveCount(), 0u);
    EXPECT_EQ(Table().GetCapacity(), 1024u);
}

TEST_F(SettlementTableTest, AHoldingWithATypeGetsItsLevyHomedInIt)
{
    const uint32_t bare = CreateSettlement(nullptr, GetNullTitle());
    EXPECT_FALSE(SettlementByIndex(bare).GetLevyUnit().IsValid());
    const uint32_t castle = CreateSettlement(nullptr, HOLDING_CASTLE, GetNullTitle());
    const CSettlement& holding = SettlementByIndex(castle);
    EXPECT_EQ(holding.GetType(), HOLDING_CASTLE);
    ASSERT_TRUE(holding.GetLevyUnit().IsValid());
    EXPECT_EQ(holding.GetLevyUnit().GetHomeHolding(), castle);
}

}  // namespace
