// Tests of the shared null objects: made once, never valid, the same for every failed look-up, and in
// read-only memory once made, so a write into one faults where it happens.
#include <gtest/gtest.h>

#include "qvn_core/guardedblock.h"
#include "source/artifact/artifact.h"
#include "source/artifact/artifactspawn.h"
#include "source/artifact/artifacttype.h"
#include "source/bloodline/bloodline.h"
#include "source/bloodline/bloodlinetype.h"
#include "source/dlc_metadata/expansionrecommendation.h"
#include "source/dlc_metadata/featuredcharacter.h"
#include "source/gamestate/recordpools.h"
#include "source/government/rulerfeat.h"
#include "source/offmap_history/offmappolicy.h"
#include "source/offmap_history/offmappowertype.h"
#include "source/offmap_history/offmapstatus.h"
#include "source/portrait/portraitproperty.h"
#include "source/settlement/holdingtype.h"
#include "source/settlement/settlement.h"
#include "source/society_object/societyrank.h"
#include "source/society_object/societytype.h"
#include "source/tributary/tributarytype.h"
#include "source/vl_application/nullobjects.h"
#include "source/wonder/wondertype.h"
#include "source/wonder_upgrade/wonderupgradetype.h"

namespace {
class NullObjectsTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CreateNullObjects()); }
};

TEST_F(NullObjectsTest, EveryGuardedNullObjectIsMadeOnceAndReadOnly)
{
    int32_t guarded = 0;
    for (const SNullObjectEntry& entry : GetNullObjectTable()) {
        if (entry.store == nullptr)
            continue;
        ++guarded;
        const CGuardedObjectBase& store = entry.store();
        ASSERT_TRUE(store.IsConstructed()) << entry.name;
        EXPECT_EQ(store.GetBlock()->protection, PAGE_PROTECTION_READ_ONLY) << entry.name;
    }
    EXPECT_EQ(guarded, 23);
    // A second run changes nothing: the blocks stay where they are.
    const SGuardedBlock* holding = GetNullSettlementStore().GetBlock();
    ASSERT_TRUE(CreateNullObjects());
    EXPECT_EQ(GetNullSettlementStore().GetBlock(), holding);
}

TEST_F(NullObjectsTest, EveryValidityTestAnswersFalse)
{
    EXPECT_FALSE(CArtifact::GetNull().IsValid());
    EXPECT_FALSE(GetNullSocietyRank().IsValid());
    EXPECT_FALSE(CSociety::GetNull().IsValid());
    EXPECT_FALSE(GetNullSocietyType().IsValid());
    EXPECT_FALSE(GetNullArtifactSpawn().IsValid());
    EXPECT_FALSE(GetNullPortraitProperty().IsValid());
    EXPECT_FALSE(GetNullArtifactType().IsValid());
    EXPECT_FALSE(GetNullSettlement().IsValid());
    EXPECT_FALSE(COffmapPower::GetNull().IsValid());
    EXPECT_FALSE(GetNullOffmapPolicy().IsValid());
    EXPECT_FALSE(GetNullOffmapStatus().IsValid());
    EXPECT_FALSE(GetNullOffmapPowerType().IsValid());
    EXPECT_FALSE(GetNullHoldingType().IsValid());
    EXPECT_FALSE(GetNullTributaryType().IsValid());
    EXPECT_FALSE(GetNullBloodlineType().IsValid());
    EXPECT_FALSE(CBloodline::GetNull().IsValid());
    EXPECT_FALSE(GetNullFeaturedCharacter().IsValid());
    EXPECT_FALSE(GetNullExpansionRecommendation().IsValid());
    EXPECT_FALSE(GetNullRulerFeat().IsValid());
    EXPECT_FALSE(GetNullWonderUpgradeType().IsValid());
    EXPECT_FALSE(GetNullWonderType().IsValid());
    EXPECT_FALSE(CWonder::GetNull().IsValid());
    EXPECT_FALSE(CWonderUpgrade::GetNull().IsValid());
}

TEST_F(NullObjectsTest, FailedLookUpsGiveTheSameAddressEveryTime)
{
    CRecordPools pools;
    const uint32_t missing = 0x05000123u;
    EXPECT_EQ(&pools.GetArtifacts().Resolve(missing), &CArtifact::GetNull());
    EXPECT_EQ(&pools.GetArtifacts().Resolve(RECORD_HANDLE_NONE), &CArtifact::GetNull());
    EXPECT_EQ(&pools.GetWonders().Resolve(missing), &CWonder::GetNull());
    EXPECT_EQ(&pools.GetSocieties().Resolve(missing), &CSociety::GetNull());
    EXPECT_EQ(&pools.GetSocieties().Resolve(RECORD_HANDLE_NONE), &pools.GetSocieties().Resolve(missing));
    EXPECT_EQ(&GetNullSettlement(), &GetNullSettlement());
    EXPECT_EQ(static_cast<const void*>(&GetNullSettlement()), GetNullSettlementStore().GetBlock()->object);
}

TEST_F(NullObjectsTest, TheNullHoldingReadsItsDefaultsAndAWriteIntoItFaults)
{
    const CSettlement& holding = GetNullSettlement();
    EXPECT_EQ(holding.GetType(), HOLDING_NONE);
    EXPECT_EQ(holding.GetSettlementValue(), 0);
    EXPECT_EQ(GetNullHoldingType().GetNumber(), HOLDING_NONE);
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(GetNullSettlement().SetSettlementValue(5), "");
}

// An object no address space can hold.
struct SUnplaceable
{
    char bytes[size_t(1) << 60];
};
CGuardedObject<SUnplaceable> Unplaceable;

TEST(NullObjectsStartUp, AnObjectThatCannotBeMadeEndsTheStartUpWithAMessage)
{
    const SNullObjectEntry table[] = {
        {"holding", &GetNullSettlementStore, nullptr},
        {"unplaceable", []() -> CGuardedObjectBase& { return Unplaceable; }, nullptr},
    };
    CString failed;
    EXPECT_FALSE(CreateNullObjects(table, &failed));
    EXPECT_EQ(failed, "unplaceable");
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(CreateNullObjectsOrEnd(table), testing::ExitedWithCode(1), "No memory for the null unplaceable");
}
}  // namespace
