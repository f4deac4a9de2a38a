// Tests of ZIP archives: writing members Debian's unzip accepts, data descriptors for targets that cannot
// seek, reading the methods other writers use, and refusing damaged or hostile archives.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "korvathlib/memoryfile.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/discfile.h"
#include "qvn_core/ziparchive.h"
#include "tests/support/buffertext.h"
#include "tests/support/logcapture.h"
#include "tests/support/tempdir.h"
#include "tests/support/testdata.h"

namespace {

// A memory file over its own growable buffer holding the bytes.
struct SMemory
{
    explicit SMemory(const std::string& bytes = "", bool write = false, int32_t mode = FILE_MODE_BINARY)
        : file(new CByteBuffer, write, mode, true)
    {
        file.GetBuffer()->Append(bytes.data(), int32_t(bytes.size()));
        file.SetName("test.zip");
    }
    std::string Bytes() const { return Text(*file.GetBuffer()); }

    CMemoryFile file;
};

// A write target that cannot seek back, as a pipe or a socket.
class CForwardOnlyFile : public CFile
{
public:
    CForwardOnlyFile() : CFile("stream.zip", FILE_MODE_BINARY) { m_Write = true; }

    uint8_t ReadChar() override { return 0xFF; }
    bool ReadAll(CByteBuffer&) override { return false; }
    bool Reopen(int32_t, bool, const char*) override { return false; }
    bool Read(void*, int32_t) override { return false; }
    bool IsOpen() override { return true; }
    void WriteString(const CString& text) override { m_Data += text; }
    void WriteInt(int32_t) override {}
    void WriteByte(uint8_t value) override { m_Data += char(value); }
    void Write(const void* data, int32_t n) override { m_Data.append(static_cast<const char*>(data), size_t(n)); }
    bool IsGood() override { return true; }
    int32_t GetLength() override { return int32_t(m_Data.size()); }

