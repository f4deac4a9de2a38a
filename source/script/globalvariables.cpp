// The store of global script variables.
#include "source/script/globalvariables.h"

namespace {

std::vector<CVariableRecord>& GlobalVariableStore()
{
    static std::vector<CVariableRecord> store;
    return store;
}

}  // namespace

void SetGlobalVariable(const CString& name, CFixedPoint value)
{
    for (CVariableRecord& record : GlobalVariableStore()) {
        if (record.name == name) {
            record.value = value;
            return;
        }
    }
    GlobalVariableStore().push_back(CVariableRecord{name, value});
}

const CVariableRecord* FindGlobalVariable(std::string_view name)
{
    for (const CVariableRecord& record : GlobalVariableStore()) {
        if (record.name == name)
            return &record;
    }
    return nullptr;
}

void ClearGlobalVariables()
{
    GlobalVariableStore().clear();
}
