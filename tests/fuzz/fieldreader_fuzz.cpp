// Fuzz target of the semicolon field reader: any bytes are read to their end field by field, as text, as
// integers and as short integers, without a crash and without reading past the end.
#include <cstdint>
#include <cstdlib>

#include "korvathlib/memoryfile.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/fieldreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    for (int32_t kind = 0; kind < 3; ++kind) {
        auto* buffer = new CByteBuffer;
        buffer->Append(data, int32_t(size));
        CFieldReader reader(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true));
        // Every field takes at least one byte (its separator), so the end comes within size + 1 reads.
        size_t fields = 0;
        for (bool more = true; more; ++fields) {
            if (fields > size + 1)
                std::abort();
            CString text;
            int32_t number = 0;
            int16_t shortNumber = 0;
            more = kind == 0   ? reader.ReadField(text)
                   : kind == 1 ? reader.ReadInt(number)
                               : reader.ReadShort(shortNumber);
        }
    }
    return 0;
}
