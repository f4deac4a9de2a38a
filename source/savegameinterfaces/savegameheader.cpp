// CSaveGameHeader: opening a save (plain, zipped or from the cloud), the header keys in their order, the
// version gate, the short reader and the search for the latest save.
#include "source/savegameinterfaces/savegameheader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/savegamehelper.h"
#include "korvathlib/version.h"
#include "platform/cloudfile.h"
#include "platform/steamremotestorage.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "qvn_core/ziparchive.h"
#include "source/character/character.h"
#include "source/coamanager/coatofarms.h"
#include "source/main/gamelogchannel.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace {

const char* const SaveFolder = "save games";
const char* const SaveExtension = ".vlm";
const char* const HeaderMember = "meta";

// The key of the statement just read; none (-1) at the end of the input or of the enclosing block.
int32_t NextKey(CParser& parser)
{
    return parser.ReadStatement() ? parser.GetToklhs().GetKind() : -1;
}

bool IsBlock(const CParser& parser)
{
    return parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
}

void LogFileError(const char* message)
{
    LOG_LINE(LOG_ERROR) << message << std::endl;
}

CString ReadText(CParser& parser)
{
    CString text;
    parser.ReadString(text);
    parser.SkipValue();
    return text;
}

// The file name part of a path, lower-cased as the save lists compare names.
CString LowerFileName(const CString& path)
{
    const size_t slash = path.rfind('/');
    CString name = slash == CString::npos ? path : CString(path.substr(slash + 1));
    ToLowerGuiName(name);
    return name;
}

// A parser over the save's body, behind its magic; null when no token source could be made.
std::unique_ptr<CParser> OpenHeaderParser(CFile& stream)
{
    stream.Rewind();
    CLexer* lexer = OpenSaveLexer(stream);
    if (lexer == nullptr)
        return nullptr;
    return std::make_unique<CParser>(lexer, "UNNAMED_SESSION", true);
}

bool IsZipArchive(CFile& stream)
{
    if (stream.GetLength() < 2)
        return false;
    char magic[2] = {};
    try {
        stream.Seek(0);
        if (!stream.Read(magic, 2))
            return false;
    } catch (const CFileException&) {
        return false;
    }
    return magic[0] == 'P' && magic[1] == 'K';
}

// The member that holds the header: "meta", else the last member whose name contains ".vlm"; empty
// when there is neither.
CString FindHeaderMember(const CZipArchive& archive)
{
    std::vector<CString> names;
    archive.ListMembers(names);
    if (std::find(names.begin(), names.end(), CString(HeaderMember)) != names.end())
        return HeaderMember;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (name->find(SaveExtension) != CString::npos)
            return *name;
    }
    return CString();
}

// Keeps the first bytes written to it and drops the rest: the header is at the start of its member, so a
// member of any declared size costs no more memory than this window.
class CHeaderWindow : public CMemoryFile
{
public:
    static constexpr int32_t Size = 16 << 20;

    CHeaderWindow() : CMemoryFile(new CByteBuffer, true, FILE_MODE_BINARY, true) {}
    void Write(const void* data, int32_t n) override
    {
        const int32_t room = Size - GetContentSize();
        if (room > 0)
            CMemoryFile::Write(data, std::min(n, room));
    }
};

}  // namespace

CSaveGameHeader::CSaveGameHeader(const CString& fileName, const CString& path, CCloudFile* cloudFile, bool isFolder,
                                 bool readShield, bool full)
    : m_FileName(fileName), m_Path(path), m_CloudFile(cloudFile), m_IsFolder(isFolder), m_ReadShield(readShield)
{
    if (isFolder) {
        m_Broken = true;
        return;
    }
    try {
        if (cloudFile != nullptr) {
            m_FileName = cloudFile->GetName();
            m_CloudSynced = cloudFile->IsPersisted();
            // The file is read whole into a buffer of its own: the shared save buffer may be lent to a
            // save being written.
            const int32_t capacity = std::clamp(cloudFile->GetSize(), 0, MaxCloudFileSize);
            CByteBuffer bytes;
            bytes.Reserve(capacity);
            const int32_t read = capacity > 0 ? cloudFile->Read(bytes.GetData(), capacity) : 0;
            m_FileSize = std::clamp(read, 0, capacity);
            if (m_FileSize == 0) {
                m_Broken = true;
                return;
            }
            bytes.SetLength(m_FileSize);
            CMemoryFile stream(&bytes, false, FILE_MODE_BINARY, false);
            stream.SetName(m_FileName);
            m_Broken = !ReadStream(stream, m_FileName, full);
        } else {
            if (!CVirtualFileSystem::Exists(path)) {
                m_Broken = true;
                return;
            }
            CVFSFile stream(path);
            stream.SetBufferSize(ReadBufferSize);
            m_FileSize = stream.GetLength();
            m_Broken = !ReadStream(stream, path, full);
        }
    } catch (const CFileException&) {
        m_Broken = true;
    } catch (const std::runtime_error&) {
        // "Out of token space!" from a header full of new words: bad input, not a crash.
        m_Broken = true;
    }
}

