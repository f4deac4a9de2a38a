// The shared Lua state, running data files from the virtual file system and logging Lua errors.
#include "qvn_core/luainterface.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>

#include "korvathlib/base/log/logline.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/virtualfilesystem.h"

// What a holder's runs may spend. Only a protected run (CallLuaProtected) is held to it: an allocation
// refused outside one would end the process, so the few made between runs always succeed.
struct SLuaBudget
{
    int64_t instructionLimit = LUA_INSTRUCTION_LIMIT;
    int64_t memoryLimit = LUA_MEMORY_LIMIT;
    int64_t instructionsLeft = 0;
    int64_t memoryUsed = 0;
    bool running = false;
    bool instructionsSpent = false;
    bool memoryRefused = false;
};

namespace {
// The count hook runs after this many instructions.
constexpr int HookPeriod = 10000;

void* BudgetedAllocate(void* data, void* block, size_t oldSize, size_t newSize)
{
    SLuaBudget& budget = *static_cast<SLuaBudget*>(data);
    const int64_t old = block != nullptr ? int64_t(oldSize) : 0;
    if (newSize == 0) {
        std::free(block);
        budget.memoryUsed -= old;
        return nullptr;
    }
    if (budget.running && int64_t(newSize) > old && budget.memoryUsed + int64_t(newSize) - old > budget.memoryLimit) {
        budget.memoryRefused = true;
        return nullptr;
    }
    void* resized = std::realloc(block, newSize);
    if (resized != nullptr)
        budget.memoryUsed += int64_t(newSize) - old;
    return resized;
}

SLuaBudget* FindBudget(lua_State* state)
{
    void* data = nullptr;
    return lua_getallocf(state, &data) == BudgetedAllocate ? static_cast<SLuaBudget*>(data) : nullptr;
}

void SpendInstructions(lua_State* state, lua_Debug*)
{
    SLuaBudget* budget = FindBudget(state);
    if (budget == nullptr || !budget->running)
        return;
    budget->instructionsLeft -= HookPeriod;
    if (budget->instructionsLeft <= 0) {
        budget->instructionsSpent = true;
        // From now on every instruction raises, so a pcall inside the chunk cannot catch the stop and go on.
        lua_sethook(state, SpendInstructions, LUA_MASKCOUNT, 1);
        luaL_error(state, "instruction limit reached");
    }
}

// setmetatable, refusing metatables with a finaliser: a __gc runs when the state collects or closes,
// outside any budgeted run, where nothing could stop a loop in it. Data files have no use for one.
int SetMetatableWithoutFinalizer(lua_State* state)
{
    if (lua_type(state, 2) == LUA_TTABLE) {
        lua_pushliteral(state, "__gc");
        lua_rawget(state, 2);
        if (!lua_isnil(state, -1))
            return luaL_error(state, "metatables with __gc are not allowed in data files");
        lua_pop(state, 1);
    }
    lua_settop(state, 2);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, 2, 1);
    return 1;
}

int ReportPanic(lua_State* state)
{
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n", lua_tostring(state, -1));
    std::fflush(stderr);
    return 0;
}

// Looks up and calls the global function whose name is the light userdata argument. The look-up runs
// here, inside the protected call, because a data file may give the globals a metatable whose __index
// raises: raised outside any protected call, that error would end the process.
int CallNamedGlobal(lua_State* state)
{
    lua_getglobal(state, static_cast<const char*>(lua_touserdata(state, 1)));
    lua_call(state, 0, 0);
    return 0;
}
}  // namespace

CLuaStateHolder::CLuaStateHolder() : m_Budget(std::make_unique<SLuaBudget>())
{
}

CLuaStateHolder::~CLuaStateHolder()
{
    if (m_State != nullptr)
        lua_close(m_State);
}

void CLuaStateHolder::SetLimits(int64_t instructions, int64_t bytes)
{
    m_Budget->instructionLimit = instructions;
    m_Budget->memoryLimit = bytes;
}

CLuaStateHolder& GetLuaState()
{
    // Lives until the process ends, like the values callers keep from it.
    static CLuaStateHolder* holder = [] {
        auto* created = new CLuaStateHolder;
        CreateLuaState(*created);
        return created;
    }();
    return *holder;
}

