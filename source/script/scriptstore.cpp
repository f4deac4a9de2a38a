// The named variables and event targets of one game object.
#include "source/script/scriptstore.h"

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
