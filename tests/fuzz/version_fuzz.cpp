// Fuzz target of the version record's reader: any bytes read as a version record write members that read
// back to the same text, and the record shows its display text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "korvathlib/version.h"
#include "tests/support/testrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    // Text and binary script both carry version records (saves and network messages).
    for (bool binary : {false, true}) {
        CVersion version("", 0);
        ReadRecord(std::string(reinterpret_cast<const char*>(data), size), version, binary);
        version.GetDisplayText();
        const std::string written = WriteRecord(version, false);
        CVersion again("", 0);
        ReadRecord(written, again, false);
        if (WriteRecord(again, false) != written)
            std::abort();
    }
    return 0;
}
