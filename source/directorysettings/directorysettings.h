// CDirectorySettings: the table of content folders by index and the folder overrides of the one mod
// chosen with "-mod " on the command line.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"
#include "source/directorysettings/contentfolder.h"

// How a folder's files are listed while a mod is loaded.
enum EFolderMode : int32_t
{
    // The base folder only.
    FOLDER_MODE_BASE = 0,
    // The mod's copy of the folder only (mod file key `replace`).
    FOLDER_MODE_REPLACE = 1,
    // The mod's files, and every base file that no mod file of the same name hides (key `extend`).
    FOLDER_MODE_EXTEND = 2,
};

// Written on the main thread during start-up only; read from the loading threads afterwards.
class CDirectorySettings : public CPersistent
{
public:
    // Makes the program-wide object: every folder at its base path, no mod.
    static void Create();
    // Null before Create.
    static CDirectorySettings* Instance();

    CDirectorySettings();

    // Reads "mod/" + name + ".mod" and applies its `replace` and `extend` keys. True when the file was read
    // and named only folders of the table.
    bool LoadMod(const CString& name);

    // Empty for an index outside the table.
    CString GetBasePath(int32_t folder) const;
    // Empty while no mod was loaded; after a load, "mod/" + name + "/" + base path for an overridden folder
    // and the base path for any other.
    CString GetModPath(int32_t folder) const;
    EFolderMode GetMode(int32_t folder) const;
    // The mod file's `name`; empty when no mod is loaded.
    CString GetModName() const { return m_ModName; }

    int32_t ReadMember(CParser& parser, int32_t key) override;
    int32_t AfterRead() override;

private:
    CString m_ModFileName;
    // Set when the mod file names a folder outside the table; never cleared.
    bool m_Error = false;
    CString m_ModName;
    EFolderMode m_Modes[CONTENT_FOLDER_COUNT] = {};
    CString m_ModPaths[CONTENT_FOLDER_COUNT];
};

// The full paths of the folder's files that end in the extension (".txt", ".lua", ".csv"): the base files
// that no mod file hides, then the mod's files, each group in listing order. True when there is one.
// Without the program-wide object, the base folder alone.
bool ListDirectoryFiles(std::vector<CString>& out, int32_t folder, const char* extension);

// The start-up's "-mod " option: the rest of the joined command line after it, trimmed, names the mod.
// Logs "\tMod: " or "\tFailed to load mod: " with the name. The name when the mod was loaded (the start-up
// keeps it in the game settings), else empty; without the option or the program-wide object nothing happens.
CString ApplyModOption(const CString& commandLine);
