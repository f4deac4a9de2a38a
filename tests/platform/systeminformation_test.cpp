// Tests of the machine facts the settings log at start-up.
#include <gtest/gtest.h>

#include "platform/systeminformation.h"

TEST(SystemInformation, TheMachineIsDescribed)
{
    EXPECT_GT(GetPhysicalMemorySize(), uint64_t(16) << 20);
    EXPECT_GE(GetProcessorCount(), 1);
#if defined(__x86_64__)
    EXPECT_EQ(GetProcessorArchitecture(), PROCESSOR_ARCHITECTURE_X64);
#endif
    SOperatingSystemVersion version;
    ASSERT_TRUE(GetOperatingSystemVersion(version));
    ASSERT_FALSE(version.name.empty());
    EXPECT_EQ(version.name.back(), ' ');
}
