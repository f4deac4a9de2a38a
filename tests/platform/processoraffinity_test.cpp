// Tests of the processor the main thread is pinned to.
#include <gtest/gtest.h>

#include "platform/processoraffinity.h"

TEST(ProcessorAffinityTest, TheMainThreadGoesOnTheProcessorPastTheMiddle)
{
    struct SCase
    {
        uint64_t mask;
        int32_t processor;
    };
    const SCase cases[] = {
        {0xF, 2}, {0x3, 1}, {0x1, -1}, {0x0, -1}, {0x55, 4}, {0x8000000000000001ull, 63}, {0xFF, 4}, {0x7, 1},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ChooseMainThreadProcessor(c.mask), c.processor) << std::hex << c.mask;
}
