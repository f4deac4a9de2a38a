// Fuzz target of the text lexer: any bytes are cut into tokens without a crash, and the in-place
// memory path agrees with the byte-by-byte stream path on every token, result and line, and leaves
// its file as byte-by-byte reading leaves it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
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
    // The memory path is asked for its line only every so many tokens, so that its file's read state
    // is brought up to date after varying runs of tokens.
    const int every = size > 0 ? data[0] % 8 + 1 : 1;

    CMemoryFile memory(reinterpret_cast<uint8_t*>(text.data()), int32_t(text.size()), false, FILE_MODE_TEXT);
    CStreamOnlyFile stream(text, "");
    auto inPlace = std::make_unique<CTextLexer>(&memory, false);
    CTextLexer byteByByte(&stream, false);
    for (int count = 1;; ++count) {
        const int32_t a = inPlace->NextToken();
        const int32_t b = byteByByte.NextToken();
        const CToken& x = inPlace->GetToken();
        const CToken& y = byteByByte.GetToken();
        if (a != b || x.GetKind() != y.GetKind() || x.GetLength() != y.GetLength() ||
            std::memcmp(x.GetText(), y.GetText(), size_t(x.GetLength())) != 0)
            std::abort();
        if (count % every == 0 && inPlace->GetLine() != byteByByte.GetLine())
            std::abort();
        if (a == 0)
            break;
    }
    inPlace.reset();
    if (memory.GetLine() != stream.GetLine() || memory.GetCurrentChar() != stream.GetCurrentChar() ||
        memory.IsPushedBack() != stream.IsPushedBack())
        std::abort();
    return 0;
}
