// The typed readers of one game constant from a group table of the Lua table NDefines.
#pragma once

#include <cstdint>

#include <luabind/object_fwd.hpp>

class CFixedPoint;
class CFixedPoint64;
class CString;

// What a reader found under the key. Only DEFINE_READ changes the target.
enum EDefineRead : int32_t
{
    DEFINE_READ,
    // The key holds nil.
    DEFINE_ABSENT,
    // The key holds a value of another Lua type: a number where text belongs, text where a number does.
    DEFINE_WRONG_TYPE,
    // Indexing the group raised a Lua error (a metamethod, or a group that is no table); it was logged.
    DEFINE_LUA_ERROR,
};

// group[key] with Lua's ordinary indexing (metamethods apply), run protected so that a Lua error becomes
// DEFINE_LUA_ERROR instead of ending the program. Nil when the look-up failed.
EDefineRead LookUpDefine(const luabind::object& group, const char* key, luabind::object& value);

// Numbers go through a 32-bit float first. Fixed: floor(f x 1000 + 0.5) in single precision.
EDefineRead ReadDefineFixed(const luabind::object& group, const char* key, CFixedPoint* target);
// f x 32768 in single precision, rounded half away from zero.
EDefineRead ReadDefineFixed64(const luabind::object& group, const char* key, CFixedPoint64* target);
// f truncated toward zero; beyond the 32-bit range it saturates, and not-a-number gives 0.
EDefineRead ReadDefineInt(const luabind::object& group, const char* key, int32_t* target);
EDefineRead ReadDefineFloat(const luabind::object& group, const char* key, float* target);
// A Lua string only (a number is not taken as text), up to its first NUL byte.
EDefineRead ReadDefineString(const luabind::object& group, const char* key, CString* target);
