// CDLCDescriptor: one expansion (.dlc) or mod (.mod) descriptor: its name, its content and where it lies.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CDLCInfo;

// Where the content of a descriptor comes from.
enum EDLCOrigin : int32_t
{
    DLC_ORIGIN_NONE = 0,
    // Identified by `steam_id`.
    DLC_ORIGIN_STEAM = 1,
    // A mod that names only an archive, registered by RegisterModDescriptor (an installed mod).
    DLC_ORIGIN_ARCHIVE = 2,
    // Identified by `qvn_id`.
    DLC_ORIGIN_QVN = 3,
    // Identified by `gamersgate_id`.
    DLC_ORIGIN_GAMERSGATE = 4,
    DLC_ORIGIN_LOCAL = 5,
};

// Descriptors come from outside (mods): every value that becomes a path must stay below where it is
// applied, so `path`, `archive` and `replace_path` that are absolute or climb with ".." are refused (reported
// and not taken), and so is a `user_dir` that is more than one plain folder name.
class CDLCDescriptor : public CPersistent
{
public:
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The acceptance rule: a name, an archive or a path, and an origin its identity supports.
    bool IsAcceptable() const;

    const CString& GetName() const { return m_Name; }
    void SetName(const CString& name) { m_Name = name; }
    // "dlc/" or "mod/" + file name: identifies the content in the exclusion and enabled lists.
    const CString& GetDescriptorPath() const { return m_DescriptorPath; }
    void SetDescriptorPath(const CString& path) { m_DescriptorPath = path; }
    // The content folder and archive, relative to the base folder.
    const CString& GetPath() const { return m_Path; }
    void SetPath(const CString& path) { m_Path = path; }
    const CString& GetArchive() const { return m_Archive; }
    void SetArchive(const CString& archive) { m_Archive = archive; }
    // Names of other descriptors.
    const std::vector<CString>& GetDependencies() const { return m_Dependencies; }
    const std::vector<CString>& GetReplacePaths() const { return m_ReplacePaths; }
    const CString& GetUserDirectory() const { return m_UserDirectory; }
    const CString& GetChecksum() const { return m_Checksum; }
    bool AffectsChecksum() const { return m_AffectsChecksum; }
    // The search-path element that holds the descriptor file.
    const CString& GetBaseFolder() const { return m_BaseFolder; }
    void SetBaseFolder(const CString& folder) { m_BaseFolder = folder; }
    CDLCInfo* GetInfo() const { return m_Info; }
    void SetInfo(CDLCInfo* info) { m_Info = info; }
    const std::vector<CString>& GetTags() const { return m_Tags; }
    const CString& GetPicture() const { return m_Picture; }
    const std::vector<CString>& GetSupportedChecksums() const { return m_SupportedChecksums; }
    EDLCOrigin GetOrigin() const { return m_Origin; }
    void SetOrigin(EDLCOrigin origin) { m_Origin = origin; }
    int32_t GetSteamId() const { return m_SteamId; }
    int32_t GetGamersgateId() const { return m_GamersgateId; }
    const CString& GetQvnId() const { return m_QvnId; }

private:
    CString m_Name;
    CString m_DescriptorPath;
    CString m_Path;
    CString m_Archive;
    std::vector<CString> m_Dependencies;
    std::vector<CString> m_ReplacePaths;
    CString m_UserDirectory;
    CString m_Checksum;
    bool m_AffectsChecksum = true;
    CString m_BaseFolder;
    CDLCInfo* m_Info = nullptr;
    std::vector<CString> m_Tags;
    CString m_Picture;
    std::vector<CString> m_SupportedChecksums;
    EDLCOrigin m_Origin = DLC_ORIGIN_NONE;
    int32_t m_SteamId = 0;
    int32_t m_GamersgateId = 0;
    CString m_QvnId;
};
