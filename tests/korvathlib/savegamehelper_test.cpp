// Tests of the save-file container: format detection, lexers per form, the checksum trailer, reading the
// body, and zipped saves.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/savegamehelper.h"
#include "qvn_core/md5.h"
#include "qvn_core/ziparchive.h"
#include "tests/support/logcapture.h"
#include "tests/support/tempdir.h"
#include "tests/support/testrecord.h"

namespace {

const std::string Mark = "\xEF\xBB\xBF";

// A save's top object: the header (`version`) and, unless written to the "meta" member, the game.
class CSaveRecord : public CPersistent
{
public:
    CString m_Version;
    int32_t m_Count = 0;
    std::vector<int32_t> m_Data;
    std::vector<int32_t> m_KeysRead;
    int32_t m_AfterReadCalls = 0;

    void WriteMembers(CScriptWriter& writer) const override
    {
        const STestRecordKeys& keys = STestRecordKeys::Get();
        writer.WriteKey(keys.version);
        writer.WriteString(m_Version);
        if (writer.GetStreamName() == "meta")
            return;
        writer.WriteInt(keys.count, m_Count);
        writer.WriteIntList(keys.data, m_Data);
    }
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        const STestRecordKeys& keys = STestRecordKeys::Get();
        m_KeysRead.push_back(key);
        if (key == keys.version)
            parser.ReadString(m_Version);
        else if (key == keys.count)
            parser.ReadInt(m_Count);
        else if (key == keys.data)
            return parser.ReadIntList(m_Data);
        else
            return parser.ReportUnexpected();
        return parser.SkipValue();
    }
    int32_t AfterRead() override { return ++m_AfterReadCalls; }
};

CSaveRecord Sample()
{
    CSaveRecord record;
    record.m_Version = "3.3.5.1";
    record.m_Count = 867;
    record.m_Data = {1066, 1087};
    return record;
}

// A memory file over its own growable buffer.
std::unique_ptr<CMemoryFile> MemoryFile(const std::string& bytes, int32_t mode, const CString& name = "save.vlm",
                                        bool write = false)
{
    auto file = std::make_unique<CMemoryFile>(new CByteBuffer, write, mode, true);
    file->GetBuffer()->Append(bytes.data(), int32_t(bytes.size()));
    file->SetName(name);
    return file;
}

std::string Bytes(const CMemoryFile& file)
{
    return std::string(reinterpret_cast<const char*>(file.GetContent()), size_t(file.GetContentSize()));
}

std::string WriteSave(const CPersistent& object, int32_t mode, const std::string& extra = "")
{
    auto file = MemoryFile("", mode, "save.vlm", true);
    EXPECT_TRUE(WriteSaveGame(*file, object, extra.data(), int32_t(extra.size())));
    return Bytes(*file);
}

bool IsDigest(const std::string& text)
{
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

class CSaveGameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetSaveFilePrefix("VLM");
        InitSaveGameHelper();
    }
    void TearDown() override { SetSaveFilePrefix("VLM"); }
};

TEST_F(CSaveGameTest, DetectsTheFormatFromTheMagic)
{
    const struct
    {
        const char* prefix;
        std::string bytes;
        int32_t format;
        int32_t bodyStart;
    } cases[] = {
        {"VLM", "ab", FILE_FORMAT_UNKNOWN, 0},
        {"VLM", "VL", FILE_FORMAT_UNKNOWN, 0},
        {"VLM", "VLMtx", FILE_FORMAT_UNKNOWN, 0},
        {"VLM", "VLMtxt\nkey=1", FILE_FORMAT_TEXT, 6},
        {"VLM", "VLMbin", FILE_FORMAT_BINARY, 6},
        {"VLM", Mark + "VLMbin", FILE_FORMAT_BOM_BINARY, 9},
        {"VLM", Mark + "VLMtxt\n", FILE_FORMAT_BOM_TEXT, 9},
        {"VLM", Mark + "key=1", FILE_FORMAT_BOM_ONLY, 3},
        {"VLM", Mark + "VLMabc", FILE_FORMAT_UNKNOWN, 0},
        {"VLM", "VLMabc", FILE_FORMAT_UNKNOWN, 0},
        {"VLM", "XYZtxt", FILE_FORMAT_UNKNOWN, 0},
        {"", "txtkey=1", FILE_FORMAT_TEXT, 3},
        {"", "bin", FILE_FORMAT_BINARY, 3},
        {"", Mark + "bin", FILE_FORMAT_BOM_BINARY, 6},
        {"", Mark + "key=1", FILE_FORMAT_UNKNOWN, 0},
        {"SAVE", "SAVEtxt", FILE_FORMAT_TEXT, 7},
    };
    for (const auto& c : cases) {
        SetSaveFilePrefix(c.prefix);
        auto file = MemoryFile(c.bytes, FILE_MODE_TEXT);
        EXPECT_EQ(DetectFileFormat(*file), c.format) << c.prefix << " " << c.bytes;
        EXPECT_EQ(GetBodyStart(c.format), c.bodyStart) << c.prefix << " " << c.bytes;
    }
    auto file = MemoryFile(Mark + "VLMbin rest", FILE_MODE_BINARY);
    SetSaveFilePrefix("VLM");
    DetectFileFormat(*file);
    EXPECT_EQ(file->GetPosition(), 9);
    // The magic is read from the start wherever the file stands.
    EXPECT_EQ(DetectFileFormat(*file), FILE_FORMAT_BOM_BINARY);
}

