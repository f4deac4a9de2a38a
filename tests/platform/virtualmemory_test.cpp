// Tests that protected pages refuse writes and can be made writable again.
#include <gtest/gtest.h>

#include "platform/virtualmemory.h"

TEST(VirtualMemory, ReadOnlyPagesRefuseWritesUntilMadeWritable)
{
    const size_t size = 100;
    auto* pages = static_cast<volatile uint8_t*>(AllocatePages(size));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages[99], 0);
    pages[0] = 7;
    ASSERT_TRUE(ProtectPages(const_cast<uint8_t*>(pages), size, PAGE_PROTECTION_READ_ONLY));
    EXPECT_EQ(pages[0], 7);
    EXPECT_DEATH(pages[0] = 8, "");
    ASSERT_TRUE(ProtectPages(const_cast<uint8_t*>(pages), size, PAGE_PROTECTION_READ_WRITE));
    pages[0] = 9;
    EXPECT_EQ(pages[0], 9);
    FreePages(const_cast<uint8_t*>(pages), size);
    EXPECT_EQ(AllocatePages(0), nullptr);
}
