// Tests that a guarded block places its object on its own pages and that read-only pages refuse writes.
#include <gtest/gtest.h>

#include <new>

#include "qvn_core/guardedblock.h"

namespace {
struct SRecord
{
    int64_t value = 41;
};
}  // namespace

TEST(GuardedBlock, ObjectIsAlignedAndReadOnlyPagesRefuseWrites)
{
    SGuardedBlock* block = AllocateGuardedBlock(sizeof(SRecord));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->protection, PAGE_PROTECTION_READ_WRITE);
    EXPECT_EQ(block->mappedSize, sizeof(SRecord) + 16);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block->object) % 16, 0u);
    EXPECT_EQ(static_cast<uint8_t*>(block->object), static_cast<uint8_t*>(block->base) + 16);

    auto* record = new (block->object) SRecord;
    record->value = 42;
    ASSERT_TRUE(ProtectGuardedBlock(block, PAGE_PROTECTION_READ_ONLY));
    EXPECT_EQ(block->protection, PAGE_PROTECTION_READ_ONLY);
    EXPECT_EQ(record->value, 42);
    EXPECT_DEATH(static_cast<volatile SRecord*>(record)->value = 43, "");
    ASSERT_TRUE(ProtectGuardedBlock(block, PAGE_PROTECTION_READ_WRITE));
    record->value = 44;
    EXPECT_EQ(record->value, 44);
    FreeGuardedBlock(block);
}

namespace {
struct SShared
{
    SShared() { ++Constructions; }
    static inline int32_t Constructions = 0;
    int64_t value = 7;
};

// More than any address space holds: the pages cannot be had.
struct SHuge
{
    char bytes[size_t(1) << 60];
};
}  // namespace

TEST(GuardedObject, AllocatedOnceConstructedOnceThenReadOnly)
{
    static CGuardedObject<SShared> shared;
    EXPECT_FALSE(shared.Construct()) << "nothing to build in before the block exists";
    ASSERT_TRUE(shared.Allocate());
    const SGuardedBlock* block = shared.GetBlock();
    EXPECT_EQ(block->protection, PAGE_PROTECTION_NONE);
    ASSERT_TRUE(shared.Allocate());
    EXPECT_EQ(shared.GetBlock(), block) << "a second allocation allocates nothing";
    const int32_t before = SShared::Constructions;
    ASSERT_TRUE(shared.Construct());
    ASSERT_TRUE(shared.Construct());
    EXPECT_EQ(SShared::Constructions, before + 1) << "a second construction constructs nothing";
    EXPECT_EQ(block->protection, PAGE_PROTECTION_READ_ONLY);
    EXPECT_EQ(&shared.Get(), static_cast<SShared*>(block->object));
    EXPECT_EQ(shared.Get().value, 7);
    EXPECT_DEATH(static_cast<volatile SShared&>(shared.Get()).value = 8, "");
}

TEST(GuardedObject, PagesThatCannotBeHadAreReported)
{
    static CGuardedObject<SHuge> huge;
    EXPECT_FALSE(huge.Allocate());
    EXPECT_FALSE(huge.IsAllocated());
    EXPECT_THROW(huge.Get(), std::bad_alloc);
}
