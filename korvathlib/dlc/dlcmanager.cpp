// CDLCManager: scanning the descriptors and the metadata file, the content lists and mounting in order.
#include "korvathlib/dlc/dlcmanager.h"

#include <physfs.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <utility>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/dlc/dlccategory.h"
#include "korvathlib/dlc/dlcinfo.h"
#include "korvathlib/dlc/dlckeywords.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "platform/stoprequest.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"

namespace {
const char* const METADATA_FILE = "dlc_metadata/dlc_info.txt";

// Each statement of a block handed to a function: the blocks of records keyed by their names.
class CRecordBlock : public CPersistent
{
public:
    explicit CRecordBlock(std::function<int32_t(CParser&)> onRecord) : m_OnRecord(std::move(onRecord)) {}
    int32_t ReadMember(CParser& parser, int32_t) override { return m_OnRecord(parser); }

private:
    std::function<int32_t(CParser&)> m_OnRecord;
};

// Reads the record's block; a record whose value is no block is reported and dropped.
template <class Record>
int32_t ReadRecord(CParser& parser, std::unique_ptr<Record> record, std::vector<std::unique_ptr<Record>>& records)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        return 0;
    }
    const int32_t result = record->Read(parser);
    records.push_back(std::move(record));
    return result;
}

// False when the file cannot be opened (the file system has logged it). The file is read in one go and
// lexed in memory: a byte at a time, a large descriptor would cost one system call per byte at every start.
bool ReadDescriptorFile(const CString& path, CDLCDescriptor& descriptor)
{
    descriptor.SetDescriptorPath(path);
    try {
        auto bytes = std::make_unique<CByteBuffer>();
        {
            CVFSFile file(path, FILE_MODE_TEXT);
            descriptor.SetBaseFolder(file.GetRealDir() != nullptr ? file.GetRealDir() : "");
            file.ReadAll(*bytes);
        }
        auto* memory = new CMemoryFile(bytes.release(), false, FILE_MODE_TEXT, true);
        memory->SetName(path);
        CParser parser(new CTextLexer(memory, true), "UNNAMED_SESSION", true);
        descriptor.Read(parser);
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

bool Contains(const std::vector<CString>& list, const CString& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

template <class Map>
std::vector<CString> Names(const Map& registry, const std::function<bool(const CDLCDescriptor&)>& keep)
{
    std::vector<CString> names;
    for (const auto& [name, descriptor] : registry) {
        if (keep(descriptor))
            names.push_back(name);
    }
    return names;
}

// Content to mount, with the priority that orders it.
struct SMountEntry
{
    int32_t priority;
    const CDLCDescriptor* descriptor;
    bool mod;
};

// A dependency of entry `from` on entry `to`.
struct SDependency
{
    size_t from;
    size_t to;
    bool ignored;
};

// Every dependency between collected entries; those that close a cycle are marked ignored and logged, so
// that the priorities settle.
std::vector<SDependency> CollectDependencies(const std::vector<SMountEntry>& entries)
{
    std::vector<SDependency> dependencies;
    for (size_t from = 0; from < entries.size(); ++from) {
        for (const CString& name : entries[from].descriptor->GetDependencies()) {
            for (size_t to = 0; to < entries.size(); ++to) {
                if (entries[to].descriptor->GetName() == name)
                    dependencies.push_back({from, to, false});
            }
        }
    }
    enum EVisit
    {
        UNSEEN,
        OPEN,
        DONE
    };
    std::vector<EVisit> visits(entries.size(), UNSEEN);
    std::function<void(size_t)> visit = [&](size_t node) {
        visits[node] = OPEN;
        for (SDependency& dependency : dependencies) {
            if (dependency.from != node)
                continue;
            if (visits[dependency.to] == OPEN) {
                dependency.ignored = true;
                LOG_LINE(LOG_KORVATH_ERROR) << "Dependency cycle: \"" << entries[node].descriptor->GetName()
                                            << "\" depends on \"" << entries[dependency.to].descriptor->GetName()
                                            << "\", which depends on it; that dependency is ignored." << std::endl;
            } else if (visits[dependency.to] == UNSEEN) {
                visit(dependency.to);
            }
        }
        visits[node] = DONE;
    };
    for (size_t node = 0; node < entries.size(); ++node) {
        if (visits[node] == UNSEEN)
            visit(node);
    }
    return dependencies;
}

CString ForwardSlashes(CString path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The descriptor's text names a path below its base folder, but a folder or archive on the way may be a
// link to anywhere: the path is resolved and must still lie inside the base. Logged and false when not,
// or when the content does not exist. A base that is no folder (an archive) holds no links.
bool IsInsideBaseFolder(const SMountEntry& entry, const CString& base, const CString& full)
{
    std::error_code error;
    if (base.empty() || !std::filesystem::is_directory(base.c_str(), error))
        return true;
    const char* kind = entry.mod ? "Mod" : "Expansion";
    const std::filesystem::path root = std::filesystem::canonical(base.c_str(), error);
    const std::filesystem::path target =
        error ? std::filesystem::path() : std::filesystem::canonical(full.c_str(), error);
    if (error) {
        LOG_LINE(LOG_KORVATH_ERROR) << kind << " \"" << entry.descriptor->GetName() << "\" is not mounted: " << full
                                    << " does not exist" << std::endl;
        return false;
    }
    if (std::mismatch(root.begin(), root.end(), target.begin(), target.end()).first != root.end()) {
        LOG_LINE(LOG_KORVATH_ERROR) << kind << " \"" << entry.descriptor->GetName() << "\" is refused: " << full
                                    << " leads to " << target.string() << ", outside " << root.string() << std::endl;
        return false;
    }
    return true;
}
}  // namespace

// The top level of the expansion metadata file.
class CDLCMetadataFile : public CPersistent
{
public:
    explicit CDLCMetadataFile(CDLCManager& manager) : m_Manager(manager) {}

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key == DLC_KEY_DLCS || key == DLC_KEY_CATEGORIES) {
            if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
                parser.ReportMalformed();
                return 0;
            }
            CRecordBlock block([&](CParser& recordParser) {
                if (key == DLC_KEY_CATEGORIES)
                    return ReadRecord(recordParser, std::make_unique<CDLCCategory>(recordParser.GetTokenText()),
                                      m_Manager.m_Categories);
                // The record keeps the finder: it must not refer to this reader, which ends with the file.
                auto findCategory = [&manager = m_Manager](const CString& name) { return manager.FindCategory(name); };
                auto info = std::make_unique<CDLCInfo>(recordParser.GetTokenText(), int32_t(m_Manager.m_Infos.size()),
                                                       findCategory);
                return ReadRecord(recordParser, std::move(info), m_Manager.m_Infos);
            });
            return block.Read(parser);
        }
        if (key == DLC_KEY_DEFAULT_CATEGORY) {
            m_Manager.m_DefaultCategory = m_Manager.FindCategory(parser.GetTokrhs().GetString());
            parser.SkipBlock();
            return 0;
        }
        return parser.ReportUnexpected();
    }

private:
    CDLCManager& m_Manager;
};

