// Tests of the version record: text and file checksums, the display letters and the script block.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/version.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"
#include "tests/support/vfsfixture.h"

TEST(CVersionTest, StringChecksums)
{
    EXPECT_EQ(ChecksumString(""), 0);
    EXPECT_EQ(ChecksumString("abc"), 0x0126024A);
    // Bytes from 0x80 count as negative: 'a' + (-23) = 74, then b = 97 + 74.
    EXPECT_EQ(ChecksumString("a\xE9"), int32_t((74u << 16) | 171u));
    // A negative sum keeps its sign bits in the high half.
    EXPECT_EQ(ChecksumString("\xFF"), int32_t(0xFFFFFFFFu));

    CVersion version("1.0", 5);
    version.AddStringChecksum("abc");
    version.AddStringChecksum("abc");
    EXPECT_EQ(version.GetDataChecksum(), 5 + 2 * 0x0126024A);
}

TEST(CVersionTest, DisplayLetters)
{
    const struct
    {
        int32_t executable;
        int32_t data;
        const char* expected;
    } cases[] = {
        {0, 0, "3.3.5.1 (AAAA)"},
        {0, -1, "3.3.5.1 (BBBB)"},
        // 27 = 0x1B: 27 % 26, 1 % 26, then 0 and 0.
        {20, 7, "3.3.5.1 (BBAA)"},
        // The sum wraps: INT32_MAX + 1 is INT32_MIN.
        {INT32_MAX, 1, "3.3.5.1 (YIUY)"},
    };
    for (const auto& c : cases) {
        CVersion version("3.3.5.1", c.data);
        version.SetExecutableChecksum(c.executable);
        EXPECT_EQ(version.GetDisplayText(), c.expected) << c.executable << " " << c.data;
    }
}

TEST(CVersionTest, WritesAndReadsItsBlock)
{
    CVersion version("3.3.5.1", -42);
    version.SetExecutableChecksum(1234);
    for (bool binary : {false, true}) {
        const std::string written = WriteRecord(version, binary);
        if (!binary) {
            EXPECT_EQ(written, "\texecutable=1234\n\tdata=-42\n\tname=\"3.3.5.1\"\n}\n");
        }
        CVersion read("", 0);
        EXPECT_EQ(ReadRecord(written, read, binary), 1);
        EXPECT_EQ(read.GetExecutableChecksum(), 1234);
        EXPECT_EQ(read.GetDataChecksum(), -42);
        EXPECT_EQ(read.GetName(), "3.3.5.1");
        EXPECT_EQ(read.GetMinValue(), CFixedPoint());
    }
}

TEST(CVersionTest, ReadsNumbersAsTheCLibraryDoesAndReportsTheRest)
{
    CLogCapture capture;
    CVersion read("", 7);
    ReadRecord("executable=0x10 data=010 minValue=1.5 name=cache", read, false);
    EXPECT_EQ(read.GetExecutableChecksum(), 16);
    EXPECT_EQ(read.GetDataChecksum(), 8);
    EXPECT_EQ(read.GetMinValue(), CFixedPoint::FromRaw(1500));
    EXPECT_EQ(read.GetName(), "cache");
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(WriteRecord(read, false), "\texecutable=16\n\tdata=8\n\tname=\"cache\"\n\tminValue=1.500\n}\n");

    ReadRecord("data=none executable=\"\" colour=red", read, false);
    EXPECT_EQ(read.GetDataChecksum(), 8);
    EXPECT_EQ(read.GetExecutableChecksum(), 16);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_NE(capture.Lines()[0].text.find("Malformed"), std::string::npos);
    EXPECT_NE(capture.Lines()[1].text.find("Unexpected"), std::string::npos);
}

using CVersionFilesTest = CVirtualFileSystemTest;

TEST_F(CVersionFilesTest, FolderChecksumsSkipSvnAndFollowSubFolders)
{
    m_Content.WriteFile("common/a.txt", "abc");
    m_Content.WriteFile("common/b.csv", "ignored");
    m_Content.WriteFile("common/sub/c.txt", "\xFF");
    m_Content.WriteFile("common/.svn/d.txt", "never read");
    MountAll();

    EXPECT_EQ(ChecksumFile("common/a.txt"), 0x0126024A);
    // File bytes are unsigned: 255 and 255.
    EXPECT_EQ(ChecksumFile("common/sub/c.txt"), int32_t((255u << 16) | 255u));
    EXPECT_EQ(ChecksumFile("common/missing.txt"), 0);
    EXPECT_EQ(ChecksumFile(""), 0);

    CVersion flat("data", 1);
    flat.AddDirectoryChecksum("common", ".txt", false);
    EXPECT_EQ(flat.GetDataChecksum(), 1 + 0x0126024A);
    CVersion deep("data", 1);
    deep.AddDirectoryChecksum("common", ".txt", true);
    EXPECT_EQ(deep.GetDataChecksum(), 1 + 0x0126024A + int32_t((255u << 16) | 255u));
}

TEST(CVersionTest, VersionNumbersAreTheDottedPartsAsAtoiReadsThem)
{
    using Numbers = std::array<int32_t, 4>;
    const struct
    {
        const char* text;
        Numbers numbers;
    } cases[] = {
        {"3.3.5.1", {3, 3, 5, 1}},   {"3.3.5.1 Orvel", {3, 3, 5, 1}},
        {"2.1", {2, 1, 0, 0}},       {"", {0, 0, 0, 0}},
        {"1.2.3.4.5", {1, 2, 3, 4}}, {"3.x.5b.-1", {3, 0, 5, -1}},
        {" 4.5", {0, 0, 0, 0}},      {"99999999999.1", {INT32_MAX, 1, 0, 0}},
        {"2..7", {2, 0, 7, 0}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(ParseVersionNumbers(test.text), test.numbers) << test.text;
        EXPECT_EQ(CVersion(test.text, 0).GetNumbers(), test.numbers) << test.text;
    }
    EXPECT_EQ(ParseVersionNumbers(GetCurrentVersion()), (Numbers{3, 3, 5, 1}));
}
