// The defines loader: the Lua files in order, then every constant copied by its typed reader.
#include "source/defines/definesloader.h"

#include <lua.hpp>
#include <luabind/object.hpp>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "platform/stoprequest.h"
#include "qvn_core/exception.h"
#include "qvn_core/luainterface.h"
#include "source/defines/definereaders.h"
#include "source/defines/defines.h"
#include "source/directorysettings/directorysettings.h"
#include "source/main/gamelogchannel.h"

namespace {
const char* const DEFINES_FILE = "common/defines.lua";

// False, after the log line, when the file is missing or its Lua failed.
bool RunDefinesFile(CLuaStateHolder& lua, const CString& path)
{
    int32_t status = 0;
    try {
        status = RunLuaFile(lua, path, CString());
    } catch (const CFileException&) {
        // The file system has logged which file and why.
        status = -1;
    }
    if (status == 0)
        return true;
    LOG_LINE(LOG_ERROR) << "An error occurred when loading defines in " << path << ". Defines won't be reloaded."
                        << std::endl;
    return false;
}

// Every value the loader may write, so that a copy that meets a Lua error half-way can be undone.
class CDefinesSnapshot
{
public:
    CDefinesSnapshot() : m_Regency(NDefines::RegencyVotingLaws)
    {
        for (const SDefineEntry& entry : GetDefineEntries())
            m_Values.push_back(Get(entry));
        for (std::span<CFixedPoint> table : GetBuiltKeyTables())
            m_Tables.insert(m_Tables.end(), table.begin(), table.end());
    }

    void Restore() const
    {
        const std::span<const SDefineEntry> entries = GetDefineEntries();
        for (size_t i = 0; i < entries.size(); ++i) {
            std::visit(
                [&](const auto& value) { *static_cast<std::decay_t<decltype(value)>*>(entries[i].variable) = value; },
                m_Values[i]);
        }
        auto source = m_Tables.begin();
        for (std::span<CFixedPoint> table : GetBuiltKeyTables()) {
            std::copy_n(source, table.size(), table.begin());
            source += std::ptrdiff_t(table.size());
        }
        NDefines::RegencyVotingLaws = m_Regency;
    }

private:
    using Value = std::variant<CFixedPoint, CFixedPoint64, int32_t, float, CString>;

    static Value Get(const SDefineEntry& entry)
    {
        switch (entry.kind) {
        case DEFINE_FIXED:
            return *static_cast<const CFixedPoint*>(entry.variable);
        case DEFINE_FIXED64:
            return *static_cast<const CFixedPoint64*>(entry.variable);
        case DEFINE_INT:
            return *static_cast<const int32_t*>(entry.variable);
        case DEFINE_FLOAT:
            return *static_cast<const float*>(entry.variable);
        case DEFINE_TEXT:
            break;
        }
        return *static_cast<const CString*>(entry.variable);
    }

    std::vector<Value> m_Values;
    std::vector<CFixedPoint> m_Tables;
    std::vector<int32_t> m_Regency;
};

// Copies NDefines into the variables, group tables looked up once each.
class CDefinesCopier
{
public:
    explicit CDefinesCopier(const luabind::object& defines) : m_Defines(defines) {}

    template <class T>
    void Read(const char* groupName, const char* key, T* variable,
              EDefineRead (*reader)(const luabind::object&, const char*, T*))
    {
        const luabind::object* group = Group(groupName);
        if (group == nullptr)
            return;
        switch (reader(*group, key, variable)) {
        case DEFINE_READ:
        case DEFINE_ABSENT:
            break;
        case DEFINE_WRONG_TYPE:
            LOG_LINE(LOG_ERROR) << "Define " << groupName << "." << key << " is not a "
                                << (std::is_same_v<T, CString> ? "string" : "number") << "; it keeps its value."
                                << std::endl;
            m_Complete = false;
            break;
        case DEFINE_LUA_ERROR:
            m_LuaError = true;
            break;
        }
    }

    void ReadEntry(const SDefineEntry& entry)
    {
        switch (entry.kind) {
        case DEFINE_FIXED:
            Read(entry.group, entry.key, static_cast<CFixedPoint*>(entry.variable), ReadDefineFixed);
            break;
        case DEFINE_FIXED64:
            Read(entry.group, entry.key, static_cast<CFixedPoint64*>(entry.variable), ReadDefineFixed64);
            break;
        case DEFINE_INT:
            Read(entry.group, entry.key, static_cast<int32_t*>(entry.variable), ReadDefineInt);
            break;
        case DEFINE_FLOAT:
            Read(entry.group, entry.key, static_cast<float*>(entry.variable), ReadDefineFloat);
            break;
        case DEFINE_TEXT:
            Read(entry.group, entry.key, static_cast<CString*>(entry.variable), ReadDefineString);
            break;
        }
    }

    void ReadFixed(const char* groupName, const CString& key, CFixedPoint* variable)
    {
        Read(groupName, key.c_str(), variable, ReadDefineFixed);
    }

    bool IsComplete() const { return m_Complete; }
    bool HadLuaError() const { return m_LuaError; }

private:
    // Null, after one log line, when NDefines holds no table under the name.
    const luabind::object* Group(const char* name)
    {
        for (const auto& [groupName, group] : m_Groups) {
            if (std::strcmp(groupName, name) == 0)
                return group.is_valid() ? &group : nullptr;
        }
        luabind::object group;
        const EDefineRead found = LookUpDefine(m_Defines, name, group);
        if (found == DEFINE_LUA_ERROR) {
            m_LuaError = true;
        } else if (found == DEFINE_ABSENT || luabind::type(group) != LUA_TTABLE) {
            LOG_LINE(LOG_ERROR) << "Define group " << name
                                << (found == DEFINE_ABSENT ? " is missing" : " is not a table")
                                << "; its defines keep their values." << std::endl;
            m_Complete = false;
        }
        if (found != DEFINE_READ || luabind::type(group) != LUA_TTABLE)
            group = luabind::object();
        m_Groups.emplace_back(name, group);
        return m_Groups.back().second.is_valid() ? &m_Groups.back().second : nullptr;
    }

