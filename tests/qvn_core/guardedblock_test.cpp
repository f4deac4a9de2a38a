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
