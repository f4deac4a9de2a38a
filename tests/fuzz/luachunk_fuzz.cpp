// Fuzz target of running outside Lua data files: any bytes load, run or fail with a logged error in the
// restricted state, within a budget of instructions and memory.
#include <lua.hpp>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "qvn_core/exception.h"
#include "qvn_core/luainterface.h"
#include "qvn_core/virtualfilesystem.h"

namespace {
const int64_t MEMORY_BUDGET = 32 << 20;

void* LimitedAllocate(void* used, void* block, size_t oldSize, size_t newSize)
{
    int64_t& total = *static_cast<int64_t*>(used);
    const int64_t old = block != nullptr ? int64_t(oldSize) : 0;
    if (newSize == 0) {
        std::free(block);
        total -= old;
        return nullptr;
    }
    if (int64_t(newSize) > old && total + int64_t(newSize) - old > MEMORY_BUDGET)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown != nullptr)
        total += int64_t(newSize) - old;
    return grown;
}

void StopLongRuns(lua_State* state, lua_Debug*)
{
    luaL_error(state, "instruction budget spent");
}

std::string& Folder()
{
    static std::string folder = [] {
        char pattern[] = "/tmp/korvath-luafuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr || !CVirtualFileSystem::Init(nullptr))
            std::abort();
        CVirtualFileSystem::MountSearchPaths({CString(pattern)}, false);
        return std::string(pattern);
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    std::ofstream(Folder() + "/chunk.lua", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // Outlives the state, whose closing still counts through it.
    int64_t used = 0;
    CLuaStateHolder holder;
    CreateLuaState(holder);
    lua_setallocf(holder.GetState(), LimitedAllocate, &used);
    lua_sethook(holder.GetState(), StopLongRuns, LUA_MASKCOUNT, 200000);
    try {
        RunLuaFile(holder, "chunk.lua", "Setup");
    } catch (const CFileException&) {
        std::abort();
    }
    return 0;
}
