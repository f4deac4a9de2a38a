// CreateModPackage: the mod's files and its descriptor into one archive.
#include "korvathlib/dlc/modpackage.h"

#include <memory>
#include <new>
#include <ostream>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/dlc/dlcdescriptor.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "qvn_core/ziparchive.h"

namespace {
// Folder levels below the mod's path that are packed.
constexpr int32_t MAX_PACKED_DEPTH = 5;
// The descriptor compresses best; the files at the archive's default level.
constexpr int32_t DESCRIPTOR_LEVEL = 9;
}  // namespace

bool CreateModPackage(CFile& output, CDLCDescriptor descriptor)
{
    const CString path = descriptor.GetPath();
    if (!CVirtualFileSystem::Exists(path)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Mod creation ERROR: Path not found: " << path << std::endl;
        return false;
    }
    std::vector<CString> files;
    CVirtualFileSystem::ListFiles(path, files, nullptr, MAX_PACKED_DEPTH);
    if (files.empty()) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Mod creation ERROR: There is no files in path: " << path << std::endl;
        return false;
    }
    const std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[MOD_WORK_BUFFER_SIZE]);
    if (work == nullptr) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Mod creation ERROR: Failed to allocate memory buffer." << std::endl;
        return false;
    }
    CByteBuffer archiveBytes;
    CMemoryFile archiveFile(&archiveBytes, true, FILE_MODE_BINARY, false);
    CZipArchive archive(&archiveFile, work.get(), MOD_WORK_BUFFER_SIZE);
    try {
        for (const CString& name : files) {
            CVFSFile file(path + "/" + name);
            if (!archive.AddFileMember(file, name)) {
                LOG_LINE(LOG_KORVATH_ERROR)
                    << "Mod creation ERROR: Could not pack file: " << path << "/" << name << std::endl;
                return false;
            }
        }
    } catch (const CFileException& error) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Mod creation ERROR: " << error.GetMessage() << std::endl;
        return false;
    }
    // The packed descriptor names the archive only: an installed mod has no folder.
    descriptor.SetPath(CString());
    CByteBuffer descriptorBytes;
    CMemoryFile descriptorFile(&descriptorBytes, true, FILE_MODE_TEXT, false);
    descriptorFile.SetName("descriptor.mod");
    {
        CScriptWriter writer(&descriptorFile, false);
        descriptor.WriteMembers(writer);
    }
    if (!AddMemoryMember(archive, descriptorFile, "descriptor.mod", DESCRIPTOR_LEVEL)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Mod creation ERROR: Could not pack the descriptor." << std::endl;
        return false;
    }
    archive.Finish();
    output.Write(archiveBytes.GetData(), archiveBytes.GetLength());
    return true;
}