    luabind::object m_Defines;
    std::vector<std::pair<const char*, luabind::object>> m_Groups;
    bool m_Complete = true;
    bool m_LuaError = false;
};

void ReadInteractionCosts(CDefinesCopier& copier)
{
    using namespace NDefines;
    for (int32_t record = 0; record < INTERACTION_COST_RECORDS; ++record) {
        for (int32_t field = 0; field < INTERACTION_COST_FIELDS; ++field) {
            const CString key = CString(INTERACTION_COST_KEYS[record]) + "_" + INTERACTION_COST_SUFFIXES[field];
            copier.ReadFixed("NDiplomacy", key, &InteractionCosts[record * INTERACTION_COST_FIELDS + field]);
        }
    }
}

// The text constant is read with the others; its words become the law list even when the text did not
// change, so the list always holds one id per word of the text.
void RebuildRegencyVotingLaws()
{
    NDefines::RegencyVotingLaws.clear();
    for (const CString& word : NDefines::NCouncil::REGENCY_VOTING.Split(' '))
        NDefines::RegencyVotingLaws.push_back(int32_t(GetOrAddTokenId(word)));
}

void ReadTitleTierDefines(CDefinesCopier& copier)
{
    using namespace NDefines;
    for (int32_t table = 0; table < TITLE_TIER_DEFINE_COUNT; ++table) {
        for (int32_t tier = 1; tier <= TITLE_RANK_COUNT; ++tier) {
            CString key = TitleTierRankKey(tier) + TITLE_TIER_DEFINE_SUFFIXES[table];
            key.ToUpper();
            copier.ReadFixed("NTitle", key, &TitleTierDefines[table][tier - 1]);
        }
    }
}

void ReadUnitTypeDefines(CDefinesCopier& copier)
{
    using namespace NDefines;
    for (int32_t unit = 0; unit < UNIT_TYPE_COUNT; ++unit) {
        const CString unitKey = UnitTypeKey(unit);
        copier.ReadFixed("NMilitary", unitKey + "_MORALE", &UnitMorale[unit]);
        copier.ReadFixed("NMilitary", unitKey + "_MAINTENANCE", &UnitMaintenance[unit]);
        copier.ReadFixed("NMilitary", unitKey + "_GRAPHICAL_FACTOR", &UnitGraphicalFactor[unit]);
        for (int32_t phase = 0; phase < COMBAT_PHASE_COUNT; ++phase) {
            const CString phaseKey = unitKey + "_" + CombatPhaseKey(phase);
            copier.ReadFixed("NMilitary", phaseKey + "_ATTACK", &UnitAttack[unit * COMBAT_PHASE_COUNT + phase]);
            copier.ReadFixed("NMilitary", phaseKey + "_DEFENSE", &UnitDefense[unit * COMBAT_PHASE_COUNT + phase]);
        }
    }
}

// False when something could not be read; a Lua error undoes the whole copy.
bool CopyDefines(lua_State* state)
{
    luabind::object defines;
    const EDefineRead found = LookUpDefine(luabind::globals(state), "NDefines", defines);
    if (found != DEFINE_READ || luabind::type(defines) != LUA_TTABLE) {
        if (found != DEFINE_LUA_ERROR)
            LOG_LINE(LOG_ERROR) << "NDefines is missing or not a table; defines keep their values." << std::endl;
        return false;
    }
    const CDefinesSnapshot snapshot;
    CDefinesCopier copier(defines);
    try {
        ReadInteractionCosts(copier);
        copier.Read("NCouncil", "REGENCY_VOTING", &NDefines::NCouncil::REGENCY_VOTING, ReadDefineString);
        RebuildRegencyVotingLaws();
        for (const SDefineEntry& entry : GetDefineEntries()) {
            if (entry.variable != &NDefines::NCouncil::REGENCY_VOTING)
                copier.ReadEntry(entry);
        }
        ReadTitleTierDefines(copier);
        ReadUnitTypeDefines(copier);
    } catch (const std::runtime_error& error) {
        // The token registry ran out of ids for the words of REGENCY_VOTING.
        LOG_LINE(LOG_ERROR) << "Defines could not be read: " << error.what() << std::endl;
        snapshot.Restore();
        return false;
    }
    if (copier.HadLuaError()) {
        LOG_LINE(LOG_ERROR) << "A Lua error occurred when reading defines. Defines won't be reloaded." << std::endl;
        snapshot.Restore();
        return false;
    }
    return copier.IsComplete();
}
}  // namespace

bool LoadDefines()
{
    CLuaStateHolder& lua = GetLuaState();
    if (!RunDefinesFile(lua, DEFINES_FILE))
        return false;
    std::vector<CString> files;
    ListDirectoryFiles(files, FOLDER_COMMON_DEFINES, ".lua");
    for (const CString& file : files) {
        // Asked to end: the remaining files are not run, and nothing is copied.
        if (IsStopRequested() || !RunDefinesFile(lua, file))
            return false;
    }
    return CopyDefines(lua.GetState());
}