TEST_F(CSaveGameTest, LexerPerFormWithItsWarnings)
{
    const struct
    {
        std::string bytes;
        int32_t mode;
        bool binaryLexer;
        const char* warning;
        int32_t position;
    } cases[] = {
        {"ab", FILE_MODE_TEXT, false, " is missing valid file magix, defaulting to TEXT.", 0},
        {"VLMabc", FILE_MODE_BINARY, true, " is missing valid file magix, defaulting to BINARY.", 0},
        {Mark + "key=1", FILE_MODE_BINARY, false,
         " is missing valid file magix but found UTF BOM so defaulting to TEXT.", 3},
        {Mark + "VLMbin", FILE_MODE_TEXT, true, nullptr, 9},
        {"VLMtxt\nkey=1", FILE_MODE_BINARY, false, nullptr, 6},
    };
    for (const auto& c : cases) {
        CLogCapture capture;
        auto file = MemoryFile(c.bytes, c.mode);
        std::unique_ptr<CLexer> lexer(OpenSaveLexer(*file));
        ASSERT_NE(lexer, nullptr);
        EXPECT_EQ(lexer->IsBinary(), c.binaryLexer) << c.bytes;
        EXPECT_EQ(file->IsBinary(), c.binaryLexer) << c.bytes;
        EXPECT_EQ(file->GetPosition(), c.position) << c.bytes;
        if (c.warning == nullptr) {
            EXPECT_TRUE(capture.Lines().empty()) << c.bytes;
            continue;
        }
        ASSERT_EQ(capture.Lines().size(), 1u) << c.bytes;
        EXPECT_EQ(capture.Lines()[0].text, "Warning: save.vlm" + std::string(c.warning) + "\n");
        EXPECT_EQ(capture.Lines()[0].channel, LOG_KORVATH_ERROR);
        EXPECT_EQ(capture.Lines()[0].file, "savegamehelper.cpp");
    }
    auto file = MemoryFile("ab", FILE_MODE_TEXT);
    std::unique_ptr<CLexer> lexer(OpenSaveLexer(*file));
    lexer->NextToken();
    EXPECT_STREQ(lexer->GetToken().GetText(), "ab");
}

TEST_F(CSaveGameTest, TextSaveCarriesItsTrailer)
{
    const std::string save = WriteSave(Sample(), FILE_MODE_TEXT, "extra");
    ASSERT_GT(save.size(), 43u);
    EXPECT_EQ(save.substr(0, save.size() - 43), "VLMtxt\n\tversion=\"3.3.5.1\"\n\tcount=867\n\tdata={1066 1087}\n}\n");
    const std::string trailer = save.substr(save.size() - 43);
    EXPECT_EQ(trailer.substr(0, 10), "checksum=\"");
    EXPECT_EQ(trailer.back(), '"');
    const std::string digits = trailer.substr(10, 32);
    EXPECT_TRUE(IsDigest(digits)) << digits;

    auto file = MemoryFile(save, FILE_MODE_TEXT);
    EXPECT_EQ(GetStoredChecksum(*file), digits);
    EXPECT_EQ(GetFileChecksum(*file, "extra", 5), digits);
    EXPECT_NE(GetFileChecksum(*file, "other", 5), digits);
    EXPECT_NE(GetFileChecksum(*file, nullptr, 0), digits);

    // The digest covers the running-sum checksum and the length of everything up to the '='.
    const std::string sealed = save.substr(0, save.size() - 34);
    uint32_t a = 0;
    uint32_t b = 0;
    CFile::AddToChecksum(a, b, reinterpret_cast<const uint8_t*>(sealed.data()), int64_t(sealed.size()));
    MD5 digest;
    const std::string input = std::to_string(int32_t((a << 16) + b)) + std::to_string(sealed.size()) + "extra";
    digest.update(input.data(), uint32_t(input.size()));
    digest.finalize();
    char hex[33];
    EXPECT_EQ(digest.hex_digest(hex), digits);

    for (size_t at : {size_t(0), size_t(20), save.size() - 35}) {
        std::string changed = save;
        changed[at] = char(changed[at] ^ 1);
        auto tampered = MemoryFile(changed, FILE_MODE_TEXT);
        EXPECT_NE(GetFileChecksum(*tampered, "extra", 5), digits) << at;
    }
}

