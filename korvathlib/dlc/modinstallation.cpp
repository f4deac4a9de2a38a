// Installing a downloaded workshop mod and removing an installed one, in the user directory.
#include "korvathlib/dlc/dlcmanager.h"
#include "korvathlib/dlc/modpackage.h"

#include <physfs.h>

#include <algorithm>
#include <memory>
#include <new>
#include <ostream>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "platform/atomicfilereplace.h"
#include "platform/steamremotestorage.h"
#include "platform/workshopitem.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "qvn_core/ziparchive.h"

namespace {
// Bytes the extracted descriptor starts with.
constexpr int32_t DESCRIPTOR_RESERVE = 512 * 1024;
// Suffix of the file a download is written to until it is complete.
const char* const DOWNLOAD_SUFFIX = ".download";

// With forward slashes and without a trailing one, so that two spellings of a folder compare equal.
CString NormalisedFolder(CString path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The host path of a file of the user directory itself (never of its sub-folder).
CString UserDirectoryHostPath(const CString& path)
{
    const char* writeDir = PHYSFS_getWriteDir();
    return NormalisedFolder(writeDir != nullptr ? writeDir : "") + "/" + path;
}

// The bytes as a file of the user directory, written beside it first and then moved over it, so that
// the file is either the old one or the whole new one.
bool WriteUserFile(const CString& path, const CByteBuffer& bytes)
{
    const CString temporary = path + DOWNLOAD_SUFFIX;
    try {
        CVFSFile file(temporary, FILE_MODE_BINARY, true, "", true);
        file.Write(bytes.GetData(), bytes.GetLength());
    } catch (const CFileException&) {
        PHYSFS_delete(temporary.c_str());
        return false;
    }
    return ReplaceFileAtomically(UserDirectoryHostPath(temporary), UserDirectoryHostPath(path));
}

// The item's content into the file; false when the storage cannot deliver all of it.
bool Download(const CWorkshopItem& item, CFile& file, uint8_t* work)
{
    int32_t offset = 0;
    for (int32_t remaining = item.m_Size; remaining > 0;) {
        if (item.m_Owner == nullptr || !item.m_Owner->IsCloudAvailable() || item.m_ContentHandle == -1)
            return false;
        const int32_t read =
            item.m_Owner->ReadContent(item.m_ContentHandle, work, std::min(remaining, MOD_WORK_BUFFER_SIZE), offset);
        if (read <= 0)
            return false;
        file.Write(work, read);
        offset += read;
        remaining -= read;
    }
    return true;
}

// The stem of the local file name (up to its last ".", unless that is the first character) + ".mod".
CString DescriptorFileName(const CString& localFileName)
{
    const size_t dot = localFileName.rfind('.');
    return (dot == CString::npos || dot == 0 ? localFileName : localFileName.SubString(0, int32_t(dot))) + ".mod";
}
}  // namespace

bool CDLCManager::InstallMod(const CWorkshopItem& item, const CDLCDescriptor** out)
{
    const CString archivePath = item.m_LocalFileName;
    if (!CVirtualFileSystem::IsSafeRelativePath(archivePath, false)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Mod install ERROR: Invalid file name: " << archivePath << std::endl;
        return false;
    }
    const std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[MOD_WORK_BUFFER_SIZE]);
    if (work == nullptr) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Mod install ERROR: Failed to allocate memory buffer." << std::endl;
        return false;
    }
    // The download goes to a file of its own: a failed one leaves an installed archive as it was.
    const CString downloadPath = archivePath + DOWNLOAD_SUFFIX;
    CByteBuffer descriptorBytes;
    bool descriptorFound = false;
    try {
        {
            CVFSFile download(downloadPath, FILE_MODE_BINARY, true, "", true);
            if (!Download(item, download, work.get())) {
                download.Flush();
                PHYSFS_delete(downloadPath.c_str());
                return false;
            }
        }
        CVFSFile download(downloadPath);
        CZipArchive archive(&download, work.get(), MOD_WORK_BUFFER_SIZE);
        archive.SetMemberSizeLimit(uint32_t(MOD_WORK_BUFFER_SIZE));
        descriptorBytes.Reserve(DESCRIPTOR_RESERVE);
        CMemoryFile descriptorFile(&descriptorBytes, true, FILE_MODE_BINARY, false);
        descriptorFound = archive.FindMember("descriptor.mod") != nullptr &&
                          ExtractToMemory(archive, descriptorFile, "descriptor.mod");
    } catch (const CFileException&) {
        // The file system has logged what failed.
        PHYSFS_delete(downloadPath.c_str());
        return false;
    }

    CDLCDescriptor descriptor;
    if (descriptorFound) {
        auto* buffer = new CByteBuffer;
        buffer->Append(descriptorBytes.GetData(), descriptorBytes.GetLength());
        auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
        file->SetName(archivePath + "/descriptor.mod");
        CParser parser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
        descriptor.Read(parser);
    }
    const CString descriptorPath = DescriptorFileName(archivePath);
    const CDLCDescriptor* registered = FindMod(descriptor.GetName());
    const bool writeDescriptor = (registered != nullptr && registered->GetOrigin() == DLC_ORIGIN_ARCHIVE) ||
                                 !PHYSFS_exists(descriptorPath.c_str());
    if (writeDescriptor && !descriptorFound) {
        PHYSFS_delete(downloadPath.c_str());
        return false;
    }
    if (!ReplaceFileAtomically(UserDirectoryHostPath(downloadPath), UserDirectoryHostPath(archivePath))) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Mod install ERROR: Could not move the download to " << archivePath << std::endl;
        PHYSFS_delete(downloadPath.c_str());
        return false;
    }
    if (writeDescriptor) {
        if (!WriteUserFile(descriptorPath, descriptorBytes)) {
            LOG_LINE(LOG_KORVATH_ERROR) << "Mod install ERROR: Could not write " << descriptorPath << std::endl;
            return false;
        }
        if (registered == nullptr) {
            RegisterModDescriptor(descriptorPath);
            registered = FindMod(descriptor.GetName());
        }
    }
    if (out != nullptr)
        *out = registered;
    return true;
}

