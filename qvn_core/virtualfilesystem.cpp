// The virtual file system over PhysFS: set-up, user directory, listings and CVFSFile.
#include "qvn_core/virtualfilesystem.h"

#include <physfs.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <utility>

#include "korvathlib/base/log/logline.h"
#include "platform/documentsfolder.h"
#include "platform/messagebox.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"

namespace {
// Set up on the main thread only; the listings read it afterwards without locks.
struct SFileSystemState
{
    std::vector<CString> snapshot;
    CString subFolder;
    CString fullWriteDir;
    // {mod root, replaced folder}, both with forward slashes.
    std::vector<std::pair<CString, CString>> replacePaths;
};

SFileSystemState& State()
{
    static SFileSystemState state;
    return state;
}

CString LastError()
{
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return CString(text != nullptr ? text : "unknown error");
}

CString ForwardSlashes(CString path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool IsDirectory(const CString& path)
{
    PHYSFS_Stat stat;
    return PHYSFS_stat(path.c_str(), &stat) != 0 && stat.filetype == PHYSFS_FILETYPE_DIRECTORY;
}

bool IsAscii(const char* name)
{
    for (const char* p = name; *p != '\0'; ++p) {
        if (uint8_t(*p) >= 0x80)
            return false;
    }
    return true;
}

// The merged entries of a folder on the whole search path, freed when the object ends.
class CEnumeration
{
public:
    explicit CEnumeration(const CString& folder) : m_List(PHYSFS_enumerateFiles(folder.c_str())) {}
    ~CEnumeration() { PHYSFS_freeList(m_List); }
    CEnumeration(const CEnumeration&) = delete;
    CEnumeration& operator=(const CEnumeration&) = delete;
    char** begin() const { return m_List; }
    char** end() const
    {
        char** p = m_List;
        while (p != nullptr && *p != nullptr)
            ++p;
        return p;
    }

private:
    char** m_List;
};

void ShowDirectoryError(const CString& directory)
{
    const CString text = "Could not create or read directory: " + directory;
    ShowErrorMessageBox("Error", text.c_str());
}

// Without a trailing separator, so that "/a/b/" and "/a/b" name the same search-path element.
CString ElementName(const char* path)
{
    CString name = ForwardSlashes(CString(path != nullptr ? path : ""));
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    return name;
}
}  // namespace

bool CVirtualFileSystem::Init(const char* programPath, const char* folderName)
{
    if (PHYSFS_init(programPath) == 0)
        return false;
    SFileSystemState& state = State();
    state.subFolder.clear();
    if (folderName != nullptr) {
        CString path;
        if (!MakeDocumentsFolder(folderName, true, path) || PHYSFS_setWriteDir(path.c_str()) == 0)
            return false;
    }
    const char* writeDir = PHYSFS_getWriteDir();
    state.fullWriteDir = writeDir != nullptr ? writeDir : "";
    return true;
}

bool CVirtualFileSystem::Shutdown()
{
    SFileSystemState& state = State();
    state.snapshot.clear();
    state.subFolder.clear();
    state.fullWriteDir.clear();
    state.replacePaths.clear();
    return PHYSFS_deinit() != 0;
}

const std::vector<CString>& CVirtualFileSystem::MountSearchPaths(const std::vector<CString>& paths, bool mountBaseDir)
{
    if (mountBaseDir)
        PHYSFS_mount(PHYSFS_getBaseDir(), nullptr, 0);
    for (const CString& path : paths)
        PHYSFS_mount(path.c_str(), nullptr, 0);
    SFileSystemState& state = State();
    state.snapshot.clear();
    if (char** searchPath = PHYSFS_getSearchPath(); searchPath != nullptr) {
        for (char** element = searchPath; *element != nullptr; ++element)
            state.snapshot.push_back(ForwardSlashes(*element));
        PHYSFS_freeList(searchPath);
    }
    return state.snapshot;
}

CString CVirtualFileSystem::ParseUserDirText(const char* data, int32_t length)
{
    length = std::clamp(length, 0, 511);
    const char* end = static_cast<const char*>(std::memchr(data, '\0', size_t(length)));
    return CString(data, end != nullptr ? size_t(end - data) : size_t(length)).GetTrimmed();
}

bool CVirtualFileSystem::ReadUserDirFile(CString& directory)
{
    directory.clear();
    if (PHYSFS_exists("userdir.txt") == 0)
        return true;
    CString text;
    try {
        CVFSFile file("userdir.txt");
        char buffer[512] = {};
        const int32_t n = std::min(file.GetLength(), 511);
        file.Read(buffer, n);
        text = ParseUserDirText(buffer, n);
    } catch (const CFileException&) {
        return true;
    }
    if (text.empty())
        return true;
    std::error_code error;
    std::filesystem::create_directory(text.c_str(), error);
    if (error == std::errc::no_such_file_or_directory) {
        ShowDirectoryError(text);
        return false;
    }
    directory = std::filesystem::absolute(text.c_str(), error).lexically_normal().string();
    if (error)
        directory = text;
    return true;
}

bool CVirtualFileSystem::MakeDocumentsFolder(const CString& folderName, bool addMakerFolder, CString& path)
{
    const std::string documents = GetDocumentsFolder();
    if (documents.empty())
        return false;
    path = documents;
    if (addMakerFolder)
        path += CString("/") + MAKER_FOLDER;
    path += "/" + folderName;
    std::error_code error;
    if (!std::filesystem::exists(path.c_str(), error))
        std::filesystem::create_directories(path.c_str(), error);
    return !error && std::filesystem::is_directory(path.c_str(), error);
}

CString CVirtualFileSystem::GetDefaultUserDir(const CString& folderName)
{
    CString path;
    return MakeDocumentsFolder(folderName, true, path) ? path : CString();
}

bool CVirtualFileSystem::ChooseUserDir(const CString& userDirOption, CString& directory)
{
    // The option wins, so a userdir.txt it overrides is neither read nor acted on.
    if (!userDirOption.empty()) {
        directory = userDirOption;
        return true;
    }
    if (!ReadUserDirFile(directory))
        return false;
    if (!directory.empty())
        return true;
    if (MakeDocumentsFolder(DEFAULT_PRODUCT_FOLDER, true, directory))
        return true;
    ShowDirectoryError(directory);
    directory.clear();
    return false;
}

bool CVirtualFileSystem::StartUp(const char* programPath, const CString& mountDir, const CString& userDirOption,
                                 CString& userDir)
{
    if (!Init(programPath)) {
        const CString text = "Could not start the file system: " + LastError();
        ShowErrorMessageBox("Could not start the file system", text.c_str());
        return false;
    }
    std::vector<CString> paths;
    if (!mountDir.empty())
        paths.push_back(mountDir);
    MountSearchPaths(paths, true);
    if (!ChooseUserDir(userDirOption, userDir))
        return false;
    if (!SetUserDir(userDir.c_str())) {
        ShowDirectoryError(userDir);
        return false;
    }
    return true;
}

bool CVirtualFileSystem::SetUserDir(const char* directory)
{
    PHYSFS_mount(directory, nullptr, 0);
    const bool set = PHYSFS_setWriteDir(directory) != 0;
    SFileSystemState& state = State();
    const char* writeDir = PHYSFS_getWriteDir();
    state.fullWriteDir = writeDir != nullptr ? writeDir : "";
    if (!state.subFolder.empty())
        state.fullWriteDir += "/" + state.subFolder.SubString(0, state.subFolder.GetLength() - 1);
    return set;
}

bool CVirtualFileSystem::SetUserSubFolder(const CString& name)
{
    if (!IsSafeRelativePath(name, true)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Invalid user sub-folder refused: " << name << std::endl;
        return false;
    }
    SFileSystemState& state = State();
    state.subFolder = name + "/";
    const char* writeDir = PHYSFS_getWriteDir();
    state.fullWriteDir = CString(writeDir != nullptr ? writeDir : "") + "/" + name;
    PHYSFS_mount(state.fullWriteDir.c_str(), nullptr, 0);
    return true;
}

CString CVirtualFileSystem::GetWriteDir()
{
    return State().fullWriteDir;
}

CString CVirtualFileSystem::GetBaseDir()
{
    const char* baseDir = PHYSFS_getBaseDir();
    return CString(baseDir != nullptr ? baseDir : "");
}

const CString& CVirtualFileSystem::GetUserSubFolder()
{
    return State().subFolder;
}

const std::vector<CString>& CVirtualFileSystem::GetSearchPathSnapshot()
{
    return State().snapshot;
}

bool CVirtualFileSystem::Exists(const char* path)
{
    // Without a file system nothing exists; PhysFS itself must not be asked then.
    return path != nullptr && *path != '\0' && PHYSFS_isInit() != 0 && PHYSFS_exists(path) != 0;
}

CString CVirtualFileSystem::GetRealFolder(const CString& path)
{
    const char* folder = path.empty() || PHYSFS_isInit() == 0 ? nullptr : PHYSFS_getRealDir(path.c_str());
    return folder != nullptr ? CString(folder) : CString();
}

void CVirtualFileSystem::CreateFolders(const CString& path, bool holdsSubFolder)
{
    const CString full = holdsSubFolder ? path : State().subFolder + path;
    int32_t start = 0;
    while (start < full.GetLength()) {
        int32_t separator = full.Find("/", start);
        if (separator < 0)
            separator = full.Find("\\", start);
        if (separator < 0)
            break;
        PHYSFS_mkdir(full.SubString(0, separator).c_str());
        start = separator + 1;
    }
}

void CVirtualFileSystem::RenameUserFile(const CString& oldPath, const CString& newPath)
{
    if (!IsSafeRelativePath(newPath, false)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Invalid rename target refused: " << newPath << std::endl;
        return;
    }
    const CString& subFolder = State().subFolder;
    const CString old = subFolder + oldPath;
    const char* realDir = PHYSFS_getRealDir(old.c_str());
    // Only a file of the user directory is renamed, never one found in the content below it.
    if (realDir == nullptr || PHYSFS_getWriteDir() == nullptr ||
        ElementName(realDir) != ElementName(PHYSFS_getWriteDir()))
        return;
    const CString oldHost = ForwardSlashes(CString(realDir) + "/" + old);
    std::vector<CString> components = oldHost.Split('/');
    const std::vector<CString> replacement = ForwardSlashes(subFolder + newPath).Split('/');
    if (components.size() < replacement.size())
        return;
    std::copy(replacement.begin(), replacement.end(), components.end() - std::ptrdiff_t(replacement.size()));
    CString newHost;
    for (size_t i = 0; i < components.size(); ++i)
        newHost += (i > 0 ? "/" : "") + components[i];
    std::rename(oldHost.c_str(), newHost.c_str());
}

void DeleteUserFile(const CString& path)
{
    PHYSFS_delete((CVirtualFileSystem::GetUserSubFolder() + path).c_str());
}

bool CVirtualFileSystem::AddReplacePath(const CString& replacedFolder, const CString& modRoot)
{
    const CString folder = ForwardSlashes(replacedFolder);
    if (!IsSafeRelativePath(folder, false)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Invalid replace path refused: " << replacedFolder << std::endl;
        return false;
    }
    State().replacePaths.emplace_back(ForwardSlashes(modRoot), folder);
    return true;
}

bool CVirtualFileSystem::IsSafeRelativePath(const CString& path, bool singleName)
{
    if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find(':') != CString::npos)
        return false;
    if (singleName && path.find_first_of("/\\") != CString::npos)
        return false;
    for (const CString& component : ForwardSlashes(path).Split('/')) {
        if (component == "." || component == "..")
            return false;
    }
    return true;
}