CSaveGameHeader::~CSaveGameHeader() = default;

bool CSaveGameHeader::ReadStream(CFile& stream, const CString& memberName, bool full)
{
    if (!IsZipArchive(stream))
        return Read(stream, full);
    CZipArchive archive(&stream);
    if (archive.GetEntries().empty())
        return false;
    const CString member = FindHeaderMember(archive);
    if (member.empty())
        return false;
    CHeaderWindow header;
    header.SetName(memberName);
    if (!archive.ExtractToFile(header, member) || !header.Reopen(FILE_MODE_BINARY, false, ""))
        return false;
    return Read(header, full);
}

bool CSaveGameHeader::Fail(const char* message)
{
    LogFileError(message);
    return false;
}

bool CSaveGameHeader::Read(CFile& stream, bool full)
{
    const std::unique_ptr<CParser> reader = OpenHeaderParser(stream);
    if (reader == nullptr)
        return false;
    CParser& parser = *reader;

    int32_t key = NextKey(parser);
    if (key != KW_version)
        return Fail("File error: Missing Version");
    m_Version = ReadText(parser);
    m_VersionError = GetVersionErrorKey(m_Version);

    key = NextKey(parser);
    if (key != KW_date)
        return Fail("File error: Missing Date");
    m_Date.Parse(ReadText(parser));

    key = NextKey(parser);
    if (key != KW_player)
        return Fail("File error: Missing Player");
    // The identity block is read whole (an empty one included): nothing is left to skip.
    m_Player.Read(parser);

    key = NextKey(parser);
    if (key == KW_ironman) {
        m_Ironman = true;
        // The value is the path the ironman game saved to: a save copied to another name is refused.
        if (LowerFileName(ReadText(parser)) != LowerFileName(m_FileName))
            return Fail("File error: Invalid ironman.");
        if (NextKey(parser) != KW_seed)
            return Fail("File error: Invalid ironman.");
        uint32_t seed = 0;
        parser.ReadUInt(seed);
        parser.SkipValue();
        if (NextKey(parser) != KW_count)
            return Fail("File error: Invalid ironman.");
        int32_t count = 0;
        parser.ReadInt(count);
        parser.SkipValue();
        key = NextKey(parser);
    }
    if (key == KW_bronzeman) {
        parser.ReadBool(m_Bronzeman);
        parser.SkipValue();
        key = NextKey(parser);
    }
    if (key == KW_player_shield) {
        if (m_ReadShield && IsBlock(parser)) {
            CCoatOfArms shield;
            shield.Read(parser);
            m_HasShield = true;
        } else {
            parser.SkipValue();
        }
        key = NextKey(parser);
    }
    if (key == KW_pagan_coa) {
        m_PaganArms = true;
        parser.SkipValue();
        key = NextKey(parser);
    }
    if (key != KW_player_realm)
        return Fail("File error: Missing Player Realm");
    m_RealmTitleKey = ReadText(parser);

    key = NextKey(parser);
    if (key == KW_player_name) {
        if (full)
            parser.ReadString(m_PlayerName);
        parser.SkipValue();
        key = NextKey(parser);
    }
    if (key == KW_player_age) {
        if (full)
            parser.ReadInt(m_PlayerAge);
        parser.SkipValue();
        key = NextKey(parser);
    }
    if (key == KW_player_portrait) {
        if (full && IsBlock(parser)) {
            // Constructed without ruler data and read detached: listing saves changes nothing of the world.
            auto portrait = std::make_unique<CCharacter>(false, false);
            portrait->ReadDetached(parser);
            m_Portrait = std::move(portrait);
        } else {
            parser.SkipValue();
        }
        key = NextKey(parser);
    }
    if (key == KW_base_title) {
        m_RealmTitleKey = ReadText(parser);
        key = NextKey(parser);
    }
    if (key == KW_learning_scenario) {
        parser.SkipValue();
        key = NextKey(parser);
    }
    if (key == KW_is_vosk_save) {
        m_VoskSave = true;
        parser.SkipValue();
        key = NextKey(parser);
    }
    if (key == KW_shattered) {
        m_Shattered = true;
        parser.SkipValue();
        key = NextKey(parser);
    }
    if (key == KW_is_random_world) {
        m_RandomWorld = true;
        parser.SkipValue();
        key = NextKey(parser);
    }
    if (key == KW_special_event) {
        m_SpecialEvent = ReadText(parser);
        key = NextKey(parser);
    }
    if (key == KW_feat_progress && IsBlock(parser)) {
        while (parser.ReadStatement()) {
            const CToken& value = parser.GetTokrhs();
            m_FeatProgress.push_back({parser.GetTokenText(), std::atoi(value.GetText())});
            parser.SkipValue();
        }
    }
    return true;
}

