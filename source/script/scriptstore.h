// CScriptStore: the script variables and saved event targets a character, province or landed title keeps
// under names, which localised texts reach by those names.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "korvathlib/localizationscopecontext.h"
#include "source/eventscopevalue/eventscopevalue.h"

class CScriptStore
{
public:
    // A variable set again takes the new value.
    void SetVariable(const CString& name, CFixedPoint value);
    // Null when the variable was never set.
    const CVariableRecord* FindVariable(std::string_view name) const;
    // Under the name's keyword id; a target saved again replaces the earlier one.
    void SaveEventTarget(int32_t name, const CEventScopeValue& target);
    // Null when none is saved under the id.
    const CEventScopeValue* FindEventTarget(int32_t name) const;
    bool IsEmpty() const { return m_Variables.empty() && m_EventTargets.empty(); }

private:
    std::vector<CVariableRecord> m_Variables;
    std::vector<std::pair<int32_t, CEventScopeValue>> m_EventTargets;
};