CDLCManager& CDLCManager::Instance()
{
    static CDLCManager manager;
    return manager;
}

CDLCManager::CDLCManager() = default;
CDLCManager::~CDLCManager() = default;

void CDLCManager::ScanDescriptors()
{
    m_ExpansionFolder = "dlc";
    m_ModFolder = "mod";
    m_Infos.clear();
    m_Categories.clear();
    m_Expansions.clear();
    m_Mods.clear();
    ReadMetadata();
    ScanFolder(m_ExpansionFolder, ".dlc", false);
    for (auto& [name, expansion] : m_Expansions) {
        for (const std::unique_ptr<CDLCInfo>& info : m_Infos) {
            if (info->GetName() == name) {
                expansion.SetInfo(info.get());
                info->SetDescriptor(&expansion);
                break;
            }
        }
    }
    ScanFolder(m_ModFolder, ".mod", true);
}

void CDLCManager::ReadMetadata()
{
    // A missing file counts as an empty one: the game runs without expansion pages.
    if (!CVirtualFileSystem::Exists(METADATA_FILE))
        return;
    try {
        CParser parser(new CTextLexer(CString(METADATA_FILE)), "UNNAMED_SESSION", true);
        CDLCMetadataFile(*this).Read(parser);
    } catch (const CFileException&) {
        // Found but unreadable: the file system has logged it.
    }
}

void CDLCManager::ScanFolder(const CString& folder, const char* extension, bool mods)
{
    std::map<CString, CDLCDescriptor>& registry = mods ? m_Mods : m_Expansions;
    std::vector<CString> files;
    CVirtualFileSystem::ListFiles(folder, files, extension, 0);
    for (const CString& file : files) {
        // Asked to end: the start-up stops after this scan, so the rest need not be read.
        if (IsStopRequested())
            return;
        CDLCDescriptor descriptor;
        const bool read = ReadDescriptorFile(folder + "/" + file, descriptor);
        if (mods)
            descriptor.SetOrigin(DLC_ORIGIN_LOCAL);
        if (read && descriptor.IsAcceptable())
            registry.emplace(descriptor.GetName(), descriptor);
        else
            LOG_LINE(LOG_KORVATH_ERROR) << (mods ? "Incorrect MOD descriptor: \"" : "Incorrect DLC descriptor: \"")
                                        << file << "\"" << std::endl;
    }
}