void CreateLuaState(CLuaStateHolder& holder)
{
    if (holder.m_State != nullptr)
        lua_close(holder.m_State);
    SLuaBudget& budget = *holder.m_Budget;
    budget.memoryUsed = 0;
    budget.running = false;
    lua_State* state = lua_newstate(BudgetedAllocate, &budget);
    holder.m_State = state;
    if (state == nullptr)
        return;
    lua_atpanic(state, ReportPanic);
    lua_sethook(state, SpendInstructions, LUA_MASKCOUNT, HookPeriod);
    const luaL_Reg libraries[] = {{"_G", luaopen_base},
                                  {LUA_TABLIBNAME, luaopen_table},
                                  {LUA_STRLIBNAME, luaopen_string},
                                  {LUA_MATHLIBNAME, luaopen_math}};
    for (const luaL_Reg& library : libraries) {
        luaL_requiref(state, library.name, library.func, 1);
        lua_pop(state, 1);
    }
    // These load code from files or from text at run time, outside the one chunk being run.
    for (const char* name : {"dofile", "loadfile", "load", "loadstring", "require"}) {
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
    lua_getglobal(state, "setmetatable");
    lua_pushcclosure(state, SetMetatableWithoutFinalizer, 1);
    lua_setglobal(state, "setmetatable");
}

int32_t RunLuaFile(CLuaStateHolder& holder, const CString& path, const CString& functionName)
{
    lua_State* state = holder.GetState();
    if (state == nullptr)
        return LUA_ERRMEM;
    CByteBuffer buffer;
    {
        CVFSFile file(path, FILE_MODE_TEXT);
        file.ReadAll(buffer);
    }
    // Text only: precompiled chunks are not checked by Lua and could take the process down.
    int32_t result = luaL_loadbufferx(state, reinterpret_cast<const char*>(buffer.GetData()),
                                      size_t(buffer.GetLength()), path.c_str(), "t");
    const bool loaded = result == LUA_OK;
    if (loaded)
        result = CallLuaProtected(state, 0, 0);
    if (result != LUA_OK) {
        // A chunk stopped at a limit is named with its file: the message alone cannot tell which.
        const SLuaBudget* budget = FindBudget(state);
        if (loaded && budget != nullptr && (budget->instructionsSpent || budget->memoryRefused)) {
            const CString message = path + ": " + lua_tostring(state, -1);
            lua_pop(state, 1);
            lua_pushstring(state, message.c_str());
        }
        ReportLuaError(state);
        return result;
    }
    if (!functionName.empty()) {
        // The name goes over as a pointer: pushing a light userdata allocates nothing, so nothing can fail
        // before the call is protected.
        lua_pushcfunction(state, CallNamedGlobal);
        lua_pushlightuserdata(state, const_cast<char*>(functionName.c_str()));
        if (CallLuaProtected(state, 1, 0) != LUA_OK)
            ReportLuaError(state);
    }
    return 0;
}

int32_t CallLuaProtected(lua_State* state, int32_t arguments, int32_t results)
{
    SLuaBudget* budget = FindBudget(state);
    if (budget == nullptr)
        return lua_pcall(state, arguments, results, 0);
    budget->instructionsLeft = budget->instructionLimit;
    lua_sethook(state, SpendInstructions, LUA_MASKCOUNT, HookPeriod);
    budget->instructionsSpent = false;
    budget->memoryRefused = false;
    budget->running = true;
    const int32_t result = lua_pcall(state, arguments, results, 0);
    budget->running = false;
    if (result == LUA_OK || (!budget->instructionsSpent && !budget->memoryRefused))
        return result;
    lua_pop(state, 1);
    const CString message =
        budget->instructionsSpent
            ? "stopped after the instruction limit of " + ToString(uint64_t(budget->instructionLimit)) +
                  " Lua instructions"
            : "stopped at the memory limit of " + ToString(uint64_t(budget->memoryLimit >> 20)) + " MB";
    lua_pushstring(state, message.c_str());
    return result;
}

void ReportLuaError(lua_State* state)
{
    // error() may raise any value, or none: it is still reported and taken off the stack, where it
    // would otherwise pile up with every failing data file.
    CString message = lua_isstring(state, -1) ? CString(lua_tostring(state, -1))
                                              : "(error object is a " + CString(luaL_typename(state, -1)) + " value)";
    lua_pop(state, 1);
    const CString trace = GetLuaStackTrace(state);
    if (ExtractScriptPath(message).empty())
        message += " - no script source to reload";
    LOG_LINE(LOG_KERNEL_RELEASE) << "\nLUA Error: " << message << "\n" << trace;
}

CString GetLuaStackTrace(lua_State* state)
{
    int levels = 0;
    lua_Debug record;
    while (lua_getstack(state, levels, &record) != 0)
        ++levels;
    CString trace;
    CString indentation;
    for (int level = levels - 1; level >= 0; --level) {
        lua_getstack(state, level, &record);
        lua_getinfo(state, "nSl", &record);
        trace += indentation;
        if (record.name != nullptr)
            trace += CString(record.name) + " - ";
        trace +=
            CString(record.source != nullptr ? record.source : "") + ":" + ToString(int32_t(record.currentline)) + "\n";
        indentation += '\t';
    }
    return trace;
}

CString ExtractScriptPath(const CString& text)
{
    const int32_t start = text.Find("script\\");
    if (start < 0)
        return CString();
    const int32_t end = text.Find(".lua", start + 7);
    if (end < 0)
        return CString();
    return text.SubString(start, end + 4);
}