TEST_F(CSaveGameTest, BinarySaveCarriesItsTrailer)
{
    const std::string save = WriteSave(Sample(), FILE_MODE_BINARY);
    EXPECT_EQ(save.substr(0, 6), "VLMbin");
    const std::string trailer = save.substr(save.size() - 40);
    EXPECT_EQ(trailer.substr(0, 8), std::string("\xA2\x01\x01\x00\x0F\x00\x20\x00", 8));
    auto file = MemoryFile(save, FILE_MODE_TEXT);
    EXPECT_EQ(GetStoredChecksum(*file), trailer.substr(8));
    EXPECT_TRUE(file->IsBinary());
    EXPECT_EQ(GetFileChecksum(*file, nullptr, 0), trailer.substr(8));
}

TEST_F(CSaveGameTest, SavesReadBackInEveryForm)
{
    for (int32_t mode : {FILE_MODE_TEXT, FILE_MODE_BINARY}) {
        const std::string save = WriteSave(Sample(), mode);
        for (const std::string& bytes : {save, Mark + save}) {
            CLogCapture capture;
            // Read through a file of the other mode: the form decides.
            auto file = MemoryFile(bytes, mode == FILE_MODE_TEXT ? FILE_MODE_BINARY : FILE_MODE_TEXT);
            CSaveRecord read;
            ASSERT_TRUE(ReadSaveGame(*file, read));
            EXPECT_EQ(read.m_Version, "3.3.5.1");
            EXPECT_EQ(read.m_Count, 867);
            EXPECT_EQ(read.m_Data, (std::vector<int32_t>{1066, 1087}));
            EXPECT_EQ(read.m_KeysRead.size(), 3u);
            EXPECT_EQ(read.m_AfterReadCalls, 1);
            EXPECT_TRUE(capture.Lines().empty()) << capture.Lines()[0].text;
        }
    }
}

TEST_F(CSaveGameTest, ChecksumStatementInTheBodyIsSkipped)
{
    const std::string save = WriteSave(Sample(), FILE_MODE_TEXT);
    std::string body = save;
    body.insert(7, "checksum=\"0123\"\n");
    auto file = MemoryFile(body, FILE_MODE_TEXT);
    CSaveRecord read;
    ASSERT_TRUE(ReadSaveGame(*file, read));
    EXPECT_EQ(read.m_KeysRead.size(), 3u);
    EXPECT_EQ(read.m_Count, 867);
}

TEST_F(CSaveGameTest, ErrorsInTheBodyAreLoggedWithTheirLine)
{
    std::string save = WriteSave(Sample(), FILE_MODE_TEXT);
    save.insert(save.find("\tcount"), "\tcolour=red\n");
    auto file = MemoryFile(save, FILE_MODE_TEXT);
    CLogCapture capture;
    CSaveRecord read;
    ASSERT_TRUE(ReadSaveGame(*file, read));
    EXPECT_EQ(read.m_Count, 867);
    EXPECT_EQ(read.m_AfterReadCalls, 0);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text.substr(0, 8), "Error: \"");
    EXPECT_NE(capture.Lines()[0].text.find("Unexpected token: colour"), std::string::npos);
    EXPECT_NE(capture.Lines()[0].text.find("\" in file: \"save.vlm\" near line: 3\n"), std::string::npos)
        << capture.Lines()[0].text;
}

// A save object whose repairs after reading run also after an error in its body.
class CRepairingSaveRecord : public CSaveRecord
{
public:
    bool RunsAfterReadOnErrors() const override { return true; }
};

