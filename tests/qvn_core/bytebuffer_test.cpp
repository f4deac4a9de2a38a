// Tests of the byte buffer's growth rule and cuts, and of the engine exception's description.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "korvathlib/base/cstring.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"

TEST(CByteBuffer, GrowsToTwiceTheCapacityOrWhatIsNeeded)
{
    CByteBuffer buffer;
    const uint8_t ten[10] = {};
    buffer.Append(ten, 10);
    EXPECT_EQ(buffer.GetCapacity(), 10);
    buffer.AppendChar(1);
    EXPECT_EQ(buffer.GetCapacity(), 20);
    EXPECT_EQ(buffer.GetLength(), 11);
    EXPECT_EQ(buffer.GetData()[10], 1);
}

TEST(CByteBuffer, MidClipsToTheLength)
{
    CByteBuffer buffer;
    buffer.Append("abcde", 5);
    struct
    {
        int32_t a, b;
        const char* expected;
    } cases[] = {{2, 100, "cde"}, {0, 2, "ab"}, {3, 3, ""}, {4, 2, ""}, {7, 9, ""}, {-3, 1, "a"}};
    for (const auto& c : cases) {
        const CByteBuffer part = buffer.Mid(c.a, c.b);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(part.GetData()), size_t(part.GetLength())), c.expected)
            << c.a << ".." << c.b;
    }
}

TEST(CByteBuffer, CopiesAreDeepAndMovesEmptyTheSource)
{
    CByteBuffer buffer;
    buffer.Append("xyz", 3);
    CByteBuffer copy(buffer);
    copy.GetData()[0] = 'q';
    EXPECT_EQ(buffer.GetData()[0], 'x');
    CByteBuffer moved(std::move(buffer));
    EXPECT_EQ(moved.GetLength(), 3);
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_EQ(buffer.GetData(), nullptr);
}

TEST(CException, DescriptionNamesFileLineAndMessage)
{
    const CFileException exception(12, "qvn_core/file.cpp", "Could not open file: a.txt");
    EXPECT_EQ(exception.GetDescription(),
              "Exception in: qvn_core/file.cpp, line: 12. Description: Could not open file: a.txt");
}

TEST(CByteBuffer, InsertMovesTheTailUp)
{
    struct
    {
        int32_t position;
        const char* expected;
    } cases[] = {{0, "XYabc"}, {1, "aXYbc"}, {3, "abcXY"}, {9, "abcXY"}, {-2, "XYabc"}};
    for (const auto& c : cases) {
        CByteBuffer buffer;
        buffer.Append("abc", 3);
        buffer.Insert(c.position, "XY", 2);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength())), c.expected)
            << c.position;
    }
    CByteBuffer self;
    self.Append("abc", 3);
    self.Insert(1, self.GetData(), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(self.GetData()), size_t(self.GetLength())), "aabcbc");
}

TEST(CByteBuffer, RemoveCarriageReturnsStopsAtTheFirstNul)
{
    struct
    {
        std::string bytes;
        const char* expected;
    } cases[] = {{"one\r\ntwo\r\n", "one\ntwo\n"}, {"end\r", "end"}, {"a\0b", "a"}, {"", ""}, {"\r\r", ""}};
    for (const auto& c : cases) {
        CByteBuffer buffer;
        buffer.Append(c.bytes.data(), int32_t(c.bytes.size()));
        EXPECT_EQ(buffer.RemoveCarriageReturns(), c.expected);
    }
}

TEST(CByteBuffer, Base64RoundTripAndBadLengths)
{
    CByteBuffer buffer;
    buffer.Append("\x00\x01\x02\xFF", 4);
    const CString text = buffer.ToBase64();
    EXPECT_EQ(text, "AAEC/w==");
    CByteBuffer decoded;
    decoded.Append("x", 1);
    decoded.AppendFromBase64(text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(decoded.GetData()), size_t(decoded.GetLength())),
              std::string("x\x00\x01\x02\xFF", 5));
    EXPECT_THROW(decoded.AppendFromBase64("abc"), std::runtime_error);
    EXPECT_EQ(decoded.GetLength(), 5);
    decoded.AppendFromBase64("");
    EXPECT_EQ(decoded.GetLength(), 5);
    EXPECT_EQ(CByteBuffer().ToBase64(), "");
}