void CVirtualFileSystem::ListDirectories(const CString& folder, std::vector<CString>& out)
{
    out.clear();
    out.reserve(1024);
    for (const char* entry : CEnumeration(folder)) {
        if (!IsDirectory(folder + "/" + entry))
            continue;
        if (IsAscii(entry))
            out.emplace_back(entry);
        else
            LOG_LINE(LOG_KORVATH_ERROR) << "Invalid directoryname found: " << entry << std::endl;
    }
}

void CVirtualFileSystem::ListFiles(const CString& folder, std::vector<CString>& out, const char* extension,
                                   int32_t maxDepth)
{
    out.clear();
    out.reserve(1024);
    ListFilesRecursive(folder, out, extension, nullptr, CString(), 0, maxDepth);
}

void CVirtualFileSystem::ListFilesRecursive(const CString& folder, std::vector<CString>& out, const char* extension,
                                            const char* filter, const CString& prefix, int32_t depth, int32_t maxDepth)
{
    if (maxDepth > 0 && depth > maxDepth) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Reached max depth when enumerating files recursive: " << folder << std::endl;
        return;
    }
    // In a folder a mod replaces, only the search-path elements up to that mod (those searched before
    // it) may supply files.
    const SFileSystemState& state = State();
    int32_t limit = -1;
    for (const auto& [modRoot, replaced] : state.replacePaths) {
        if (replaced != folder)
            continue;
        const CString root = ElementName(modRoot.c_str());
        const auto found = std::find_if(state.snapshot.begin(), state.snapshot.end(),
                                        [&](const CString& element) { return ElementName(element.c_str()) == root; });
        if (found == state.snapshot.end())
            continue;
        const int32_t index = int32_t(found - state.snapshot.begin());
        limit = limit < 0 ? index : std::min(limit, index);
    }
    const size_t extensionLength = extension != nullptr ? std::strlen(extension) : 0;
    for (const char* entry : CEnumeration(folder)) {
        if (!IsAscii(entry)) {
            LOG_LINE(LOG_KORVATH_ERROR) << "Invalid filename found: " << entry << std::endl;
            continue;
        }
        const CString path = folder + "/" + entry;
        if (IsDirectory(path)) {
            if (maxDepth != 0)
                ListFilesRecursive(path, out, extension, filter, prefix + entry + "/", depth + 1, maxDepth);
            continue;
        }
        const size_t length = std::strlen(entry);
        if (extension != nullptr && (length < extensionLength ||
                                     std::memcmp(entry + length - extensionLength, extension, extensionLength) != 0))
            continue;
        if (filter != nullptr && std::strstr(entry, filter) == nullptr)
            continue;
        if (limit >= 0) {
            const CString realDir = ElementName(PHYSFS_getRealDir(path.c_str()));
            bool allowed = false;
            for (int32_t i = 0; i <= limit && !allowed; ++i)
                allowed = ElementName(state.snapshot[size_t(i)].c_str()) == realDir;
            if (!allowed)
                continue;
        }
        out.push_back(prefix + entry);
    }
}

