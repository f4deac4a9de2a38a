// Tests of the bounded formatter: a result of 255 characters fits, a longer one leaves the empty text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "korvathlib/base/formatbuffer.h"

namespace {

TEST(FormatBufferTest, AResultThatDoesNotFitLeavesTheEmptyText)
{
    struct SCase
    {
        size_t length;
        bool fits;
    };
    const SCase cases[] = {{0, true}, {1, true}, {255, true}, {256, false}, {300, false}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.length);
        const std::string text(test.length, 'x');
        char buffer[FormatBuffer256Size];
        std::memset(buffer, 'y', sizeof(buffer));
        const char* result = FormatToBuffer256(buffer, "%s", text.c_str());
        EXPECT_EQ(result, buffer);
        EXPECT_EQ(std::string(result), test.fits ? text : std::string());
    }
}

TEST(FormatBufferTest, FormatsLikePrintfWithTheDecimalPoint)
{
    char buffer[FormatBuffer256Size];
    EXPECT_STREQ(FormatToBuffer256(buffer, "%s=%d (%.2f)", "gold", -12, 2.5), "gold=-12 (2.50)");
}

}  // namespace
