// Fuzz target of the game constants' Lua file: any bytes run as common/defines.lua in the restricted state,
// within a budget of instructions and memory, and the copy into the constants ends without a crash.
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
    // A fresh state each run, on the game's own budget made smaller, so that each input ends quickly.
    lua.SetLimits(200000, int64_t(32) << 20);
    CreateLuaState(lua);
    LoadDefines();
    return 0;
}