int64_t CVirtualFileSystem::GetLastModTime(const CString& path)
{
    PHYSFS_Stat stat;
    if (!PHYSFS_isInit() || PHYSFS_stat(path.c_str(), &stat) == 0)
        return -1;
    return stat.modtime;
}

void CVirtualFileSystem::ReadWholeFile(const CString& path, CByteBuffer& out)
{
    CVFSFile file(path);
    file.ReadAll(out);
}

CVFSFile::CVFSFile(const CString& path, int32_t mode, bool write, const char* modeString, bool notInUserDir)
    : CFile(path, mode), m_ModeString(modeString != nullptr ? modeString : ""), m_NotInUserDir(notInUserDir)
{
    m_Write = write;
    Open(true);
}

CVFSFile::~CVFSFile()
{
    if (m_Handle != nullptr)
        PHYSFS_close(m_Handle);
}

void CVFSFile::Open(bool createFolders)
{
    if (m_Write) {
        const CString path = m_NotInUserDir ? m_Name : CVirtualFileSystem::GetUserSubFolder() + m_Name;
        if (createFolders)
            CVirtualFileSystem::CreateFolders(path, true);
        m_Handle =
            m_ModeString.find('+') != CString::npos ? PHYSFS_openAppend(path.c_str()) : PHYSFS_openWrite(path.c_str());
    } else {
        m_Handle = PHYSFS_openRead(m_Name.c_str());
    }
    if (m_Handle == nullptr) {
        const CString message = "Could not open file: " + m_Name + ", error: " + LastError();
        // The log files are opened through here: a failing one must not log into itself.
        if (m_Name.find(".log") == CString::npos)
            LOG_LINE(LOG_KORVATH_ERROR) << message << std::endl;
        THROW_FILE_EXCEPTION(message);
    }
    m_RealDir = PHYSFS_getRealDir(m_Name.c_str());
}

