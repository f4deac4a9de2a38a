// CScriptStore: the script variables and saved event targets a character, province or landed title keeps
// under names, which localised texts reach by those names.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "korvathlib/localizationscopecontext.h"
#include "source/eventscopevalue/eventscopevalue.h"

class CParser;
class CScriptWriter;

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
    // Forgets every variable and target.
    void Clear();

    // Members of the owner's save block: vars = { name = value ... } when a variable is set (those of
    // value 0 are left out), then saved_event_target = { name = ... char = id | title = ... } for each
    // target that holds an object, in the order they were saved.
    void WriteMembers(CScriptWriter& writer) const;
    // Whether the key is one of the store's: vars, variables or saved_event_target.
    static bool IsStoreKey(int32_t key);
    // Reads one of the store's keys into the store; a value that is no block is reported and passed
    // over, a target without a name or an object is dropped.
    int32_t ReadMember(CParser& parser, int32_t key);

private:
    std::vector<CVariableRecord> m_Variables;
    std::vector<std::pair<int32_t, CEventScopeValue>> m_EventTargets;
};