    std::string m_Data;
};

std::string ReadFixture(const std::string& name)
{
    std::ifstream file(TestDataFolder() / "zip" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs Debian's unzip with the options on the archive's bytes; the exit status and what it printed.
std::pair<int, std::string> RunUnzip(const std::string& options, const std::string& archive)
{
    CTempDir folder;
    const std::string path = folder.WriteFile("archive.zip", archive);
    FILE* pipe = popen(("unzip " + options + " '" + path + "' 2>&1").c_str(), "r");
    std::string output;
    char block[4096];
    for (size_t n; (n = fread(block, 1, sizeof(block), pipe)) > 0;)
        output.append(block, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string Repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text + std::to_string(i) + "\n";
    return result;
}

// An archive with the members written by our writer, directory last.
std::string WriteArchive(const std::vector<std::pair<std::string, std::string>>& members)
{
    SMemory target("", true);
    CZipArchive archive(&target.file);
    for (const auto& [name, content] : members) {
        SMemory source(content);
        EXPECT_TRUE(AddMemoryMember(archive, source.file, name, 3));
    }
    archive.Finish();
    return target.Bytes();
}

uint16_t Get16(const std::string& bytes, size_t offset)
{
    return uint16_t(uint8_t(bytes[offset]) | uint8_t(bytes[offset + 1]) << 8);
}

void Put16(std::string& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = char(value);
    bytes[offset + 1] = char(value >> 8);
}

// The directory offset of the end record, 6 bytes before the archive's end.
size_t DirectoryOffset(const std::string& archive)
{
    const size_t at = archive.size() - 6;
    return size_t(Get16(archive, at)) | size_t(Get16(archive, at + 2)) << 16;
}

bool Extracts(const std::string& archive, const CString& name, std::string* content = nullptr)
{
    SMemory source(archive);
    CZipArchive reader(&source.file, nullptr, 65536);
    SMemory destination("", true);
    const bool extracted = ExtractToMemory(reader, destination.file, name);
    if (content != nullptr)
        *content = destination.Bytes();
    return extracted;
}

}  // namespace

TEST(CZipArchiveTest, NewArchivePassesUnzipWithBothMembersDeflatedAndUndated)
{
    const std::string game = Repeat("character = { name = \"Ulric\" }", 2000);
    const std::string archive = WriteArchive({{"game.vlm", game}, {"meta", "date=\"1066.9.15\"\n"}});

    const auto [status, output] = RunUnzip("-t", archive);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("No errors detected"), std::string::npos) << output;
    EXPECT_EQ(RunUnzip("-Z1", archive).second, "game.vlm\nmeta\n");

    SMemory source(archive);
    CZipArchive reader(&source.file);
    ASSERT_TRUE(reader.ReadDirectory());
    std::vector<CString> names;
    reader.ListMembers(names);
    EXPECT_EQ(names, (std::vector<CString>{"game.vlm", "meta"}));
    for (const auto& entry : reader.GetEntries()) {
        EXPECT_EQ(entry->method, 8);
        EXPECT_EQ(entry->time, 0);
        EXPECT_EQ(entry->date, 0);
        EXPECT_EQ(entry->flags, 0);
        EXPECT_EQ(entry->versionNeeded, 20);
        EXPECT_EQ(entry->versionMadeBy, 63);
    }
    EXPECT_EQ(reader.GetMemberSize("game.vlm"), game.size());
    EXPECT_EQ(reader.GetMemberSize("missing"), 0u);
    EXPECT_LT(reader.GetEntries()[0]->compressedSize, game.size() / 4);
    std::string content;
    EXPECT_TRUE(Extracts(archive, "game.vlm", &content));
    EXPECT_TRUE(content == game);
}

TEST(CZipArchiveTest, TargetThatCannotSeekGetsDataDescriptors)
{
    CForwardOnlyFile target;
    CZipArchive archive(&target, nullptr, 4096);
    archive.SetWriteDirectoryAfterEachMember(true);
    const std::string first = Repeat("first", 500);
    SMemory one(first);
    SMemory two("second\n");
    ASSERT_TRUE(AddMemoryMember(archive, one.file, "one.txt", 3));
    ASSERT_TRUE(archive.AddFileMember(two.file, "two.txt"));
    archive.Finish();

    // Two local headers, each followed by its data and a descriptor, and only one directory: the mode
    // that rewrites the directory after each member is switched off when seeking back fails.
    EXPECT_EQ(Get16(target.m_Data, 6), 8);
    size_t descriptors = 0;
    for (size_t at = 0; (at = target.m_Data.find("PK\x07\x08", at)) != std::string::npos; ++at)
        ++descriptors;
    EXPECT_EQ(descriptors, 2u);
    size_t ends = 0;
    for (size_t at = 0; (at = target.m_Data.find("PK\x05\x06", at)) != std::string::npos; ++at)
        ++ends;
    EXPECT_EQ(ends, 1u);

    const auto [status, output] = RunUnzip("-t", target.m_Data);
    EXPECT_EQ(status, 0) << output;
    SMemory source(target.m_Data);
    CZipArchive reader(&source.file);
    ASSERT_EQ(reader.GetEntries().size(), 2u);
    for (const auto& entry : reader.GetEntries())
        EXPECT_EQ(entry->flags, 8);
    std::string content;
    EXPECT_TRUE(Extracts(target.m_Data, "one.txt", &content));
    EXPECT_TRUE(content == first);
    EXPECT_TRUE(Extracts(target.m_Data, "two.txt", &content));
    EXPECT_EQ(content, "second\n");
}

TEST(CZipArchiveTest, DirectoryAfterEachMemberLeavesAReadableArchiveAtEveryStep)
{
    SMemory target("", true);
    CZipArchive archive(&target.file, nullptr, 4096);
    archive.SetWriteDirectoryAfterEachMember(true);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        SMemory source(std::string(name) + " content");
        ASSERT_TRUE(AddMemoryMember(archive, source.file, name, 3));
        SMemory copy(target.Bytes());
        CZipArchive reader(&copy.file);
        EXPECT_EQ(reader.GetEntries().back()->name, name);
        EXPECT_TRUE(Extracts(target.Bytes(), name));
    }
    EXPECT_EQ(RunUnzip("-t", target.Bytes()).first, 0);
}

TEST(CZipArchiveTest, MembersAddedToAnExistingArchiveReplaceItsDirectory)
{
    SMemory file(WriteArchive({{"first.txt", "first"}}), true);
    {
        CZipArchive archive(&file.file);
        SMemory source("second");
        ASSERT_TRUE(AddMemoryMember(archive, source.file, "second.txt", 9));
        archive.Finish();
    }
    EXPECT_EQ(RunUnzip("-t", file.Bytes()).first, 0);
    EXPECT_EQ(RunUnzip("-Z1", file.Bytes()).second, "first.txt\nsecond.txt\n");
    std::string content;
    EXPECT_TRUE(Extracts(file.Bytes(), "first.txt", &content));
    EXPECT_EQ(content, "first");
}

TEST(CZipArchiveTest, FileMembersStreamThroughBothHalvesOfTheScratchBuffer)
{
    CTempDir folder;
    std::mt19937 generator(7);
    std::string content;
    for (int i = 0; i < 40000; ++i)
        content += char('a' + generator() % 26);
    {
        CDiscFile source(folder / "source.txt", FILE_MODE_BINARY, "");
        source.WriteString(content);
        ASSERT_TRUE(source.Reopen(FILE_MODE_BINARY, false, ""));
        SMemory target("", true);
        // 1000 bytes: blocks of 500 in, 500 out.
        CZipArchive archive(&target.file, nullptr, 1000);
        ASSERT_TRUE(archive.AddFileMember(source, "source.txt"));
        archive.Finish();

        SMemory read(target.Bytes());
        CZipArchive reader(&read.file, nullptr, 1000);
        SMemory memory("", true);
        ASSERT_TRUE(ExtractToMemory(reader, memory.file, "source.txt"));
        EXPECT_TRUE(memory.Bytes() == content);
        CDiscFile extracted(folder / "out/extracted.txt", FILE_MODE_BINARY, "");
        ASSERT_TRUE(reader.ExtractToFile(extracted, "source.txt"));
    }
    EXPECT_TRUE(folder.ReadFile("out/extracted.txt") == content);
}

TEST(CZipArchiveTest, BufferMembersLargerThanTheScratchBufferCompressedOrNot)
{
    // Bytes in memory are deflated in one call into the scratch buffer; output that does not fit there
    // (random letters barely compress) takes a buffer of its own. Every level gives a standard stream.
    std::mt19937 generator(11);
    std::string content;
    for (int i = 0; i < 40000; ++i)
        content += char('a' + generator() % 26);
    for (int32_t level : {0, 1, 3, 9}) {
        SMemory target("", true);
        CZipArchive archive(&target.file, nullptr, 1000);
        ASSERT_TRUE(archive.AddBufferMember(reinterpret_cast<const uint8_t*>(content.data()), uint32_t(content.size()),
                                            "letters.txt", level));
        archive.Finish();
        std::string extracted;
        EXPECT_TRUE(Extracts(target.Bytes(), "letters.txt", &extracted)) << level;
        EXPECT_TRUE(extracted == content) << level;
        EXPECT_EQ(RunUnzip("-t", target.Bytes()).first, 0) << level;
    }
}

TEST(CZipArchiveTest, ReadsStoredDeflateAndBzip2MembersOfAnotherWriter)
{
    // Written by Python's zipfile: stored, deflate, bzip2 and LZMA (method 14) members.
    const std::string archive = ReadFixture("methods.zip");
    struct
    {
        const char* name;
        std::string content;
    } cases[] = {{"stored.txt", "stored member\n"}, {"deflated.txt", ""}, {"bzip2.txt", ""}};
    for (int i = 0; i < 8; ++i) {
        cases[1].content += "deflated member ";
        cases[2].content += "bzip2 member ";
    }
    cases[1].content += "\n";
    cases[2].content += "\n";
    for (const auto& c : cases) {
        std::string content;
        EXPECT_TRUE(Extracts(archive, c.name, &content)) << c.name;
        EXPECT_EQ(content, c.content) << c.name;

        SMemory source(archive);
        CZipArchive reader(&source.file, nullptr, 64);
        SMemory destination("", true);
        EXPECT_TRUE(reader.ExtractToFile(destination.file, c.name)) << c.name;
        EXPECT_EQ(destination.Bytes(), c.content) << c.name;
    }
    CLogCapture capture;
    EXPECT_FALSE(Extracts(archive, "lzma.txt"));
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().back().text,
              "Zip archive \"test.zip\": \"lzma.txt\": unsupported compression method 14\n");
}

