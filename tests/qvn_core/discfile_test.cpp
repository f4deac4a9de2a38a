// Tests of files on host paths: folder creation, line ends per mode, wide text, reading and checksums.
#include <gtest/gtest.h>

#include <filesystem>

#include "qvn_core/bytebuffer.h"
#include "qvn_core/discfile.h"
#include "qvn_core/exception.h"
#include "tests/support/tempdir.h"

TEST(CDiscFileTest, CreatesTheFoldersAlongThePath)
{
    CTempDir folder;
    for (const std::string relative : {"a/b/c/file.txt", "a//d///file.txt", "e/file.txt"}) {
        CDiscFile(folder / relative, FILE_MODE_BINARY).WriteString("x");
        EXPECT_EQ(folder.ReadFile(relative), "x") << relative;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a/d"));
    // A leading separator is stepped over: an absolute path is created like a clean one.
    CDiscFile(folder.Path() + "//f/g.txt", FILE_MODE_BINARY);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "f"));
}

TEST(CDiscFileTest, LineEndsAndByteOrderMarkPerMode)
{
    CTempDir folder;
    struct
    {
        int32_t mode;
        const char* expected;
        size_t size;
    } cases[] = {
        {FILE_MODE_TEXT, "a\r\nb\r\n", 6},
        {FILE_MODE_BINARY, "a\nb\n", 4},
        // A byte written on its own stays one byte.
        // clang-format off
        {FILE_MODE_WIDE_TEXT, "\xFF\xFE" "a\0\n\0b\0\n", 9},
        // clang-format on
    };
    for (const auto& c : cases) {
        {
            CDiscFile file(folder / "out.txt", c.mode);
            file.WriteString("a\nb");
            file.WriteByte('\n');
        }
        EXPECT_EQ(folder.ReadFile("out.txt"), std::string(c.expected, c.size)) << c.mode;
    }
}

TEST(CDiscFileTest, ReadsBackAfterReopening)
{
    CTempDir folder;
    CDiscFile file(folder / "data.bin", FILE_MODE_BINARY);
    file.WriteInt(0x0A0B0C0D);
    file.Write("rest", 4);
    EXPECT_EQ(file.GetLength(), 8);
    ASSERT_TRUE(file.Reopen(FILE_MODE_BINARY, false, ""));
    EXPECT_EQ(file.ReadChar(), 0x0D);
    char rest[7];
    EXPECT_TRUE(file.Read(rest, 7));
    EXPECT_EQ(std::string(rest + 3, 4), "rest");
    EXPECT_FALSE(file.Read(rest, 1));
    EXPECT_EQ(file.ReadChar(), 0xFF);
    EXPECT_FALSE(file.IsGood());

    ASSERT_TRUE(file.Seek(4));
    CByteBuffer all;
    EXPECT_TRUE(file.ReadAll(all));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(all.GetData()), size_t(all.GetLength())), "rest");

    // The checksum starts where the file stands: "st" gives a = 's' + 't', b = 's' + a.
    ASSERT_TRUE(file.Seek(6));
    EXPECT_EQ(file.GetChecksum(-1), uint32_t((('s' + 't') << 16) + 's' + 's' + 't'));
}

TEST(CDiscFileTest, PlusInTheFlagsAppendsAnythingElseTruncates)
{
    CTempDir folder;
    CDiscFile file(folder / "save.txt", FILE_MODE_BINARY);
    file.WriteString("body");
    ASSERT_TRUE(file.Reopen(FILE_MODE_BINARY, true, "+"));
    file.WriteString(" checksum");
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(folder.ReadFile("save.txt"), "body checksum");
    ASSERT_TRUE(file.Reopen(FILE_MODE_BINARY, true, ""));
    file.WriteString("new");
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(folder.ReadFile("save.txt"), "new");

    CDiscFile wide(folder / "wide.txt", FILE_MODE_WIDE_TEXT);
    wide.WriteString("a");
    ASSERT_TRUE(wide.Reopen(FILE_MODE_WIDE_TEXT, true, "+"));
    wide.WriteString("b");
    ASSERT_TRUE(wide.Flush());
    // clang-format off
    EXPECT_EQ(folder.ReadFile("wide.txt"), std::string("\xFF\xFE" "a\0b\0", 6));
    // clang-format on
}

TEST(CDiscFileTest, WideModeOpensNothingForReadingAndFailuresThrow)
{
    CTempDir folder;
    CDiscFile file(folder / "wide.txt", FILE_MODE_WIDE_TEXT);
    EXPECT_FALSE(file.Reopen(FILE_MODE_WIDE_TEXT, false, ""));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.ReadChar(), 0xFF);
    EXPECT_THROW(file.WriteString("x"), CFileException);

    std::filesystem::create_directories(folder / "taken");
    try {
        CDiscFile blocked(folder / "taken", FILE_MODE_BINARY);
        FAIL() << "opened a folder for writing";
    } catch (const CFileException& exception) {
        EXPECT_EQ(exception.GetMessage(), "Could not open file: " + folder / "taken");
    }
}
