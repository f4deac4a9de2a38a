// Fuzz target of the parser over text: any bytes read into a record without a crash, and what the
// record then writes reads back and rewrites to the same bytes, as text and as binary.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/testrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    CTestRecord record;
    ReadRecord(std::string(reinterpret_cast<const char*>(data), size), record, false);
    for (bool binary : {false, true}) {
        const std::string written = WriteRecord(record, binary);
        CTestRecord again;
        ReadRecord(written, again, binary);
        if (WriteRecord(again, binary) != written)
            std::abort();
    }
    return 0;
}
