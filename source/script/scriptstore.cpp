// The named variables and event targets of one game object, and their place in saves.
#include "source/script/scriptstore.h"

#include <stdexcept>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/persistent/persistent.h"
#include "source/character/charactertypes.h"
#include "source/title/landedtitle.h"
#include "source/title/titlereference.h"

namespace {

// A block where a plain value belongs is reported and passed over.
bool ScriptStorePlainValue(CParser& parser)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return true;
    parser.ReportUnexpected("Malformed");
    return false;
}

// vars = { name = value ... }: every pair sets a variable.
class CScriptStoreVariablesBlock : public CPersistent
{
public:
    explicit CScriptStoreVariablesBlock(CScriptStore& store) : m_Store(store) {}

    int32_t ReadMember(CParser& parser, int32_t) override
    {
        if (!ScriptStorePlainValue(parser))
            return 1;
        CFixedPoint value;
        if (parser.ReadFixedPoint(value))
            m_Store.SetVariable(parser.GetTokenText(), value);
        return 1;
    }

private:
    CScriptStore& m_Store;
};

// saved_event_target = { name = ... char = id | title = ... }.
class CScriptStoreTargetBlock : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        switch (key) {
        case KW_name: {
            CString text;
            if (!ScriptStorePlainValue(parser) || !parser.ReadString(text) || text.empty())
                return 1;
            try {
                m_Name = int32_t(GetOrAddTokenId(text));
            } catch (const std::runtime_error& error) {
                parser.AddError(error.what(), text);
            }
            return 1;
        }
        case KW_char: {
            uint32_t id = 0;
            if (ScriptStorePlainValue(parser) && parser.ReadUInt(id) && id != 0)
                m_Target.SetCharacterId(CPersistentId(CHARACTER_ID_TYPE, id));
            return 1;
        }
        case KW_title:
            m_Target.SetTitle(CTitleReference(parser).Resolve());
            return 1;
        case KW_province:
        case KW_society:
        case KW_religion:
        case KW_culture:
        case KW_artifact:
        case KW_offmap_power:
        case KW_bloodline:
        case KW_wonder:
        case KW_wonder_upgrade:
            // Kinds of object a target does not hold yet.
            parser.SkipValue();
            return 1;
        default:
            return parser.ReportUnexpected();
        }
    }

    int32_t m_Name = -1;
    CEventScopeValue m_Target;
};

}  // namespace

void CScriptStore::SetVariable(const CString& name, CFixedPoint value)
{
    for (CVariableRecord& record : m_Variables) {
        if (record.name == name) {
            record.value = value;
            return;
        }
    }
    m_Variables.push_back(CVariableRecord{name, value});
}

const CVariableRecord* CScriptStore::FindVariable(std::string_view name) const
{
    for (const CVariableRecord& record : m_Variables) {
        if (record.name == name)
            return &record;
    }
    return nullptr;
}

void CScriptStore::SaveEventTarget(int32_t name, const CEventScopeValue& target)
{
    for (auto& [id, saved] : m_EventTargets) {
        if (id == name) {
            saved = target;
            return;
        }
    }
    m_EventTargets.emplace_back(name, target);
}

const CEventScopeValue* CScriptStore::FindEventTarget(int32_t name) const
{
    for (const auto& [id, saved] : m_EventTargets) {
        if (id == name)
            return &saved;
    }
    return nullptr;
}

void CScriptStore::Clear()
{
    m_Variables.clear();
    m_EventTargets.clear();
}

void CScriptStore::WriteMembers(CScriptWriter& writer) const
{
    if (!m_Variables.empty()) {
        writer.WriteKey(KW_vars);
        writer.BeginBlock(false);
        for (const CVariableRecord& record : m_Variables) {
            if (record.value.GetRaw() != 0)
                writer.WriteFixedPoint(record.name, record.value);
        }
        writer.EndBlock(true);
    }
    for (const auto& [id, target] : m_EventTargets) {
        const CString& name = id > 0 && id <= MAX_TOKEN_ID ? GetKeywordText(id) : CString();
        const bool holdsCharacter =
            target.GetKind() == CEventScopeValue::KIND_CHARACTER && !target.GetCharacterId().IsNull();
        const bool holdsTitle = target.GetTitle().IsValid();
        if (name.empty() || (!holdsCharacter && !holdsTitle))
            continue;
        writer.WriteKey(KW_saved_event_target);
        writer.BeginBlock(false);
        writer.WriteKey(KW_name);
        writer.WriteQuoted(name);
        if (holdsCharacter) {
            writer.WriteUInt(KW_char, target.GetCharacterId().GetId());
        } else {
            writer.WriteKey(KW_title);
            CTitleReference(target.GetTitle()).Write(writer);
        }
        writer.EndBlock(true);
    }
}

bool CScriptStore::IsStoreKey(int32_t key)
{
    return key == KW_vars || key == KW_variables || key == KW_saved_event_target;
}

int32_t CScriptStore::ReadMember(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("Malformed");
    if (key == KW_saved_event_target) {
        CScriptStoreTargetBlock block;
        block.Read(parser);
        if (block.m_Name >= 0 && block.m_Target.GetKind() != CEventScopeValue::KIND_NONE)
            SaveEventTarget(block.m_Name, block.m_Target);
        return 1;
    }
    CScriptStoreVariablesBlock block(*this);
    block.Read(parser);
    return 1;
}
