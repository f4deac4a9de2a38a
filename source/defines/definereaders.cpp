// The typed readers of game constants: protected look-up, Lua type check and conversion.
#include "source/defines/definereaders.h"

#include <lua.hpp>
#include <luabind/object.hpp>

#include <cmath>
#include <cstring>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "qvn_core/luainterface.h"

namespace {
// Arguments: a table and a key; result: table[key]. Plain C, so that a Lua error raised inside
// unwinds no C++ frame.
int IndexTable(lua_State* state)
{
    lua_gettable(state, 1);
    return 1;
}

// The number under the key as a 32-bit float, the one precision every numeric kind converts from.
EDefineRead ReadNumber(const luabind::object& group, const char* key, float& number)
{
    luabind::object value;
    const EDefineRead found = LookUpDefine(group, key, value);
    if (found != DEFINE_READ)
        return found;
    if (luabind::type(value) != LUA_TNUMBER)
        return DEFINE_WRONG_TYPE;
    lua_State* state = value.interpreter();
    value.push(state);
    number = float(lua_tonumber(state, -1));
    lua_pop(state, 1);
    return DEFINE_READ;
}
}  // namespace

EDefineRead LookUpDefine(const luabind::object& group, const char* key, luabind::object& value)
{
    value = luabind::object();
    lua_State* state = group.interpreter();
    if (state == nullptr)
        return DEFINE_LUA_ERROR;
    lua_pushcfunction(state, IndexTable);
    group.push(state);
    lua_pushstring(state, key);
    if (CallLuaProtected(state, 2, 1) != LUA_OK) {
        ReportLuaError(state);
        return DEFINE_LUA_ERROR;
    }
    value = luabind::object(luabind::from_stack(state, -1));
    lua_pop(state, 1);
    return luabind::type(value) == LUA_TNIL ? DEFINE_ABSENT : DEFINE_READ;
}

EDefineRead ReadDefineFixed(const luabind::object& group, const char* key, CFixedPoint* target)
{
    float number = 0.0f;
    const EDefineRead read = ReadNumber(group, key, number);
    if (read == DEFINE_READ)
        *target = FixedFromFloat(number);
    return read;
}

EDefineRead ReadDefineFixed64(const luabind::object& group, const char* key, CFixedPoint64* target)
{
    float number = 0.0f;
    const EDefineRead read = ReadNumber(group, key, number);
    if (read == DEFINE_READ)
        *target = CFixedPoint64(number);
    return read;
}

EDefineRead ReadDefineInt(const luabind::object& group, const char* key, int32_t* target)
{
    float number = 0.0f;
    const EDefineRead read = ReadNumber(group, key, number);
    if (read != DEFINE_READ)
        return read;
    if (std::isnan(number))
        *target = 0;
    else if (number >= 2147483648.0f)
        *target = INT32_MAX;
    else if (number <= -2147483648.0f)
        *target = INT32_MIN;
    else
        *target = int32_t(number);
    return read;
}

EDefineRead ReadDefineFloat(const luabind::object& group, const char* key, float* target)
{
    return ReadNumber(group, key, *target);
}

EDefineRead ReadDefineString(const luabind::object& group, const char* key, CString* target)
{
    luabind::object value;
    const EDefineRead found = LookUpDefine(group, key, value);
    if (found != DEFINE_READ)
        return found;
    if (luabind::type(value) != LUA_TSTRING)
        return DEFINE_WRONG_TYPE;
    lua_State* state = value.interpreter();
    value.push(state);
    *target = CString(lua_tostring(state, -1));
    lua_pop(state, 1);
    return DEFINE_READ;
}