bool CDLCManager::RegisterModDescriptor(const CString& path)
{
    CDLCDescriptor descriptor;
    const bool read = ReadDescriptorFile(path, descriptor);
    if (descriptor.GetOrigin() == DLC_ORIGIN_NONE) {
        if (!descriptor.GetPath().empty() && descriptor.GetArchive().empty())
            descriptor.SetOrigin(DLC_ORIGIN_LOCAL);
        else if (descriptor.GetPath().empty() && !descriptor.GetArchive().empty())
            descriptor.SetOrigin(DLC_ORIGIN_ARCHIVE);
    }
    if (!read || !descriptor.IsAcceptable()) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Incorrect MOD descriptor: \"" << path << "\"" << std::endl;
        return false;
    }
    m_Mods.emplace(descriptor.GetName(), descriptor);
    return true;
}

void CDLCManager::EnableMod(const CString& descriptorPath)
{
    if (!Contains(m_EnabledMods, descriptorPath))
        m_EnabledMods.push_back(descriptorPath);
}

void CDLCManager::MountEnabled()
{
    std::vector<SMountEntry> entries;
    for (const auto& [name, expansion] : m_Expansions) {
        if (!Contains(m_Exclusions, expansion.GetDescriptorPath()))
            entries.push_back({0, &expansion, false});
    }
    for (const auto& [name, mod] : m_Mods) {
        if (Contains(m_EnabledMods, mod.GetDescriptorPath()))
            entries.push_back({-1000, &mod, true});
    }
    // Whatever is depended on ends above what depends on it, so it is mounted earlier and loses conflicts.
    const std::vector<SDependency> dependencies = CollectDependencies(entries);
    for (bool changed = true; changed;) {
        changed = false;
        for (const SDependency& dependency : dependencies) {
            if (!dependency.ignored && entries[dependency.to].priority <= entries[dependency.from].priority) {
                ++entries[dependency.to].priority;
                changed = true;
            }
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const SMountEntry& a, const SMountEntry& b) {
        if (a.priority != b.priority)
            return a.priority > b.priority;
        return a.descriptor->GetName() > b.descriptor->GetName();
    });

    m_UserDirectoryName.clear();
    std::vector<CString> mountPaths;
    std::vector<std::pair<const CDLCDescriptor*, CString>> mounted;
    for (const SMountEntry& entry : entries) {
        const CDLCDescriptor& descriptor = *entry.descriptor;
        const CString& content = !descriptor.GetArchive().empty() ? descriptor.GetArchive() : descriptor.GetPath();
        if (content.empty())
            continue;
        const CString& base = descriptor.GetBaseFolder();
        const bool separated = !base.empty() && (base.back() == '/' || base.back() == '\\');
        const CString full = ForwardSlashes(base + (separated ? "" : "/") + content);
        if (!IsInsideBaseFolder(entry, base, full))
            continue;
        mountPaths.push_back(full);
        mounted.emplace_back(&descriptor, full);
        if (!descriptor.GetUserDirectory().empty()) {
            if (!m_UserDirectoryName.empty())
                m_UserDirectoryName += "_";
            m_UserDirectoryName += descriptor.GetUserDirectory();
        }
    }
    CVirtualFileSystem::MountSearchPaths(mountPaths, false);
    for (const auto& [descriptor, full] : mounted) {
        for (const CString& replacePath : descriptor->GetReplacePaths())
            CVirtualFileSystem::AddReplacePath(replacePath, full);
    }
}

bool CDLCManager::IsExpansionActive(const CString& name) const
{
    const CDLCDescriptor* expansion = FindExpansion(name);
    return expansion != nullptr && !Contains(m_Exclusions, expansion->GetDescriptorPath());
}

const CDLCDescriptor* CDLCManager::FindExpansion(const CString& name) const
{
    const auto found = m_Expansions.find(name);
    return found != m_Expansions.end() ? &found->second : nullptr;
}

const CDLCDescriptor* CDLCManager::FindMod(const CString& name) const
{
    const auto found = m_Mods.find(name);
    return found != m_Mods.end() ? &found->second : nullptr;
}

