// CDirectorySettings: the folder table, the mod file's folder overrides and the listing of a folder's files.
#include "source/directorysettings/directorysettings.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"

namespace {
#define KORVATH_CONTENT_FOLDER_PATH(name, path) path,
const char* const BASE_PATHS[CONTENT_FOLDER_COUNT] = {KORVATH_CONTENT_FOLDERS(KORVATH_CONTENT_FOLDER_PATH)};
#undef KORVATH_CONTENT_FOLDER_PATH

std::unique_ptr<CDirectorySettings>& InstancePointer()
{
    static std::unique_ptr<CDirectorySettings> instance;
    return instance;
}

bool IsFolder(int32_t folder)
{
    return folder >= 0 && folder < CONTENT_FOLDER_COUNT;
}

// The C library's lower-casing in the "C" locale (ASCII letters), and the capital thorn to the small one.
CString LowerFolderName(CString text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (uint8_t(c) == 0xDE)
            c = char(0xFE);
    }
    return text;
}
}  // namespace

void CDirectorySettings::Create()
{
    InstancePointer() = std::make_unique<CDirectorySettings>();
}

CDirectorySettings* CDirectorySettings::Instance()
{
    return InstancePointer().get();
}

CDirectorySettings::CDirectorySettings() = default;

bool CDirectorySettings::LoadMod(const CString& name)
{
    LOG_LINE(LOG_KERNEL_RELEASE) << "Loading mod " << name << std::endl;
    std::copy(std::begin(BASE_PATHS), std::end(BASE_PATHS), std::begin(m_ModPaths));
    const CString path = "mod/" + name + ".mod";
    if (!CVirtualFileSystem::Exists(path)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Modfile " << path << " couldn't be opened." << std::endl;
        return false;
    }
    m_ModFileName = name;
    try {
        CParser parser(new CTextLexer(path), "UNNAMED_SESSION", true);
        Read(parser);
    } catch (const CFileException&) {
        // Found but unreadable (a folder of that name): the file system has logged it.
        m_Error = true;
    }
    if (m_Error) {
        m_ModFileName.clear();
        m_ModName.clear();
        return false;
    }
    return true;
}

CString CDirectorySettings::GetBasePath(int32_t folder) const
{
    return IsFolder(folder) ? CString(BASE_PATHS[folder]) : CString();
}

CString CDirectorySettings::GetModPath(int32_t folder) const
{
    return IsFolder(folder) ? m_ModPaths[folder] : CString();
}

EFolderMode CDirectorySettings::GetMode(int32_t folder) const
{
    return IsFolder(folder) ? m_Modes[folder] : FOLDER_MODE_BASE;
}

int32_t CDirectorySettings::ReadMember(CParser& parser, int32_t key)
{
    static const int32_t nameKey = FindTokenId("name");
    static const int32_t replaceKey = FindTokenId("replace");
    static const int32_t extendKey = FindTokenId("extend");
    if (key == nameKey) {
        parser.ReadString(m_ModName);
    } else if (key == replaceKey || key == extendKey) {
        const CString folder = LowerFolderName(parser.GetTokrhs().GetString());
        const auto found = std::find(std::begin(BASE_PATHS), std::end(BASE_PATHS), folder);
        if (found != std::end(BASE_PATHS)) {
            m_Modes[found - std::begin(BASE_PATHS)] = key == replaceKey ? FOLDER_MODE_REPLACE : FOLDER_MODE_EXTEND;
        } else {
            LOG_LINE(LOG_KORVATH_ERROR) << "Error in modfile. Token \"" << folder << "\" is not recognised."
                                        << std::endl;
            m_Error = true;
        }
    }
    // Other keys are skipped without a message; a block where a single value belongs is skipped whole.
    parser.SkipBlock();
    return 0;
}

int32_t CDirectorySettings::AfterRead()
{
    for (int32_t folder = 0; folder < CONTENT_FOLDER_COUNT; ++folder) {
        if (m_Modes[folder] != FOLDER_MODE_BASE)
            m_ModPaths[folder] = "mod/" + m_ModFileName + "/" + BASE_PATHS[folder];
    }
    return 1;
}

bool ListDirectoryFiles(std::vector<CString>& out, int32_t folder, const char* extension)
{
    out.clear();
    if (!IsFolder(folder))
        return false;
    const CDirectorySettings* settings = CDirectorySettings::Instance();
    const EFolderMode mode = settings != nullptr ? settings->GetMode(folder) : FOLDER_MODE_BASE;
    std::vector<CString> modFiles;
    CString modPath;
    if (mode != FOLDER_MODE_BASE) {
        modPath = settings->GetModPath(folder);
        CVirtualFileSystem::ListFiles(modPath, modFiles, extension, 0);
    }
    if (mode != FOLDER_MODE_REPLACE) {
        std::vector<CString> baseFiles;
        CVirtualFileSystem::ListFiles(BASE_PATHS[folder], baseFiles, extension, 0);
        for (const CString& name : baseFiles) {
            if (std::find(modFiles.begin(), modFiles.end(), name) == modFiles.end())
                out.push_back(CString(BASE_PATHS[folder]) + "/" + name);
        }
    }
    for (const CString& name : modFiles)
        out.push_back(modPath + "/" + name);
    return !out.empty();
}

CString ApplyModOption(const CString& commandLine)
{
    const int32_t option = commandLine.Find("-mod ");
    CDirectorySettings* settings = CDirectorySettings::Instance();
    if (option < 0 || settings == nullptr)
        return CString();
    const CString name = commandLine.SubString(option + 5, commandLine.GetLength()).GetTrimmed();
    if (!settings->LoadMod(name)) {
        LOG_LINE(LOG_KERNEL_RELEASE) << "\tFailed to load mod: " << name << std::endl;
        return CString();
    }
    LOG_LINE(LOG_KERNEL_RELEASE) << "\tMod: " << name << std::endl;
    return name;
}