TEST_F(CSaveGameTest, RepairsAfterReadingRunOnceDespiteErrorsInTheBody)
{
    std::string save = WriteSave(Sample(), FILE_MODE_TEXT);
    save.insert(save.find("\tcount"), "\tcolour=red\n");
    auto file = MemoryFile(save, FILE_MODE_TEXT);
    CLogCapture capture;
    CRepairingSaveRecord read;
    ASSERT_TRUE(ReadSaveGame(*file, read));
    EXPECT_EQ(read.m_Count, 867);
    EXPECT_EQ(read.m_AfterReadCalls, 1);
}

TEST_F(CSaveGameTest, FileWithoutMagicWarnsForTheTrailerAndForTheBody)
{
    CLogCapture capture;
    auto file = MemoryFile("count=5\n", FILE_MODE_TEXT);
    CSaveRecord read;
    ASSERT_TRUE(ReadSaveGame(*file, read));
    EXPECT_EQ(read.m_Count, 5);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, capture.Lines()[1].text);
}

TEST_F(CSaveGameTest, SaveCutShortByAFullBlockFails)
{
    for (int32_t capacity : {10, 60}) {
        std::vector<uint8_t> block(static_cast<size_t>(capacity));
        CMemoryFile file(block.data(), capacity, true, FILE_MODE_TEXT);
        EXPECT_FALSE(WriteSaveGame(file, Sample(), nullptr, 0)) << capacity;
    }
}

TEST_F(CSaveGameTest, ZippedSaveHoldsTheGameAndItsHeader)
{
    AllocateSaveGameWorkBuffer();
    for (int32_t mode : {FILE_MODE_TEXT, FILE_MODE_BINARY}) {
        auto destination = MemoryFile("old content", mode, "save games/Ulric of Wessex.vlm", true);
        ASSERT_TRUE(WriteCompressedSaveGame(*destination, Sample(), "x", 1));
        const std::string archive = Bytes(*destination);
        EXPECT_EQ(archive.substr(0, 2), "PK");

        CTempDir folder;
        const std::string path = folder.WriteFile("save.zip", archive);
        const int status = std::system(("unzip -tq '" + path + "' >/dev/null 2>&1").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        auto source = MemoryFile(archive, FILE_MODE_BINARY);
        CZipArchive reader(source.get());
        std::vector<CString> names;
        reader.ListMembers(names);
        EXPECT_EQ(names, (std::vector<CString>{"Ulric of Wessex.vlm", "meta"}));
        for (const auto& entry : reader.GetEntries())
            EXPECT_EQ(entry->method, 8);

        for (const CString& name : names) {
            auto member = MemoryFile("", FILE_MODE_BINARY, "", true);
            ASSERT_TRUE(ExtractToMemory(reader, *member, name));
            member->Reopen(FILE_MODE_BINARY, false, "");
            member->SetName(name);
            EXPECT_EQ(Bytes(*member).substr(0, 6), mode == FILE_MODE_TEXT ? "VLMtxt" : "VLMbin");
            EXPECT_EQ(GetFileChecksum(*member, "x", 1), GetStoredChecksum(*member));
            CSaveRecord read;
            ASSERT_TRUE(ReadSaveGame(*member, read));
            EXPECT_EQ(read.m_Version, "3.3.5.1");
            EXPECT_EQ(read.m_Count, name == "meta" ? 0 : 867);
        }
    }
}

TEST_F(CSaveGameTest, ZippedSaveWithItsOwnWorkBuffer)
{
    auto destination = MemoryFile("", FILE_MODE_TEXT, "plain.vlm", true);
    std::vector<uint8_t> work(4096);
    ASSERT_TRUE(WriteZippedSaveGame(*destination, work.data(), int32_t(work.size()), Sample(), nullptr, 0));
    auto source = MemoryFile(Bytes(*destination), FILE_MODE_BINARY);
    CZipArchive reader(source.get());
    ASSERT_EQ(reader.GetEntries().size(), 2u);
    EXPECT_EQ(reader.GetEntries()[0]->name, "plain.vlm");
}

TEST(CSaveGameUnsealedTest, WithoutTheChecksumKeyNothingIsSealedOrRead)
{
    // A fresh process: the checksum key is set nowhere yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SetSaveFilePrefix("VLM");
            const std::string save = WriteSave(Sample(), FILE_MODE_TEXT);
            auto file = MemoryFile(save, FILE_MODE_TEXT);
            const bool unsealed = save == "VLMtxt\n\tversion=\"3.3.5.1\"\n\tcount=867\n\tdata={1066 1087}\n}\n" &&
                                  ReadStoredChecksum(*file, FILE_FORMAT_TEXT).empty() && file->GetPosition() == 0;
            std::exit(unsealed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