CDLCCategory* CDLCManager::FindCategory(const CString& name) const
{
    for (const std::unique_ptr<CDLCCategory>& category : m_Categories) {
        if (category->GetName() == name)
            return category.get();
    }
    return nullptr;
}

CDLCInfo* CDLCManager::FindByName(const CString& key) const
{
    for (const std::unique_ptr<CDLCInfo>& info : m_Infos) {
        if (info->GetKey() == key)
            return info.get();
    }
    return nullptr;
}

CDLCInfo* CDLCManager::FindInfoByName(const CString& name) const
{
    for (const std::unique_ptr<CDLCInfo>& info : m_Infos) {
        if (info->GetName() == name)
            return info.get();
    }
    return nullptr;
}

std::vector<CString> CDLCManager::GetExpansionNames() const
{
    return Names(m_Expansions, [](const CDLCDescriptor&) { return true; });
}

std::vector<CString> CDLCManager::GetModNames() const
{
    return Names(m_Mods, [](const CDLCDescriptor&) { return true; });
}

bool CDLCManager::IsSelectedByLastComponents(const CDLCDescriptor& mod) const
{
    for (const CString& entry : m_EnabledMods) {
        std::vector<CString> parts = entry.Split('\\');
        if (parts.size() < 2)
            parts = entry.Split('/');
        if (parts.size() >= 2 && parts[parts.size() - 2] + "/" + parts.back() == mod.GetDescriptorPath())
            return true;
    }
    return false;
}

std::vector<CString> CDLCManager::GetEnabledModNames() const
{
    return Names(m_Mods, [this](const CDLCDescriptor& mod) { return IsSelectedByLastComponents(mod); });
}

std::vector<CString> CDLCManager::GetDisabledModNames() const
{
    return Names(m_Mods, [this](const CDLCDescriptor& mod) { return !IsSelectedByLastComponents(mod); });
}

std::vector<CString> CDLCManager::GetEnabledModNamesExact() const
{
    return Names(m_Mods,
                 [this](const CDLCDescriptor& mod) { return Contains(m_EnabledMods, mod.GetDescriptorPath()); });
}

CString CDLCManager::GetEnabledModsText() const
{
    CString text;
    for (const CString& entry : m_EnabledMods)
        text += entry;
    return text;
}

CString CDLCManager::ListContent(const std::vector<CString>* expansionPaths, const std::vector<CString>* modPaths) const
{
    CString text = "DLC:\n";
    for (const auto& [name, expansion] : m_Expansions) {
        if (expansionPaths == nullptr || !Contains(*expansionPaths, expansion.GetDescriptorPath()))
            text += "*\n";
        text += name + "|" + expansion.GetDescriptorPath() + "\n";
    }
    text += "Mod:\n";
    for (const auto& [name, mod] : m_Mods) {
        if (modPaths != nullptr && Contains(*modPaths, mod.GetDescriptorPath()))
            text += "*\n";
        text += name + "|" + mod.GetDescriptorPath() + "\n";
    }
    return text;
}

bool CDLCManager::HasDescriptorPath(const CString& descriptorPath, bool mod) const
{
    for (const auto& [name, descriptor] : mod ? m_Mods : m_Expansions) {
        if (descriptor.GetDescriptorPath() == descriptorPath)
            return true;
    }
    return false;
}

void ExcludeExpansions(CDLCManager& manager, const std::vector<CString>& optionValues)
{
    for (const CString& value : optionValues) {
        const CString path = value.GetTrimmed();
        if (manager.HasDescriptorPath(path, false))
            manager.GetExclusions().push_back(path);
        else
            LOG_LINE(LOG_KORVATH_ERROR) << "Expansion not found: \"" << path << "\" (exclude_dlc=); ignored"
                                        << std::endl;
    }
}

void EnableMods(CDLCManager& manager, const std::vector<CString>& optionValues)
{
    for (const CString& value : optionValues) {
        const CString path = value.GetTrimmed();
        if (manager.HasDescriptorPath(path, true))
            manager.EnableMod(path);
        else
            LOG_LINE(LOG_KORVATH_ERROR) << "Mod not found: \"" << path << "\" (mod=); ignored" << std::endl;
    }
}

bool UseContentUserDirectory(const CDLCManager& manager)
{
    const CString& name = manager.GetUserDirectoryName();
    if (name.empty())
        return true;
    // A name that is no plain folder name is refused by the file system, and not created here either.
    if (CVirtualFileSystem::IsSafeRelativePath(name, true))
        PHYSFS_mkdir(name.c_str());
    return CVirtualFileSystem::SetUserSubFolder(name);
}
