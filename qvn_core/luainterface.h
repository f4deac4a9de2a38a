// The shared Lua state for data files (constants, shader tables) and the report of Lua errors.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

struct lua_State;

// Owns one Lua state.
class CLuaStateHolder
{
public:
    CLuaStateHolder() = default;
    CLuaStateHolder(const CLuaStateHolder&) = delete;
    CLuaStateHolder& operator=(const CLuaStateHolder&) = delete;
    ~CLuaStateHolder();

    lua_State* GetState() const { return m_State; }

private:
    friend void CreateLuaState(CLuaStateHolder& holder);
    lua_State* m_State = nullptr;
};

// The shared state, created on first use; one thread at a time.
CLuaStateHolder& GetLuaState();
// A new state with only the base (without dofile, loadfile, load, loadstring, require), table, string and
// math libraries: data files come from mods too and must reach neither files, processes nor the debug
// library.
void CreateLuaState(CLuaStateHolder& holder);
// Runs the text chunk of the file (read through the virtual file system; a missing file throws
// CFileException), then the named global function when the name is not empty. 0 on success, else the
// Lua error code of loading or running the chunk, after the error was logged. A failing function is
// logged but leaves the result 0.
int32_t RunLuaFile(CLuaStateHolder& holder, const CString& path, const CString& functionName);
// Logs the error message on top of the stack (or the type of a value that is not text) with the stack
// trace, and pops it.
void ReportLuaError(lua_State* state);
// One line per active function, outermost first, each indented by one more tab.
CString GetLuaStackTrace(lua_State* state);
// From the first "script\" up to and including the next ".lua" after it; empty when either is missing.
CString ExtractScriptPath(const CString& text);
