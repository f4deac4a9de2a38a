// CDLCManager: the registry of expansion and mod descriptors, the exclusion and enabled lists, and the
// mounting of active content into the virtual file system in dependency order.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/dlc/dlcdescriptor.h"

class CDLCCategory;
class CDLCInfo;
class CSteamRemoteStorage;
class CWorkshopItem;

// Built and changed on the main thread (start-up, launcher, workshop handling); no lock.
class CDLCManager
{
public:
    // The program-wide registry, created on first use.
    static CDLCManager& Instance();

    CDLCManager();
    ~CDLCManager();
    CDLCManager(const CDLCManager&) = delete;
    CDLCManager& operator=(const CDLCManager&) = delete;

    // Reads "dlc_metadata/dlc_info.txt" (a missing file counts as empty), then every .dlc file of "dlc" and
    // every .mod file of "mod"; the first accepted descriptor of a name stays. Keeps the exclusion list, the
    // enabled list, the user-directory name and the default category.
    void ScanDescriptors();
    // Appends the descriptor path to the enabled list unless the same text is there.
    void EnableMod(const CString& descriptorPath);
    // Mounts every expansion not excluded and every enabled mod, those depended on first, so that content
    // mounted later wins; registers their replace paths and builds the user-directory name. A dependency
    // cycle is logged and broken by ignoring the dependency that closes it. Content that does not exist, or
    // whose resolved path (links followed) lies outside the folder its descriptor was found in, is logged
    // and left out.
    void MountEnabled();
    // Reads one mod descriptor and registers it; false (logged) when it is refused.
    bool RegisterModDescriptor(const CString& path);
    // A registered mod (or expansion) was read from exactly this descriptor path.
    bool HasDescriptorPath(const CString& descriptorPath, bool mod) const;

    // Installs a downloaded workshop item: its archive, and a .mod file of the same stem holding the packed
    // descriptor, in the user directory. On true, out (when given) receives the registered descriptor, which
    // may be null when the registry refused it.
    bool InstallMod(const CWorkshopItem& item, const CDLCDescriptor** out = nullptr);
    // Deletes the archive and the descriptor file of an installed archive mod; a folder mod, and any file
    // outside the user directory's mod folder, is never deleted. On true, out receives the descriptor.
    bool RemoveMod(const CWorkshopItem& item, const CDLCDescriptor** out = nullptr);

    // A registered expansion whose descriptor path is not excluded.
    bool IsExpansionActive(const CString& name) const;
    // Null when none.
    const CDLCDescriptor* FindExpansion(const CString& name) const;
    const CDLCDescriptor* FindMod(const CString& name) const;
    CDLCCategory* FindCategory(const CString& name) const;
    // The information record with this key.
    CDLCInfo* FindByName(const CString& key) const;
    // The information record whose `name` is this.
    CDLCInfo* FindInfoByName(const CString& name) const;

    // Names in byte-wise order.
    std::vector<CString> GetExpansionNames() const;
    std::vector<CString> GetModNames() const;
    // Mods an enabled-list entry selects by its last two path components, "\" or "/" separated.
    std::vector<CString> GetEnabledModNames() const;
    std::vector<CString> GetDisabledModNames() const;
    // Mods whose descriptor path is exactly an enabled-list entry.
    std::vector<CString> GetEnabledModNamesExact() const;
    // The enabled-list entries joined without separators.
    CString GetEnabledModsText() const;
    // "DLC:\n", a line name|path per expansion, "*\n" before every one not in the expansion path list (every
    // one without a list); then "Mod:\n" and the mods the same way, "*\n" before those in the mod path list.
    CString ListContent(const std::vector<CString>* expansionPaths, const std::vector<CString>* modPaths) const;

    // Descriptor paths of the expansions switched off.
    std::vector<CString>& GetExclusions() { return m_Exclusions; }
    // Descriptor paths of the mods switched on.
    std::vector<CString>& GetEnabledMods() { return m_EnabledMods; }
    // The `user_dir` values of the mounted content joined with "_"; empty when none has one.
    const CString& GetUserDirectoryName() const { return m_UserDirectoryName; }
    const std::vector<std::unique_ptr<CDLCCategory>>& GetCategories() const { return m_Categories; }
    const std::vector<std::unique_ptr<CDLCInfo>>& GetInfos() const { return m_Infos; }
    CDLCCategory* GetDefaultCategory() const { return m_DefaultCategory; }

private:
    friend class CDLCMetadataFile;

    void ReadMetadata();
    // The mods' folder, or the expansions'.
    void ScanFolder(const CString& folder, const char* extension, bool mods);
    bool IsSelectedByLastComponents(const CDLCDescriptor& mod) const;

    CString m_ExpansionFolder;
    CString m_ModFolder;
    std::vector<CString> m_Exclusions;
    std::vector<CString> m_EnabledMods;
    CString m_UserDirectoryName;
    std::map<CString, CDLCDescriptor> m_Expansions;
    std::map<CString, CDLCDescriptor> m_Mods;
    std::vector<std::unique_ptr<CDLCCategory>> m_Categories;
    std::vector<std::unique_ptr<CDLCInfo>> m_Infos;
    CDLCCategory* m_DefaultCategory = nullptr;
};

// The start-up's options: every "exclude_dlc=" value, trimmed, appended to the exclusion list (repeats kept).
// A value that names no registered expansion's descriptor is logged ("not found") and left out, so that it
// is not saved with the settings either.
void ExcludeExpansions(CDLCManager& manager, const std::vector<CString>& optionValues);
// Every "mod=" value, trimmed, through EnableMod; one that names no registered mod's descriptor is logged
// ("not found") and left out.
void EnableMods(CDLCManager& manager, const std::vector<CString>& optionValues);
// After mounting: when the user-directory name is not empty, that folder of the user directory becomes the
// user sub-folder (created when missing). False when the name is refused as a folder name.
bool UseContentUserDirectory(const CDLCManager& manager);

// The workshop manager's callbacks: install or remove the item in the program-wide registry.
void OnWorkshopItemInstalled(CSteamRemoteStorage& storage, const CWorkshopItem& item);
void OnWorkshopItemRemoved(CSteamRemoteStorage& storage, const CWorkshopItem& item);