uint8_t CVFSFile::ReadChar()
{
    if (m_Current == '\n')
        ++m_Line;
    if (m_PushedBack) {
        m_PushedBack = false;
        return m_Current;
    }
    uint8_t c = 0;
    if (m_Handle == nullptr || PHYSFS_readBytes(m_Handle, &c, 1) != 1) {
        m_EndOfFile = true;
        c = 0xFF;
    }
    m_Current = c;
    return c;
}

bool CVFSFile::ReadAll(CByteBuffer& out)
{
    const int32_t length = GetLength();
    out.Reserve(length);
    out.SetLength(length);
    const int64_t read =
        m_Handle != nullptr && length > 0 ? PHYSFS_readBytes(m_Handle, out.GetData(), uint64_t(length)) : 0;
    // A file that shrank since its length was taken must not leave stale bytes counted as content.
    out.SetLength(int32_t(std::max<int64_t>(read, 0)));
    return true;
}

bool CVFSFile::Reopen(int32_t mode, bool write, const char* modeString)
{
    if (m_Handle == nullptr)
        return false;
    const int closed = PHYSFS_close(m_Handle);
    if (closed == 0)
        return false;
    m_Handle = nullptr;
    m_Mode = mode;
    m_Line = 1;
    m_Wide = mode == FILE_MODE_WIDE_TEXT;
    m_Binary = mode == FILE_MODE_BINARY;
    m_Current = 0;
    m_PushedBack = false;
    m_Write = write;
    m_EndOfFile = false;
    m_ModeString = modeString != nullptr ? modeString : "";
    try {
        Open(false);
    } catch (const CFileException&) {
        return false;
    }
    PHYSFS_setBuffer(m_Handle, m_BufferSize);
    return true;
}

