// Fuzz target of the settings readers: any bytes read as the settings file (the game's keys and the
// engine's), as a graphics block and as a gui block; what each reads writes and reads back to the same
// text. The file itself is then loaded as the game loads it, which keeps an unreadable one as a copy.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "korvathlib/graphics/graphicssettings.h"
#include "korvathlib/guisettings.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/gamesettings.h"
#include "tests/fuzz/fuzzfolder.h"
#include "tests/support/testrecord.h"

namespace {
const std::string& Folder()
{
    static const std::string folder = [] {
        const std::string made = MakeFuzzFolder("settingsfuzz");
        if (!CVirtualFileSystem::Init(nullptr) || !CVirtualFileSystem::SetUserDir(made.c_str()))
            std::abort();
        return made;
    }();
    return folder;
}

// Reads the bytes into a fresh object; what it then writes reads back into one more to the same text.
template <class T>
void ReadAndRoundTrip(const std::string& bytes)
{
    T object;
    ReadRecord(bytes, object, false);
    const std::string written = WriteRecord(object, false);
    T again;
    ReadRecord(written, again, false);
    if (WriteRecord(again, false) != written)
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadAndRoundTrip<CGameSettings>(bytes);
    ReadAndRoundTrip<CSystemSettings>(bytes);
    ReadAndRoundTrip<CGraphicsSettings>(bytes);
    ReadAndRoundTrip<CGuiSettings>(bytes);

    std::ofstream(Folder() + "/settings.txt", std::ios::binary) << bytes;
    CGameSettings loaded;
    loaded.Load("settings.txt");
    return 0;
}
