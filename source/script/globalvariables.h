// The game's global script variables ("global_" names), kept for the running game.
#pragma once

#include <string_view>
#include <vector>

#include "korvathlib/localizationscopecontext.h"

// A variable set again takes the new value. Main thread.
void SetGlobalVariable(const CString& name, CFixedPoint value);
// Null when the variable was never set.
const CVariableRecord* FindGlobalVariable(std::string_view name);
// A new game starts without variables.
void ClearGlobalVariables();
