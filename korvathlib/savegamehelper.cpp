// The save-file container: format detection, the checksum trailer, and plain and zipped save writing.
#include "korvathlib/savegamehelper.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/persistent/persistent.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/md5.h"
#include "qvn_core/ziparchive.h"

namespace {

constexpr int32_t ChecksumKeyword = KW_checksum;
constexpr int32_t NoChecksumKey = -1;
constexpr int32_t WorkBufferSize = 52428800;
constexpr int32_t SaveReserve = 134217728;
constexpr int32_t ZipReserve = 67108864;
constexpr int32_t ZipLevel = 3;
// The trailer's quoted value: '"', 32 digits, '"' as text; kind, length and digits in binary.
constexpr int32_t TextValueSize = 34;
constexpr int32_t BinaryValueSize = 36;
constexpr int32_t BinaryTrailerSize = 40;
const char ByteOrderMark[3] = {char(0xEF), char(0xBB), char(0xBF)};

CString g_Prefix;
CString g_ChecksumKeyText;
int32_t g_ChecksumKey = NoChecksumKey;
std::unique_ptr<uint8_t[]> g_WorkBuffer;
bool g_WorkBufferBusy = false;
CByteBuffer g_GameMemberBuffer;

// Detection reads short files too: a read that cannot be made is a missing magic, not an error.
bool ReadExactly(CFile& file, char* destination, int32_t n)
{
    try {
        return file.Read(destination, n);
    } catch (const CFileException&) {
        return false;
    }
}

void Warn(CFile& file, const char* what)
{
    LOG_LINE(LOG_KORVATH_ERROR) << "Warning: " << file.GetName() << what << "\n";
}

// The file at the body start with a fresh read state: the checksum look-up may have lexed the end of
// the file and left a pushed-back byte and a later line number behind.
bool SeekToBody(CFile& file, int32_t format)
{
    if (file.IsPushedBack())
        file.ReadChar();
    if (!file.Seek(GetBodyStart(format)))
        return false;
    // The next byte read counts a line when the byte before it was a line feed.
    file.SetLine(file.GetCurrentChar() == '\n' ? 0 : 1);
    return true;
}

int32_t ModeOf(const CFile& file)
{
    return file.IsBinary() ? FILE_MODE_BINARY : FILE_MODE_TEXT;
}

// Puts the shared work buffer back and empties the game member's buffer on every way out.
class CWorkBufferLoan
{
public:
    CWorkBufferLoan() : m_Borrowed(!g_WorkBufferBusy)
    {
        if (m_Borrowed)
            g_WorkBufferBusy = true;
    }
    CWorkBufferLoan(const CWorkBufferLoan&) = delete;
    CWorkBufferLoan& operator=(const CWorkBufferLoan&) = delete;
    ~CWorkBufferLoan()
    {
        if (m_Borrowed)
            g_WorkBufferBusy = false;
        g_GameMemberBuffer.SetLength(0);
    }

    uint8_t* GetBuffer() const { return m_Borrowed ? g_WorkBuffer.get() : nullptr; }
    int32_t GetSize() const { return m_Borrowed && g_WorkBuffer != nullptr ? WorkBufferSize : 0; }

private:
    bool m_Borrowed;
};

}  // namespace

void SetSaveFilePrefix(const CString& prefix)
{
    g_Prefix = prefix;
}

const CString& GetSaveFilePrefix()
{
    return g_Prefix;
}

void InitSaveGameHelper()
{
    InitTokenRegistry();
    g_ChecksumKey = ChecksumKeyword;
    g_ChecksumKeyText = GetKeywordText(ChecksumKeyword);
}

void AllocateSaveGameWorkBuffer()
{
    if (g_WorkBuffer == nullptr)
        g_WorkBuffer.reset(new uint8_t[WorkBufferSize]);
    g_WorkBufferBusy = false;
}

int32_t DetectFileFormat(CFile& file)
{
    const int32_t prefixLength = int32_t(g_Prefix.size());
    if (file.GetLength() < std::max(3, prefixLength))
        return FILE_FORMAT_UNKNOWN;
    // The magic and the body start are at fixed offsets from the start, wherever an earlier reader left
    // the file.
    file.Seek(0);
    char head[3];
    if (!ReadExactly(file, head, 3))
        return FILE_FORMAT_UNKNOWN;
    const bool marked = std::equal(head, head + 3, ByteOrderMark);
    CString prefix;
    char kind[3];
    if (marked) {
        if (prefixLength > 0) {
            prefix.resize(size_t(prefixLength));
            if (!ReadExactly(file, prefix.data(), prefixLength) || prefix != g_Prefix)
                return FILE_FORMAT_BOM_ONLY;
        }
        if (!ReadExactly(file, kind, 3))
            return FILE_FORMAT_UNKNOWN;
    } else if (prefixLength > 0) {
        prefix.assign(head, 3);
        prefix.resize(size_t(prefixLength));
        if (!ReadExactly(file, prefix.data() + 3, prefixLength - 3) || prefix != g_Prefix)
            return FILE_FORMAT_UNKNOWN;
        if (!ReadExactly(file, kind, 3))
            return FILE_FORMAT_UNKNOWN;
    } else {
        std::copy(head, head + 3, kind);
    }
    const CString letters(kind, 3);
    if (letters == "bin")
        return marked ? FILE_FORMAT_BOM_BINARY : FILE_FORMAT_BINARY;
    if (letters == "txt")
        return marked ? FILE_FORMAT_BOM_TEXT : FILE_FORMAT_TEXT;
    return FILE_FORMAT_UNKNOWN;
}