TEST(CZipArchiveTest, UnknownMethodIsRefused)
{
    std::string archive = WriteArchive({{"member.txt", "content"}});
    // Deflate64 (9) in both the local header and the directory record.
    Put16(archive, 8, 9);
    Put16(archive, DirectoryOffset(archive) + 10, 9);
    CLogCapture capture;
    EXPECT_FALSE(Extracts(archive, "member.txt"));
    EXPECT_EQ(capture.Lines().back().text,
              "Zip archive \"test.zip\": \"member.txt\": unsupported compression method 9\n");
}

TEST(CZipArchiveTest, NamesMatchWholly)
{
    const std::string archive = WriteArchive({{"metadata", "long"}, {"meta", "short"}});
    std::string content;
    ASSERT_TRUE(Extracts(archive, "meta", &content));
    EXPECT_EQ(content, "short");
    SMemory source(archive);
    CZipArchive reader(&source.file);
    EXPECT_EQ(reader.FindMember("meta"), reader.GetEntries()[1].get());
    EXPECT_EQ(reader.FindMember("met"), nullptr);
    EXPECT_EQ(reader.FindMember("META"), nullptr);
}

TEST(CZipArchiveTest, DamagedMembersFailTheirChecks)
{
    // The stored member of the fixture starts at 40: the local header and "stored.txt".
    const std::string fixture = ReadFixture("methods.zip");
    const std::string written = WriteArchive({{"stored.txt", Repeat("line ", 100)}});
    const size_t directory = DirectoryOffset(written);
    struct
    {
        const char* what;
        const std::string& archive;
        size_t offset;
        uint8_t value;
        const char* message;
    } cases[] = {
        {"stored data", fixture, 40, 'S', "CRC mismatch"},
        {"deflated data", written, 45, 0x55, nullptr},
        {"local version", written, 4, 21, "local header disagrees with the central directory"},
        {"local time", written, 10, 1, "local header disagrees with the central directory"},
        {"local CRC", written, 14, 0, "local header disagrees with the central directory"},
        {"local size", written, 22, 3, "local header disagrees with the central directory"},
        {"local signature", written, 0, 'X', "has no local header"},
        {"directory method", written, directory + 10, 0, "local header disagrees with the central directory"},
        {"header offset", written, directory + 42, 200, "has no local header"},
    };
    for (const auto& c : cases) {
        std::string archive = c.archive;
        archive[c.offset] = char(c.value);
        CLogCapture capture;
        EXPECT_FALSE(Extracts(archive, "stored.txt")) << c.what;
        ASSERT_FALSE(capture.Lines().empty()) << c.what;
        if (c.message != nullptr) {
            EXPECT_NE(capture.Lines().back().text.find(c.message), std::string::npos)
                << c.what << ": " << capture.Lines().back().text;
        }
    }
}