bool CSaveGameHeader::IsOlderVersion() const
{
    const std::array<int32_t, 4> save = ParseVersionNumbers(m_Version);
    const std::array<int32_t, 4> current = ParseVersionNumbers(GetCurrentVersion());
    return save[0] < current[0] || save[1] < current[1];
}

bool CSaveGameHeader::CanLoad() const
{
    return !m_Broken && m_VersionError.empty();
}

CLandedTitle& CSaveGameHeader::GetRealmTitle() const
{
    if (m_RealmTitleKey.empty())
        return GetNullTitle();
    CLandedTitle* title = CTitleDatabase::Instance().FindByKey(m_RealmTitleKey);
    return title != nullptr ? *title : GetNullTitle();
}

CString GetVersionErrorKey(const CString& version)
{
    const std::array<int32_t, 4> numbers = ParseVersionNumbers(version);
    if (numbers < std::array<int32_t, 4>{2, 1, 0, 0})
        return "UNSUPPORTED_VERSION_2_1";
    if (numbers <= ParseVersionNumbers(GetCurrentVersion()))
        return CString();
    return "UNSUPPORTED_VERSION";
}

bool ReadSaveSummary(SFoundSave& found, CFile& stream)
{
    const std::unique_ptr<CParser> reader = OpenHeaderParser(stream);
    if (reader == nullptr)
        return false;
    CParser& parser = *reader;
    if (NextKey(parser) != KW_version) {
        LogFileError("File error: Missing Version");
        return false;
    }
    parser.SkipValue();
    if (NextKey(parser) != KW_date) {
        LogFileError("File error: Missing Date");
        return false;
    }
    parser.SkipValue();
    if (NextKey(parser) != KW_player) {
        LogFileError("File error: Missing Player");
        return false;
    }
    found.player.Read(parser);
    if (NextKey(parser) == KW_ironman)
        found.ironman = true;
    return true;
}

CString FindLatestSave(CString& name, bool acceptAny, CSteamRemoteStorage* cloud, CString* path, CCloudFile** cloudFile,
                       const CString* specialEvent, CString* outSpecialEvent, bool considerAll)
{
    name.clear();
    // Saves are newest first; a file counts only when newer than the best so far.
    std::vector<CString> files;
    CVirtualFileSystem::ListFiles(SaveFolder, files, SaveExtension, 100);
    std::vector<std::pair<int64_t, CString>> saves;
    for (const CString& file : files) {
        const CString full = CString(SaveFolder) + "/" + file;
        saves.emplace_back(CVirtualFileSystem::GetLastModTime(full), full);
    }
    std::stable_sort(saves.begin(), saves.end(),
                     [](const auto& first, const auto& second) { return first.first > second.first; });

    int64_t best = -1;
    bool found = false;
    const auto newer = [&](int64_t time) { return !found || time > best; };
    for (const auto& [time, full] : saves) {
        if (full.find("alternate_start") != CString::npos)
            continue;
        if (!newer(time) && !considerAll)
            continue;
        const size_t slash = full.rfind('/');
        const CSaveGameHeader header(full.substr(slash + 1), full, nullptr, false, false, false);
        if (specialEvent != nullptr && header.GetSpecialEvent() != *specialEvent)
            continue;
        if (outSpecialEvent != nullptr)
            *outSpecialEvent = header.GetSpecialEvent();
        if (newer(time) && (acceptAny || header.CanLoad())) {
            found = true;
            best = time;
            name = header.GetFileName();
            if (path != nullptr)
                *path = full;
            if (cloudFile != nullptr)
                *cloudFile = nullptr;
        }
    }

    if (cloud != nullptr) {
        std::vector<CCloudFile*> cloudFiles;
        cloud->ListFiles(SaveFolder, SaveExtension, cloudFiles);
        for (auto file = cloudFiles.rbegin(); file != cloudFiles.rend(); ++file) {
            if (*file == nullptr || (!newer((*file)->GetTimeStamp()) && !considerAll))
                continue;
            const CSaveGameHeader header((*file)->GetName(), SaveFolder, *file, false, false, false);
            if (specialEvent != nullptr && header.GetSpecialEvent() != *specialEvent)
                continue;
            if (!newer((*file)->GetTimeStamp()) || (!acceptAny && !header.CanLoad()))
                continue;
            found = true;
            best = (*file)->GetTimeStamp();
            name = (*file)->GetName();
            if (path != nullptr)
                *path = SaveFolder;
            if (cloudFile != nullptr)
                *cloudFile = *file;
        }
    }
    return name;
}
