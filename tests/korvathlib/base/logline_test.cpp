// Tests of the values a log line writes: each as a standard stream in the "C" locale writes it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/base/log/logline.h"
#include "tests/support/logcapture.h"

namespace {

// The text one log line made of the value, beside the text a classic-locale stream makes of it.
template <class T>
std::pair<std::string, std::string> Both(const T& value)
{
    CLogCapture capture;
    LOG_LINE(LOG_KORVATH_ERROR) << value;
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    return {capture.Lines().empty() ? std::string("(no line)") : capture.Lines()[0].text, stream.str()};
}

#define EXPECT_WRITTEN_AS_A_STREAM_WRITES(value) \
    do { \
        const auto [logged, streamed] = Both(value); \
        EXPECT_EQ(logged, streamed) << #value; \
    } while (false)

}  // namespace

TEST(LogLine, IntegersOfEveryWidth)
{
    for (int64_t value :
         {int64_t(0), int64_t(-1), int64_t(7), int64_t(INT32_MIN), int64_t(INT32_MAX), INT64_MIN, INT64_MAX}) {
        EXPECT_WRITTEN_AS_A_STREAM_WRITES(value);
        EXPECT_WRITTEN_AS_A_STREAM_WRITES(int32_t(value));
        EXPECT_WRITTEN_AS_A_STREAM_WRITES(int16_t(value));
        EXPECT_WRITTEN_AS_A_STREAM_WRITES(uint64_t(value));
        EXPECT_WRITTEN_AS_A_STREAM_WRITES(uint32_t(value));
        EXPECT_WRITTEN_AS_A_STREAM_WRITES(uint16_t(value));
        EXPECT_WRITTEN_AS_A_STREAM_WRITES(static_cast<long long>(value));
        EXPECT_WRITTEN_AS_A_STREAM_WRITES(static_cast<unsigned long long>(value));
    }
    enum EPlain
    {
        PLAIN_SEVEN = 7
    };
    enum EWide : uint32_t
    {
        WIDE_TOP = 0xFFFFFFFFu
    };
    EXPECT_WRITTEN_AS_A_STREAM_WRITES(PLAIN_SEVEN);
    EXPECT_WRITTEN_AS_A_STREAM_WRITES(WIDE_TOP);
}

TEST(LogLine, CharactersAndBooleans)
{
    EXPECT_WRITTEN_AS_A_STREAM_WRITES('x');
    EXPECT_WRITTEN_AS_A_STREAM_WRITES(char(0xA7));
    EXPECT_WRITTEN_AS_A_STREAM_WRITES(uint8_t(65));
    EXPECT_WRITTEN_AS_A_STREAM_WRITES(int8_t(66));
    EXPECT_WRITTEN_AS_A_STREAM_WRITES(true);
    EXPECT_WRITTEN_AS_A_STREAM_WRITES(false);
}

TEST(LogLine, FloatingPointWithSixSignificantDigits)
{
    for (double value : {0.0, -0.0, 1.0, 0.1, -2.5, 1.0 / 3.0, 123456.0, 1234567.0, 1e20, 1e-5, 0.0001,
                         std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min()}) {
        EXPECT_WRITTEN_AS_A_STREAM_WRITES(value);
        EXPECT_WRITTEN_AS_A_STREAM_WRITES(float(value));
    }
}

TEST(LogLine, TextsAndPointers)
{
    EXPECT_WRITTEN_AS_A_STREAM_WRITES("plain \xA7Ytext\xA7!");
    EXPECT_WRITTEN_AS_A_STREAM_WRITES(std::string("a\0b", 3));
    EXPECT_WRITTEN_AS_A_STREAM_WRITES(CString("a\0b", 3));
    EXPECT_WRITTEN_AS_A_STREAM_WRITES(std::string_view("view"));
    const int32_t object = 0;
    EXPECT_WRITTEN_AS_A_STREAM_WRITES(&object);
    EXPECT_WRITTEN_AS_A_STREAM_WRITES(static_cast<const void*>(nullptr));
}

TEST(LogLine, PiecesAndManipulatorsFormOneText)
{
    CLogCapture capture;
    LOG_LINE(LOG_KORVATH_ERROR) << "Could not open " << CString("a.txt") << ", error " << 2 << ' ' << 0.5 << std::endl;
    LOG_LINE(LOG_KORVATH_ERROR) << "ends" << std::ends << std::flush;
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "Could not open a.txt, error 2 0.5\n");
    EXPECT_EQ(capture.Lines()[1].text, std::string("ends\0", 5));
}