int32_t GetBodyStart(int32_t format)
{
    const int32_t prefixLength = int32_t(g_Prefix.size());
    switch (format) {
    case FILE_FORMAT_BOM_ONLY:
        return 3;
    case FILE_FORMAT_BINARY:
    case FILE_FORMAT_TEXT:
        return prefixLength + 3;
    case FILE_FORMAT_BOM_BINARY:
    case FILE_FORMAT_BOM_TEXT:
        return prefixLength + 6;
    default:
        return 0;
    }
}

CLexer* CreateLexerForFormat(CFile& file, int32_t format)
{
    bool binary;
    switch (format) {
    case FILE_FORMAT_BOM_ONLY:
        Warn(file, " is missing valid file magix but found UTF BOM so defaulting to TEXT.");
        binary = false;
        break;
    case FILE_FORMAT_BINARY:
    case FILE_FORMAT_BOM_BINARY:
        binary = true;
        break;
    case FILE_FORMAT_TEXT:
    case FILE_FORMAT_BOM_TEXT:
        binary = false;
        break;
    default:
        // Without a magic the file is lexed in the mode it has.
        binary = file.IsBinary();
        Warn(file, binary ? " is missing valid file magix, defaulting to BINARY."
                          : " is missing valid file magix, defaulting to TEXT.");
        break;
    }
    if (binary != file.IsBinary() && !file.Reopen(binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, false, ""))
        return nullptr;
    if (binary)
        return new CBinaryLexer(&file, false);
    return new CTextLexer(&file, false);
}

CLexer* OpenSaveLexer(CFile& file)
{
    const int32_t format = DetectFileFormat(file);
    CLexer* lexer = CreateLexerForFormat(file, format);
    if (lexer != nullptr)
        SeekToBody(file, format);
    return lexer;
}

bool ReadSaveGame(CFile& file, CPersistent& object)
{
    const int32_t format = DetectFileFormat(file);
    const CString stored = ReadStoredChecksum(file, format);
    CLexer* lexer = CreateLexerForFormat(file, format);
    if (lexer == nullptr)
        return false;
    CParser parser(lexer, "UNNAMED_SESSION", true);
    if (!SeekToBody(file, format))
        return false;
    if (!stored.empty())
        ReadSaveBody(parser, object);
    else
        object.Read(parser);
    return true;
}

void ReadSaveBody(CParser& parser, CPersistent& object)
{
    CLexer& lexer = parser.GetLexer();
    bool failed = false;
    while (parser.ReadStatement()) {
        const int32_t key = parser.GetToklhs().GetKind();
        if (key == g_ChecksumKey) {
            parser.SkipValue();
            continue;
        }
        try {
            object.ReadMember(parser, key);
        } catch (const std::runtime_error& error) {
            // "Out of token space!" from a reader that gives data keys ids: bad input, not a crash.
            parser.AddError(error.what(), parser.GetTokenText());
        }
        if (parser.HasErrors()) {
            LOG_FORMAT(LOG_KORVATH_ERROR, "Error: \"%s\" in file: \"%s\" near line: %d", parser.GetErrorText().c_str(),
                       lexer.GetName().c_str(), int(lexer.GetLine()));
            parser.ClearErrors();
            failed = true;
        }
    }
    lexer.NextToken();
    if (!failed || object.RunsAfterReadOnErrors())
        object.AfterRead();
}

CString ReadStoredChecksum(CFile& file, int32_t format)
{
    if (g_ChecksumKey == NoChecksumKey)
        return CString();
    CLexer* lexer = CreateLexerForFormat(file, format);
    if (lexer == nullptr)
        return CString();
    CParser parser(lexer, "UNNAMED_SESSION", true);
    const int32_t size = file.GetLength();
    const int32_t trailer = file.IsBinary() ? BinaryTrailerSize : int32_t(g_ChecksumKeyText.size()) + 1 + TextValueSize;
    if (size < trailer || !file.Seek(size - trailer))
        return CString();
    while (lexer->Peek().GetKind() != TOKEN_END) {
        parser.ReadAssignment();
        if (parser.GetToklhs().GetKind() == g_ChecksumKey)
            return parser.GetTokrhs().GetString();
        parser.SkipValue();
    }
    return CString();
}

