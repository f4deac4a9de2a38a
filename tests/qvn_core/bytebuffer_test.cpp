// Tests of the byte buffer's growth rule and cuts, and of the engine exception's description.
#include <gtest/gtest.h>

#include <cstring>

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