bool CVFSFile::SetBufferSize(uint64_t size)
{
    m_BufferSize = size;
    return m_Handle != nullptr && PHYSFS_setBuffer(m_Handle, size) != 0;
}

bool CVFSFile::Read(void* destination, int32_t n)
{
    if (n < 0 || m_Handle == nullptr || PHYSFS_readBytes(m_Handle, destination, uint64_t(n)) != n)
        THROW_FILE_EXCEPTION(m_Handle == nullptr ? CString("File is not open") : LastError());
    return true;
}

bool CVFSFile::IsOpen()
{
    return m_Handle != nullptr;
}

void CVFSFile::WriteBytes(const void* data, int64_t n)
{
    if (m_Handle == nullptr)
        THROW_FILE_EXCEPTION("File is not open");
    if (n > 0 && PHYSFS_writeBytes(m_Handle, data, uint64_t(n)) != n)
        THROW_FILE_EXCEPTION(LastError());
}

void CVFSFile::WriteString(const CString& text)
{
    if (m_Binary) {
        WriteBytes(text.data(), int64_t(text.size()));
        return;
    }
    CString converted;
    converted.reserve(text.size() + size_t(text.CountChar('\n')));
    for (char c : text) {
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    WriteBytes(converted.data(), int64_t(converted.size()));
}

void CVFSFile::WriteInt(int32_t value)
{
    const uint32_t bits = uint32_t(value);
    const uint8_t bytes[4] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
    WriteBytes(bytes, 4);
}

void CVFSFile::WriteByte(uint8_t value)
{
    WriteBytes(&value, 1);
}

void CVFSFile::Write(const void* data, int32_t n)
{
    WriteBytes(data, n);
}

bool CVFSFile::IsGood()
{
    return !m_EndOfFile;
}

bool CVFSFile::Seek(int32_t position)
{
    return m_Handle != nullptr && position >= 0 && PHYSFS_seek(m_Handle, uint64_t(position)) != 0;
}

void CVFSFile::SeekToEnd()
{
    Seek(GetLength());
}

bool CVFSFile::Rewind()
{
    if (m_Handle == nullptr)
        return false;
    m_EndOfFile = false;
    return PHYSFS_seek(m_Handle, 0) != 0;
}

bool CVFSFile::Flush()
{
    return m_Handle != nullptr && PHYSFS_flush(m_Handle) != 0;
}

int32_t CVFSFile::GetLength()
{
    if (m_Handle == nullptr)
        return 0;
    return int32_t(std::clamp<int64_t>(PHYSFS_fileLength(m_Handle), 0, INT32_MAX));
}

uint32_t CVFSFile::GetChecksum(int32_t n)
{
    if (n == -1)
        n = GetLength();
    Rewind();
    uint32_t a = 0;
    uint32_t b = 0;
    if (m_Handle == nullptr)
        return 0;
    std::vector<uint8_t> block(262144);
    int64_t remaining = std::max(n, 0);
    while (remaining > 0) {
        const int64_t read = PHYSFS_readBytes(m_Handle, block.data(), uint64_t(std::min<int64_t>(remaining, 262144)));
        if (read <= 0)
            break;
        AddToChecksum(a, b, block.data(), read);
        remaining -= read;
        if (PHYSFS_eof(m_Handle))
            break;
    }
    return (a << 16) + b;
}