TEST(CZipArchiveTest, ArchiveWithoutEndRecordInItsLastBytesIsNotRead)
{
    std::string archive = WriteArchive({{"member.txt", "content"}});
    // An archive comment puts the end record before the last 22 bytes.
    Put16(archive, archive.size() - 2, 7);
    archive += "comment";
    SMemory source(archive, true);
    CLogCapture capture;
    CZipArchive reader(&source.file);
    EXPECT_FALSE(reader.ReadDirectory());
    EXPECT_TRUE(reader.GetEntries().empty());
    EXPECT_EQ(capture.Lines().back().text,
              "Zip archive \"test.zip\": no end of central directory record in its last 22 bytes\n");
    // Such an archive is left alone.
    SMemory member("new");
    EXPECT_FALSE(AddMemoryMember(reader, member.file, "new.txt", 3));
    EXPECT_EQ(source.Bytes(), archive);
}

TEST(CZipArchiveTest, ShortFileIsANewEmptyArchive)
{
    SMemory source("PK", true);
    CZipArchive reader(&source.file);
    EXPECT_TRUE(reader.ReadDirectory());
    EXPECT_TRUE(reader.GetEntries().empty());
}

TEST(CZipArchiveTest, UnsafeMemberNamesAreDropped)
{
    const std::string archive = WriteArchive({{"../evil.txt", "x"},
                                              {"/etc/passwd", "x"},
                                              {"C:/windows/x.dll", "x"},
                                              {"mods\\x.txt", "x"},
                                              {"a/../../b.txt", "x"},
                                              {std::string("cut\0.txt", 8), "x"},
                                              {"", "x"},
                                              {"common/ok.txt", "ok"}});
    SMemory source(archive);
    CLogCapture capture;
    CZipArchive reader(&source.file);
    std::vector<CString> names;
    reader.ListMembers(names);
    EXPECT_EQ(names, std::vector<CString>{"common/ok.txt"});
    EXPECT_EQ(capture.Lines().size(), 7u);
    EXPECT_EQ(capture.Lines()[0].text, "Zip archive \"test.zip\": member name refused: \"../evil.txt\"\n");
    SMemory destination("", true);
    EXPECT_FALSE(ExtractToMemory(reader, destination.file, "../evil.txt"));
}

