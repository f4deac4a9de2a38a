// Tests of the memory file: reading past the end, fixed blocks that overflow, overwrite-then-append,
// reopening, the running-sum checksum and wide text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "korvathlib/memoryfile.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"

namespace {

std::string Content(const CByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}

CByteBuffer* BufferOf(const std::string& text)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    return buffer;
}

}  // namespace

TEST(CMemoryFile, ReadingPastTheEndGives255AndTurnsBad)
{
    uint8_t block[5] = {'a', 'b', 'c', 'd', 'e'};
    CMemoryFile file(block, 5, false, FILE_MODE_TEXT);
    for (uint8_t expected : block)
        EXPECT_EQ(file.ReadChar(), expected);
    EXPECT_TRUE(file.IsGood());
    EXPECT_EQ(file.ReadChar(), 255);
    EXPECT_EQ(file.GetPosition(), 6);
    EXPECT_FALSE(file.IsGood());
    EXPECT_TRUE(file.Seek(5));
    EXPECT_FALSE(file.Seek(6));
    EXPECT_FALSE(file.Seek(-1));
}

TEST(CMemoryFile, ReadIsAllOrNothing)
{
    uint8_t block[5] = {1, 2, 3, 4, 5};
    CMemoryFile file(block, 5, false, FILE_MODE_BINARY);
    ASSERT_TRUE(file.Seek(3));
    uint8_t out[4] = {};
    EXPECT_FALSE(file.Read(out, 4));
    EXPECT_EQ(file.GetPosition(), 3);
    EXPECT_TRUE(file.Read(out, 2));
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(file.GetPosition(), 5);
}

TEST(CMemoryFile, FixedBlockDropsWritesThatDoNotFit)
{
    uint8_t block[4] = {};
    CMemoryFile file(block, 4, true, FILE_MODE_BINARY);
    file.Write("abc", 3);
    EXPECT_TRUE(file.IsGood());
    file.Write("de", 2);
    EXPECT_TRUE(file.HasOverflowed());
    file.WriteByte('f');
    EXPECT_EQ(file.GetLength(), 4);
    EXPECT_EQ(std::memcmp(block, "abcf", 4), 0);
    EXPECT_FALSE(file.IsGood());
    EXPECT_TRUE(file.Rewind());
    EXPECT_TRUE(file.IsGood());
}

TEST(CMemoryFile, WritesOverwriteThenAppend)
{
    CByteBuffer buffer;
    buffer.Append("01234", 5);
    CMemoryFile file(&buffer, true, FILE_MODE_BINARY, false);
    ASSERT_TRUE(file.Seek(2));
    file.Write("abcdef", 6);
    EXPECT_EQ(Content(buffer), "01abcdef");
    EXPECT_EQ(file.GetPosition(), 8);
    file.WriteInt(0x04030201);
    EXPECT_EQ(Content(buffer).substr(8), std::string("\x01\x02\x03\x04", 4));
}

TEST(CMemoryFile, ReopenAppendsKeepsOrEmpties)
{
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, FILE_MODE_TEXT, false);
    file.WriteString("abc");
    ASSERT_TRUE(file.Reopen(FILE_MODE_TEXT, true, "+"));
    EXPECT_EQ(file.GetPosition(), 3);
    file.WriteString("d");
    EXPECT_EQ(Content(buffer), "abcd");
    ASSERT_TRUE(file.Reopen(FILE_MODE_BINARY, false, ""));
    EXPECT_EQ(file.ReadChar(), 'a');
    EXPECT_TRUE(file.IsBinary());
    ASSERT_TRUE(file.Reopen(FILE_MODE_TEXT, true, ""));
    EXPECT_EQ(buffer.GetLength(), 0);
    EXPECT_FALSE(file.Reopen(FILE_MODE_WIDE_TEXT, false, ""));
}

TEST(CMemoryFile, ChecksumIsTheRunningSum)
{
    struct
    {
        std::string content;
        uint32_t expected;
    } cases[] = {
        {"abc", 19268170u},
        {"", 0u},
        {std::string(257, '\xFF'), 4294967295u},  // both sums reach 65,535 and stay there
        {std::string(258, '\xFF'), 16711935u},
        {"\x01", 65537u},
    };
    for (const auto& c : cases) {
        CMemoryFile file(BufferOf(c.content), false, FILE_MODE_BINARY, true);
        EXPECT_EQ(file.GetChecksum(-1), c.expected) << c.content.size() << " bytes";
        EXPECT_EQ(file.GetPosition(), int32_t(c.content.size()));
    }
    CMemoryFile file(BufferOf("abc"), false, FILE_MODE_BINARY, true);
    EXPECT_EQ(file.GetChecksum(0), 0u);
    EXPECT_EQ(file.GetChecksum(1), (97u << 16) + 97u);
}

TEST(CMemoryFile, LineCounterCountsAfterALineFeed)
{
    CMemoryFile file(BufferOf("a\nb"), false, FILE_MODE_TEXT, true);
    file.ReadChar();
    EXPECT_EQ(file.ReadChar(), '\n');
    EXPECT_EQ(file.GetLine(), 1);
    // A pushed-back line feed is counted again when re-read unless the reader steps the counter back.
    file.PushBack();
    EXPECT_EQ(file.ReadChar(), '\n');
    EXPECT_EQ(file.ReadChar(), 'b');
    EXPECT_EQ(file.GetLine(), 2);
}

TEST(CMemoryFile, WideText)
{
    EXPECT_THROW(CMemoryFile(nullptr, false, FILE_MODE_WIDE_TEXT, false), CFileException);

    CByteBuffer buffer;
    CMemoryFile writer(&buffer, true, FILE_MODE_WIDE_TEXT, false);
    writer.WriteString("hi");
    EXPECT_EQ(Content(buffer), std::string("\xFE\xFFh\0i\0", 6));

    CMemoryFile marked(&buffer, false, FILE_MODE_WIDE_TEXT, false);
    EXPECT_TRUE(marked.IsWide());
    EXPECT_EQ(marked.GetPosition(), 2);
    CByteBuffer plain;
    plain.Append("ab", 2);
    CMemoryFile unmarked(&plain, false, FILE_MODE_WIDE_TEXT, false);
    EXPECT_FALSE(unmarked.IsWide());
    EXPECT_EQ(unmarked.GetPosition(), 0);
}

TEST(CMemoryFile, ReadFromCopiesFromAnotherFile)
{
    CMemoryFile source(BufferOf("abcdef"), false, FILE_MODE_BINARY, true);
    ASSERT_TRUE(source.Seek(1));
    CByteBuffer buffer;
    CMemoryFile target(&buffer, true, FILE_MODE_BINARY, false);
    EXPECT_TRUE(target.ReadFrom(source, 3));
    EXPECT_EQ(Content(buffer), "bcd");
    EXPECT_FALSE(target.ReadFrom(source, 5));

    uint8_t block[2];
    CMemoryFile small(block, 2, true, FILE_MODE_BINARY);
    ASSERT_TRUE(source.Rewind());
    EXPECT_FALSE(small.ReadFrom(source, 3));
    EXPECT_TRUE(small.ReadFrom(source, 2));
    EXPECT_EQ(small.GetLength(), 2);
}
