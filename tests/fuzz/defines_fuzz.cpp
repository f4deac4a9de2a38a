// Fuzz target of the game constants' Lua file: any bytes run as common/defines.lua in the restricted state,
// within a budget of instructions and memory, and the copy into the constants ends without a crash.
#include <lua.hpp>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "qvn_core/luainterface.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/defines/definesloader.h"
#include "source/directorysettings/directorysettings.h"

namespace {
const int64_t MEMORY_BUDGET = 32 << 20;
int64_t Used = 0;

void* LimitedAllocate(void*, void* block, size_t oldSize, size_t newSize)
{
    const int64_t old = block != nullptr ? int64_t(oldSize) : 0;
    if (newSize == 0) {
        std::free(block);
        Used -= old;
        return nullptr;
    }
    if (int64_t(newSize) > old && Used + int64_t(newSize) - old > MEMORY_BUDGET)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown != nullptr)
        Used += int64_t(newSize) - old;
    return grown;
}

void StopLongRuns(lua_State* state, lua_Debug*)
{
    luaL_error(state, "instruction budget spent");
}

const std::string& Folder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/korvath-definesfuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr || !CVirtualFileSystem::Init(nullptr))
            std::abort();
        CVirtualFileSystem::MountSearchPaths({CString(pattern)}, false);
        CDirectorySettings::Create();
        std::filesystem::create_directories(std::string(pattern) + "/common");
        return std::string(pattern);
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    std::ofstream(Folder() + "/common/defines.lua", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    CLuaStateHolder& lua = GetLuaState();
    // A fresh state each run; the old one is closed with the allocator it was made with.
    CreateLuaState(lua);
    Used = 0;
    lua_setallocf(lua.GetState(), LimitedAllocate, nullptr);
    lua_sethook(lua.GetState(), StopLongRuns, LUA_MASKCOUNT, 200000);
    LoadDefines();
    return 0;
}
