// Fuzz target of the text lexer: any bytes are cut into tokens without a crash, and the in-place
// memory path agrees with the byte-by-byte stream path on every token, line and result.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "tests/support/streamonlyfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    // A leading byte-order mark is skipped only in memory files.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text[0] = ' ';

    CMemoryFile memory(reinterpret_cast<uint8_t*>(text.data()), int32_t(text.size()), false, FILE_MODE_TEXT);
    CTextLexer inPlace(&memory, false);
    CTextLexer byteByByte(new CStreamOnlyFile(text, ""), true);
    for (;;) {
        const int32_t a = inPlace.NextToken();
        const int32_t b = byteByByte.NextToken();
        const CToken& x = inPlace.GetToken();
        const CToken& y = byteByByte.GetToken();
        if (a != b || x.GetKind() != y.GetKind() || x.GetLength() != y.GetLength() ||
            std::memcmp(x.GetText(), y.GetText(), size_t(x.GetLength())) != 0 || inPlace.GetLine() != byteByByte.GetLine())
            std::abort();
        if (a == 0)
            break;
    }
    return 0;
}
