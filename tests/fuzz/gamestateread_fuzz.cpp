// Fuzz target of the world state's save reader: any bytes, as text and as binary, read as the top level of a
// save into a small world (today's layout and, after a version below 2.1.0.1, the older loose one); the
// campaign is cleared between inputs.
#include <cstddef>
#include <cstdint>

#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "tests/fuzz/historyfuzzworld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetUpHistoryFuzzWorld();
    if (size > 1 << 16)
        return 0;
    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    for (const bool binary : {false, true}) {
        auto* buffer = new CByteBuffer;
        buffer->Append(data, int32_t(size));
        auto* file = new CMemoryFile(buffer, false, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
        file->SetName("fuzz.vlm");
        CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(file, true)) : new CTextLexer(file, true);
        CParser parser(lexer, "UNNAMED_SESSION", true);
        state.Read(parser);
        state.SetLoadingSaveVersion({});
        state.Clear(false);
        state.ResetWorld();
    }
    return 0;
}
