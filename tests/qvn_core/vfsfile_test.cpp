// Tests of files on the virtual file system: open failures, text writes, appends, reads and checksums.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "korvathlib/base/log/logchannel.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

using CVFSFileTest = CVirtualFileSystemTest;

namespace {

// The running-sum checksum of the first n bytes (-1, or more than there are: all of them), as a file
// that holds the bytes in memory computes it.
uint32_t ChecksumOf(const std::string& bytes, int32_t n)
{
    const int64_t count = n == -1 || size_t(n) > bytes.size() ? int64_t(bytes.size()) : std::max(n, 0);
    uint32_t a = 0;
    uint32_t b = 0;
    CFile::AddToChecksum(a, b, reinterpret_cast<const uint8_t*>(bytes.data()), count);
    return (a << 16) + b;
}

}  // namespace

TEST_F(CVFSFileTest, MissingFileLogsAndThrowsUnlessItIsALog)
{
    MountAll();
    CLogCapture capture;
    try {
        CVFSFile file("common/missing.txt");
        FAIL() << "opened a missing file";
    } catch (const CFileException& exception) {
        EXPECT_EQ(exception.GetMessage(), "Could not open file: common/missing.txt, error: not found");
        EXPECT_NE(exception.GetDescription().find("virtualfilesystem.cpp, line: "), std::string::npos);
    }
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "Could not open file: common/missing.txt, error: not found\n");
    EXPECT_EQ(capture.Lines()[0].file, "virtualfilesystem.cpp");
    EXPECT_EQ(capture.Lines()[0].channel, LOG_KORVATH_ERROR);

    EXPECT_THROW(CVFSFile("logs/game.log"), CFileException);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_THROW(CVFSFile("../outside.txt"), CFileException);
    EXPECT_EQ(capture.Lines().back().text,
              "Could not open file: ../outside.txt, error: filename is illegal or insecure\n");
}

TEST_F(CVFSFileTest, TextModeWritesLineFeedsAsCarriageReturnLineFeed)
{
    MountAll();
    const CString text = "one\ntwo\nthree";
    CVFSFile("text.txt", FILE_MODE_TEXT, true).WriteString(text);
    CVFSFile("binary.txt", FILE_MODE_BINARY, true).WriteString(text);
    EXPECT_EQ(m_User.ReadFile("text.txt"), "one\r\ntwo\r\nthree");
    EXPECT_EQ(m_User.ReadFile("binary.txt"), text);
}

TEST_F(CVFSFileTest, PlusInTheModeAppendsAnythingElseTruncates)
{
    MountAll();
    struct
    {
        const char* mode;
        const char* expected;
    } cases[] = {{"+", "oldnew"}, {"a+", "oldnew"}, {"", "new"}, {"w", "new"}, {nullptr, "new"}};
    for (const auto& c : cases) {
        m_User.WriteFile("logs/x.txt", "old");
        CVFSFile("logs/x.txt", FILE_MODE_BINARY, true, c.mode).WriteString("new");
        EXPECT_EQ(m_User.ReadFile("logs/x.txt"), c.expected) << (c.mode ? c.mode : "null");
    }
}

TEST_F(CVFSFileTest, WritesCreateFoldersAndNumbersAreLittleEndian)
{
    MountAll();
    {
        CVFSFile file("a/b/numbers.bin", FILE_MODE_BINARY, true);
        file.WriteInt(0x01020304);
        file.WriteByte(0xFF);
        file.Write("xy", 2);
        EXPECT_TRUE(file.Flush());
        EXPECT_STREQ(file.GetRealDir(), m_User.Path().c_str());
    }
    EXPECT_EQ(m_User.ReadFile("a/b/numbers.bin"), std::string("\x04\x03\x02\x01\xFFxy", 7));
}

TEST_F(CVFSFileTest, ReadCharCountsLinesAndEndsWithFF)
{
    m_Content.WriteFile("lines.txt", "a\nb");
    MountAll();
    CVFSFile file("lines.txt", FILE_MODE_TEXT);
    EXPECT_STREQ(file.GetRealDir(), m_Content.Path().c_str());
    std::string read;
    std::vector<int32_t> lines;
    for (int i = 0; i < 4; ++i) {
        read += char(file.ReadChar());
        lines.push_back(file.GetLine());
    }
    EXPECT_EQ(read, "a\nb\xFF");
    EXPECT_EQ(lines, (std::vector<int32_t>{1, 1, 2, 2}));
    EXPECT_FALSE(file.IsGood());
    EXPECT_TRUE(file.Rewind());
    EXPECT_TRUE(file.IsGood());
    EXPECT_EQ(file.ReadChar(), 'a');
    file.PushBack();
    EXPECT_EQ(file.ReadChar(), 'a');
    EXPECT_EQ(file.ReadChar(), '\n');
}

TEST_F(CVFSFileTest, ReadReadAllSeekAndReopen)
{
    m_Content.WriteFile("data.bin", "0123456789");
    MountAll();
    CVFSFile file("data.bin");
    EXPECT_EQ(file.GetLength(), 10);
    CByteBuffer all;
    EXPECT_TRUE(file.ReadAll(all));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(all.GetData()), size_t(all.GetLength())), "0123456789");
    ASSERT_TRUE(file.Seek(6));
    char four[4];
    EXPECT_TRUE(file.Read(four, 4));
    EXPECT_EQ(std::string(four, 4), "6789");
    EXPECT_THROW(file.Read(four, 1), CFileException);
    EXPECT_FALSE(file.Seek(-1));

    ASSERT_TRUE(file.Reopen(FILE_MODE_TEXT, true, ""));
    file.WriteString("re\n");
    file.Flush();
    EXPECT_EQ(m_User.ReadFile("data.bin"), "re\r\n");
    EXPECT_TRUE(file.IsWrite());
    EXPECT_FALSE(file.IsBinary());
}

TEST_F(CVFSFileTest, ChecksumMatchesTheRunningSumAcrossBlocks)
{
    std::string bytes(600000, '\0');
    std::mt19937 random(7);
    for (char& c : bytes)
        c = char(random());
    m_Content.WriteFile("big.bin", bytes);
    m_Content.WriteFile("empty.bin", "");
    m_Content.WriteFile("one.bin", "\x01");
    MountAll();

    EXPECT_EQ(CVFSFile("empty.bin").GetChecksum(-1), 0u);
    EXPECT_EQ(CVFSFile("one.bin").GetChecksum(-1), 65537u);

    CVFSFile file("big.bin");
    for (int32_t n : {-1, 5, 262144, 262145, 600000, 700000}) {
        EXPECT_EQ(file.GetChecksum(n), ChecksumOf(bytes, n)) << n;
    }
    file.ReadChar();
    file.ReadChar();
    EXPECT_EQ(file.GetChecksum(-1), ChecksumOf(bytes, -1));
}