bool CDLCManager::RemoveMod(const CWorkshopItem& item, const CDLCDescriptor** out)
{
    const CDLCDescriptor* mod = FindMod(item.m_Name);
    if (mod == nullptr || mod->GetArchive().empty())
        return false;
    // Only what an installation writes: files of the user directory's mod folder, of a mod whose
    // descriptor was found in the user directory.
    auto inModFolder = [](const CString& path) {
        return NormalisedFolder(path).SubString(0, 4) == "mod/" && CVirtualFileSystem::IsSafeRelativePath(path, false);
    };
    const char* writeDir = PHYSFS_getWriteDir();
    if (writeDir == nullptr || NormalisedFolder(mod->GetBaseFolder()) != NormalisedFolder(writeDir) ||
        !inModFolder(mod->GetArchive()) || !inModFolder(mod->GetDescriptorPath())) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Mod \"" << item.m_Name
                                    << "\" is no installed mod of the user directory; nothing is deleted." << std::endl;
        return false;
    }
    // The installation wrote both files straight into the user directory, never into its sub-folder.
    PHYSFS_delete(mod->GetArchive().c_str());
    PHYSFS_delete(mod->GetDescriptorPath().c_str());
    if (out != nullptr)
        *out = mod;
    return true;
}

void OnWorkshopItemInstalled(CSteamRemoteStorage&, const CWorkshopItem& item)
{
    CDLCManager::Instance().InstallMod(item);
}

void OnWorkshopItemRemoved(CSteamRemoteStorage&, const CWorkshopItem& item)
{
    CDLCManager::Instance().RemoveMod(item);
}
