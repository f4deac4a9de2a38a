// Fuzz target of the save-game header: any bytes, as a save file that the save lists open (plain text or
// binary, or a zip archive), are read as a full header with its shield and portrait, and by the short
// reader. Nothing crashes; a loadable header is never broken and carries its version's verdict; reading
// the portrait leaves the running world as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/savegamehelper.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/savegameinterfaces/savegameheader.h"
#include "tests/fuzz/fuzzfolder.h"

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        SetSaveFilePrefix("VLM");
        InitSaveGameHelper();
        InitIdSystem(0, 1);
        CCurrentGameState::Create().Init();
        const std::string made = MakeMountedFuzzFolder("savegameheader");
        std::filesystem::create_directories(made + "/save games");
        return made;
    }();
    if (size > 1 << 20)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(folder + "/save games/fuzz.vlm", std::ios::binary | std::ios::trunc) << bytes;

    const CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    const size_t killLists = state.GetKillLists().size();
    {
        const CSaveGameHeader header("fuzz.vlm", "save games/fuzz.vlm", nullptr, false, true, true);
        Check(!header.CanLoad() || (!header.IsBroken() && header.GetVersionError().empty()), "loadable but broken");
        Check(header.IsBroken() || header.GetVersionError() == GetVersionErrorKey(header.GetVersion()),
              "the verdict is not the version's");
        Check(header.GetPortrait() == nullptr || header.GetPortrait()->IsDetached(), "portrait not detached");
        header.IsOlderVersion();
        header.GetRealmTitle();
    }
    Check(state.GetKillLists().size() == killLists, "the portrait changed the world's kill lists");

    auto* buffer = new CByteBuffer;
    buffer->Append(data, int32_t(size));
    CMemoryFile stream(buffer, false, FILE_MODE_BINARY, true);
    stream.SetName("fuzz.vlm");
    SFoundSave found;
    ReadSaveSummary(found, stream);
    return 0;
}
