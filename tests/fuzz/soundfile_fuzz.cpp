// Fuzz target of the sound definitions file: any bytes are read into the silent sound system without a
// crash, and the sounds then count as loaded.
#include <cstdint>
#include <cstdlib>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/sound/silentsoundsystem.h"
#include "qvn_core/bytebuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    auto* buffer = new CByteBuffer;
    buffer->Append(data, int32_t(size));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName("interface/sound.sfx");
    CParser parser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
    CSilentSoundSystem system;
    system.ReadSounds(parser);
    if (!system.AreSoundsLoaded())
        std::abort();
    return 0;
}