CString GetStoredChecksum(CFile& file)
{
    return ReadStoredChecksum(file, DetectFileFormat(file));
}

CString CalculateFileChecksum(CFile& file, bool excludeStoredValue, const void* extra, int32_t extraLength)
{
    const int32_t size = file.GetLength();
    const int32_t count =
        excludeStoredValue ? std::max(size - (file.IsBinary() ? BinaryValueSize : TextValueSize), 0) : size;
    const uint32_t sum = file.GetChecksum(excludeStoredValue ? count : -1);
    MD5 digest;
    const CString sumText = ToString(int32_t(sum));
    const CString countText = ToString(count);
    digest.update(sumText.data(), uint32_t(sumText.size()));
    digest.update(countText.data(), uint32_t(countText.size()));
    if (extra != nullptr && extraLength > 0)
        digest.update(extra, uint32_t(extraLength));
    digest.finalize();
    char hex[33];
    return CString(digest.hex_digest(hex));
}

CString GetFileChecksum(CFile& file, const void* extra, int32_t extraLength)
{
    const CString stored = GetStoredChecksum(file);
    file.Seek(0);
    return CalculateFileChecksum(file, !stored.empty(), extra, extraLength);
}

bool WriteSaveGame(CFile& file, const CPersistent& object, const void* extra, int32_t extraLength)
{
    if (file.GetCapacity() == 0)
        file.Reserve(SaveReserve);
    if (!g_Prefix.empty())
        file.WriteString(g_Prefix);
    {
        CScriptWriter writer(&file, false);
        if (writer.IsBinary()) {
            file.WriteString("bin");
        } else {
            file.WriteString("txt");
            writer.WriteToken(TOKEN_NEWLINE);
        }
        writer.SetDepth(-1);
        object.Write(writer);
    }
    if (g_ChecksumKey == NoChecksumKey)
        return file.IsGood();
    file.SeekToEnd();
    {
        CScriptWriter writer(&file, false);
        writer.WriteToken(g_ChecksumKey);
        writer.WriteToken(TOKEN_EQUALS);
    }
    // Reopening clears a memory file's overflow: a save cut short must fail before it is sealed.
    if (!file.IsGood())
        return false;
    const int32_t mode = ModeOf(file);
    if (!file.Reopen(mode, false, ""))
        return false;
    const CString digest = CalculateFileChecksum(file, false, extra, extraLength);
    if (!file.Reopen(mode, true, "+"))
        return false;
    {
        CScriptWriter writer(&file, false);
        if (writer.IsBinary())
            writer.WriteValueToken(CToken(TOKEN_STRING, digest));
        else
            writer.WriteQuoted(digest, true);
    }
    return file.IsGood();
}

bool WriteZippedSaveGame(CFile& destination, uint8_t* workBuffer, int32_t workBufferSize, const CPersistent& object,
                         const void* extra, int32_t extraLength)
{
    const CString& path = destination.GetName();
    const size_t slash = path.rfind('/');
    const CString entry = slash == CString::npos ? path : CString(path.substr(slash + 1));
    const int32_t mode = ModeOf(destination);

    g_GameMemberBuffer.SetLength(0);
    CMemoryFile game(&g_GameMemberBuffer, true, mode, false);
    game.SetName(entry);
    auto metaBuffer = std::make_unique<CByteBuffer>(1024);
    CMemoryFile meta(metaBuffer.get(), true, mode, false);
    meta.SetName("meta");
    if (!WriteSaveGame(game, object, extra, extraLength) || !WriteSaveGame(meta, object, extra, extraLength))
        return false;
    game.Reopen(mode, false, "");
    meta.Reopen(mode, false, "");

    if (!destination.Reopen(FILE_MODE_BINARY, true, ""))
        return false;
    destination.Reserve(ZipReserve);
    CZipArchive archive(&destination, workBuffer, workBufferSize);
    if (!AddMemoryMember(archive, game, entry, ZipLevel) || !AddMemoryMember(archive, meta, "meta", ZipLevel))
        return false;
    archive.Finish();
    return destination.IsGood();
}

bool WriteCompressedSaveGame(CFile& destination, const CPersistent& object, const void* extra, int32_t extraLength)
{
    const CWorkBufferLoan loan;
    return WriteZippedSaveGame(destination, loan.GetBuffer(), loan.GetSize(), object, extra, extraLength);
}