TEST(CZipArchiveTest, DeclaredSizesAreCappedAndMustMatchTheData)
{
    const std::string content = Repeat("line ", 1000);
    const std::string archive = WriteArchive({{"member.txt", content}});
    {
        SMemory source(archive);
        CZipArchive reader(&source.file);
        reader.SetMemberSizeLimit(uint32_t(content.size() - 1));
        CLogCapture capture;
        SMemory destination("", true);
        EXPECT_FALSE(ExtractToMemory(reader, destination.file, "member.txt"));
        EXPECT_NE(capture.Lines().back().text.find("more than the limit"), std::string::npos);
        EXPECT_EQ(destination.file.GetLength(), 0);
    }
    // A smaller declared size in both records: the data decodes to more; a larger one: to fewer.
    for (const auto& [delta, message] : {std::pair{-1, "more than its declared size"}, {+1, "fewer bytes than"}}) {
        std::string changed = archive;
        const uint16_t size = uint16_t(content.size() + delta);
        Put16(changed, 22, size);
        Put16(changed, DirectoryOffset(changed) + 24, size);
        for (bool toFile : {false, true}) {
            SMemory source(changed);
            CZipArchive reader(&source.file, nullptr, 256);
            SMemory destination("", true);
            CLogCapture capture;
            EXPECT_FALSE(toFile ? reader.ExtractToFile(destination.file, "member.txt")
                                : ExtractToMemory(reader, destination.file, "member.txt"));
            EXPECT_NE(capture.Lines().back().text.find(message), std::string::npos) << capture.Lines().back().text;
        }
    }
}

