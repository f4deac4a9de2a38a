// Fuzz target of loading a whole save into the world state: any bytes, as a peer or a download hands
// them over, are loaded as text, binary or a zip archive without a crash, then play begins on what was
// loaded; a failed load leaves an empty world.
#include <cstdint>
#include <cstdlib>

#include "korvathlib/memoryfile.h"
#include "korvathlib/savegamehelper.h"
#include "qvn_core/bytebuffer.h"
#include "source/gamestate/currentgamestate.h"
#include "tests/fuzz/historyfuzzworld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        SetSaveFilePrefix("VLM");
        InitSaveGameHelper();
        SetUpHistoryFuzzWorld();
        return true;
    }();
    (void)ready;
    if (size > 1 << 20)
        return 0;
    CByteBuffer bytes;
    bytes.Append(data, int32_t(size));
    CMemoryFile file(&bytes, false, FILE_MODE_BINARY, false);
    file.SetName("save games/fuzz.vlm");
    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    if (state.LoadGame(file))
        state.BeginPlay();
    return 0;
}
