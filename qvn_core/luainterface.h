// The shared Lua state for data files (constants, shader tables) and the report of Lua errors.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/base/cstring.h"

struct lua_State;
struct SLuaBudget;

// Data files come from mods too: a chunk that loops or keeps allocating is stopped at these limits and
// reported as a Lua error of its file. A real defines file needs well under a million instructions and a
// few megabytes.
// Lua instructions one protected run may execute.
inline constexpr int64_t LUA_INSTRUCTION_LIMIT = 100'000'000;
// Bytes the whole state may hold while a protected run allocates.
inline constexpr int64_t LUA_MEMORY_LIMIT = int64_t(256) << 20;

// Owns one Lua state and the budget its runs are held to.
class CLuaStateHolder
{
public:
    CLuaStateHolder();
    CLuaStateHolder(const CLuaStateHolder&) = delete;
    CLuaStateHolder& operator=(const CLuaStateHolder&) = delete;
    ~CLuaStateHolder();

    lua_State* GetState() const { return m_State; }
    // Replaces the limits above for this holder's runs (tests and fuzzing use small ones).
    void SetLimits(int64_t instructions, int64_t bytes);

private:
    friend void CreateLuaState(CLuaStateHolder& holder);
    lua_State* m_State = nullptr;
    // The state's allocator reads it, so it keeps its address.
    std::unique_ptr<SLuaBudget> m_Budget;
};

// The shared state, created on first use; one thread at a time.
CLuaStateHolder& GetLuaState();
// A new state with only the base (without dofile, loadfile, load, loadstring, require), table, string and
// math libraries: data files come from mods too and must reach neither files, processes nor the debug
// library.
void CreateLuaState(CLuaStateHolder& holder);
// Runs the text chunk of the file (read through the virtual file system; a missing file throws
// CFileException), then the named global function when the name is not empty. 0 on success, else the
// Lua error code of loading or running the chunk, after the error was logged; a chunk stopped at a limit
// is logged with its file and the limit. A failing function is logged but leaves the result 0.
int32_t RunLuaFile(CLuaStateHolder& holder, const CString& path, const CString& functionName);
// lua_pcall without a message handler, with the instruction budget refilled and the memory limit in
// force (a state not made by CreateLuaState runs unlimited). A run stopped at a limit leaves a message
// that names the limit as its error value.
int32_t CallLuaProtected(lua_State* state, int32_t arguments, int32_t results);
// Logs the error message on top of the stack (or the type of a value that is not text) with the stack
// trace, and pops it.
void ReportLuaError(lua_State* state);
// One line per active function, outermost first, each indented by one more tab.
CString GetLuaStackTrace(lua_State* state);
// From the first "script\" up to and including the next ".lua" after it; empty when either is missing.
CString ExtractScriptPath(const CString& text);