TEST(CZipArchiveTest, FixedBlockDestinationTakesOnlyWhatFits)
{
    const std::string archive = WriteArchive({{"member.txt", "twelve bytes"}});
    for (const auto& [capacity, fits] : {std::pair{12, true}, {11, false}}) {
        std::vector<uint8_t> block(static_cast<size_t>(capacity));
        CMemoryFile destination(block.data(), capacity, true, FILE_MODE_BINARY);
        SMemory source(archive);
        CZipArchive reader(&source.file);
        EXPECT_EQ(ExtractToMemory(reader, destination, "member.txt"), fits) << capacity;
        if (fits) {
            EXPECT_EQ(std::string(block.begin(), block.end()), "twelve bytes");
        }
    }
}

TEST(CZipArchiveTest, EveryTruncationAndEveryFlippedByteFailsCleanly)
{
    const std::string archive = WriteArchive({{"a.txt", Repeat("alpha ", 50)}, {"b.txt", "beta"}});
    CLogCapture capture;
    for (size_t length = 0; length < archive.size(); ++length) {
        SMemory source(archive.substr(0, length));
        CZipArchive reader(&source.file, nullptr, 128);
        SMemory destination("", true);
        EXPECT_FALSE(ExtractToMemory(reader, destination.file, "a.txt")) << length;
    }
    std::mt19937 generator(3);
    for (size_t i = 0; i < archive.size(); ++i) {
        std::string damaged = archive;
        damaged[i] = char(damaged[i] ^ (1 + generator() % 255));
        SMemory source(damaged);
        CZipArchive reader(&source.file, nullptr, 128);
        for (const char* name : {"a.txt", "b.txt"}) {
            SMemory destination("", true);
            if (ExtractToMemory(reader, destination.file, name)) {
                EXPECT_EQ(destination.Bytes(), name[0] == 'a' ? Repeat("alpha ", 50) : "beta") << i;
            }
        }
    }
}

TEST(CZipArchiveTest, FailedAddLeavesTheArchiveAsItWas)
{
    SMemory target("", true);
    CZipArchive archive(&target.file);
    SMemory source("content");
    CLogCapture capture;
    EXPECT_FALSE(AddMemoryMember(archive, source.file, "bad level.txt", 12));
    EXPECT_EQ(capture.Lines().back().text, "Zip archive \"test.zip\": could not start compressing \"bad level.txt\"\n");
    EXPECT_TRUE(archive.GetEntries().empty());
    EXPECT_EQ(target.file.GetLength(), 0);
    ASSERT_TRUE(AddMemoryMember(archive, source.file, "good.txt", 3));
    archive.Finish();
    EXPECT_EQ(RunUnzip("-Z1", target.Bytes()).second, "good.txt\n");
}

TEST(CByteBufferBzip2Test, CompressesAndDecompressesWholeBuffers)
{
    for (const std::string& text :
         {std::string(), std::string("bzip2"), Repeat("a save sent to a joining player ", 20000)}) {
        CByteBuffer original;
        original.Append(text.data(), int32_t(text.size()));
        CByteBuffer packed;
        ASSERT_TRUE(original.CompressBzip2(packed));
        EXPECT_EQ(Text(packed).substr(0, 4), "BZh9");
        CByteBuffer unpacked;
        unpacked.Append("kept:", 5);
        ASSERT_TRUE(packed.DecompressBzip2(unpacked));
        EXPECT_EQ(Text(unpacked), "kept:" + text);
    }
}

TEST(CByteBufferBzip2Test, DataThatIsNotBzip2LeavesTheOutputAlone)
{
    for (const std::string& text : {std::string(), std::string("not bzip2 at all"), std::string("BZh91AY&SY")}) {
        CByteBuffer input;
        input.Append(text.data(), int32_t(text.size()));
        CByteBuffer output;
        output.Append("kept", 4);
        EXPECT_FALSE(input.DecompressBzip2(output)) << text;
        EXPECT_EQ(Text(output), "kept");
    }
}
