// CVirtualFileSystem and CVFSFile: the PhysFS search path, the user directory, folder listings and the
// files read from the search path or written into the user directory.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "qvn_core/file.h"

struct PHYSFS_File;
class CByteBuffer;

// The product folder under the maker folder of the documents folder, used when no user directory is named.
inline constexpr const char* DEFAULT_PRODUCT_FOLDER = "Vellmar";
inline constexpr const char* MAKER_FOLDER = "Quorvane";

// Process-wide file-system state; set up on the main thread while no other thread uses the file system.
class CVirtualFileSystem
{
public:
    // Starts PhysFS. With a folder name the write directory becomes that product folder of the documents
    // folder (created when missing) and the result tells whether it could be set.
    static bool Init(const char* programPath, const char* folderName = nullptr);
    // Clears the search-path snapshot, the user sub-folder, the write directory and the replace paths.
    static bool Shutdown();
    // Mounts the base directory (when asked), then each path, each in front of the search path, so the last
    // path is searched first. Returns the new snapshot of the search path, first-searched first.
    static const std::vector<CString>& MountSearchPaths(const std::vector<CString>& paths, bool mountBaseDir);

    // The directory named by userdir.txt on the search path, as an absolute path, created when missing;
    // empty when there is no such file or it names nothing. False (after an error box) when the named
    // directory cannot be created because its parent is missing: the caller ends the program.
    static bool ReadUserDirFile(CString& directory);
    // The text of a userdir.txt: at most its first 511 bytes, up to the first NUL, trimmed.
    static CString ParseUserDirText(const char* data, int32_t length);
    // documents folder [+ maker folder] + folder name, created with its parents when missing.
    static bool MakeDocumentsFolder(const CString& folderName, bool addMakerFolder, CString& path);
    // The documents folder + maker folder + folder name, created when missing; empty on failure.
    static CString GetDefaultUserDir(const CString& folderName);
    // The user directory by precedence: the userdir= option, then userdir.txt, then the default folder.
    // False (after an error box) when none can be had: the caller ends the program.
    static bool ChooseUserDir(const CString& userDirOption, CString& directory);
    // The first build of the file system at start: PhysFS, the mount= directory over the base directory,
    // and the chosen user directory. False (after an error box) on failure: the caller ends the program.
    static bool StartUp(const char* programPath, const CString& mountDir, const CString& userDirOption,
                        CString& userDir);

    // Mounts the directory in front of the search path and makes it the write directory; false when PhysFS
    // refuses it as the write directory.
    static bool SetUserDir(const char* directory);
    // Writes go to the named sub-folder of the user directory, which is also mounted in front. The name
    // must be one plain folder name; anything else is logged and refused (false).
    static bool SetUserSubFolder(const CString& name);
    static CString GetWriteDir();
    static CString GetBaseDir();
    static const CString& GetUserSubFolder();
    static const std::vector<CString>& GetSearchPathSnapshot();

    // False for every path while the file system is not started.
    static bool Exists(const char* path);
    static bool Exists(const CString& path) { return Exists(path.c_str()); }
    // The mounted folder or archive the file is found in first; empty when it is found nowhere.
    static CString GetRealFolder(const CString& path);
    // Creates in the write directory every folder along the path; the last component only when the path
    // ends in a separator. holdsSubFolder: the user sub-folder is already in front of the path.
    static void CreateFolders(const CString& path, bool holdsSubFolder);
    // Renames a file of the user directory, keeping its folder when the new path names fewer components.
    static void RenameUserFile(const CString& oldPath, const CString& newPath);
    // The files of the replaced folder (such as "history/characters") come from the mod alone. A folder
    // that is absolute or climbs with ".." is logged and refused (false).
    static bool AddReplacePath(const CString& replacedFolder, const CString& modRoot);

    // Every sub-folder of the folder on the whole search path.
    static void ListDirectories(const CString& folder, std::vector<CString>& out);
    // Clears the output, then lists the files of the folder: maximum depth 0 lists one level, a negative
    // one has no limit. Names below the folder come back as sub-folder + "/" + name.
    static void ListFiles(const CString& folder, std::vector<CString>& out, const char* extension, int32_t maxDepth);
    // Appends prefix + name for every file whose name ends with the extension and holds the filter.
    static void ListFilesRecursive(const CString& folder, std::vector<CString>& out, const char* extension,
                                   const char* filter, const CString& prefix, int32_t depth, int32_t maxDepth);

    // When the file found first on the search path was last modified, in seconds since 1970; -1 when it is
    // found nowhere or the time is unknown.
    static int64_t GetLastModTime(const CString& path);

    // Reads the whole file from the search path; throws CFileException when it cannot be opened or read.
    static void ReadWholeFile(const CString& path, CByteBuffer& out);

    // A relative path that stays below where it is applied: not empty, not absolute, no drive, no ".."
    // or "." component; with singleName also no separator.
    static bool IsSafeRelativePath(const CString& path, bool singleName);
};

// Deletes the file from the write directory (under the user sub-folder when one is set).
void DeleteUserFile(const CString& path);

// A file on the search path (reading) or in the user directory (writing).
class CVFSFile : public CFile
{
public:
    // Reading opens the first match on the search path. Writing creates the folders along the path and
    // truncates, or appends when the mode string holds a '+'. Failure logs "Could not open file: ..." (not
    // for ".log" paths, which are the log files themselves) and throws CFileException.
    explicit CVFSFile(const CString& path, int32_t mode = FILE_MODE_BINARY, bool write = false,
                      const char* modeString = "", bool notInUserDir = false);
    ~CVFSFile() override;

    uint8_t ReadChar() override;
    // Sets the buffer's length to the bytes actually read from the current position.
    bool ReadAll(CByteBuffer& out) override;
    bool Reopen(int32_t mode, bool write, const char* modeString) override;
    // Exactly n bytes or a CFileException.
    bool Read(void* destination, int32_t n) override;
    bool IsOpen() override;
    // In text and wide modes every line feed is written as carriage return + line feed.
    void WriteString(const CString& text) override;
    void WriteInt(int32_t value) override;
    void WriteByte(uint8_t value) override;
    void Write(const void* data, int32_t n) override;
    bool IsGood() override;
    bool Seek(int32_t position) override;
    void SeekToEnd() override;
    bool Rewind() override;
    bool Flush() override;
    int32_t GetLength() override;
    uint32_t GetChecksum(int32_t n) override;

    // Reads and writes go through a buffer of this many bytes (0: none), also after a reopen.
    bool SetBufferSize(uint64_t size);

    // The search-path element the file was found in or written to.
    const char* GetRealDir() const { return m_RealDir; }

private:
    void Open(bool createFolders);
    void WriteBytes(const void* data, int64_t n);

    PHYSFS_File* m_Handle = nullptr;
    const char* m_RealDir = nullptr;
    uint64_t m_BufferSize = 0;
    CString m_ModeString;
    bool m_EndOfFile = false;
    bool m_NotInUserDir;
};
