// Fuzz target of running outside Lua data files: any bytes load, run or fail with a logged error in the
// restricted state, within a budget of instructions and memory.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "qvn_core/exception.h"
#include "qvn_core/luainterface.h"
#include "qvn_core/virtualfilesystem.h"

namespace {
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
    // The game's own budget, smaller, so that each input ends quickly.
    CLuaStateHolder holder;
    holder.SetLimits(200000, int64_t(32) << 20);
    CreateLuaState(holder);
    try {
        RunLuaFile(holder, "chunk.lua", "Setup");
    } catch (const CFileException&) {
        std::abort();
    }
    return 0;
}
