// The shared Lua state, running data files from the virtual file system and logging Lua errors.
#include "qvn_core/luainterface.h"

#include <lua.hpp>

#include "korvathlib/base/log/logline.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/virtualfilesystem.h"

namespace {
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

CLuaStateHolder::~CLuaStateHolder()
{
    if (m_State != nullptr)
        lua_close(m_State);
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
    lua_State* state = luaL_newstate();
    holder.m_State = state;
    if (state == nullptr)
        return;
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
    if (result == LUA_OK)
        result = lua_pcall(state, 0, 0, 0);
    if (result != LUA_OK) {
        ReportLuaError(state);
        return result;
    }
    if (!functionName.empty()) {
        // The name goes over as a pointer: pushing a light userdata allocates nothing, so nothing can fail
        // before the call is protected.
        lua_pushcfunction(state, CallNamedGlobal);
        lua_pushlightuserdata(state, const_cast<char*>(functionName.c_str()));
        if (lua_pcall(state, 1, 0, 0) != LUA_OK)
            ReportLuaError(state);
    }
    return 0;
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
