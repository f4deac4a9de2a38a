// Fuzz target of a record pool's save block: any bytes, as script text or binary, read into a pool
// without a crash; what the pool then writes reads back and rewrites to the same bytes, and the pool
// still allocates and removes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "source/gamestate/recordpools.h"
#include "tests/support/testrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (bool binary : {false, true}) {
        CRecordPool<CSociety> pool;
        ReadRecord(bytes, pool, binary);
        const std::string written = WriteRecord(pool, binary);
        CRecordPool<CSociety> again;
        ReadRecord(written, again, binary);
        if (WriteRecord(again, binary) != written || again.GetLiveCount() != pool.GetLiveCount())
            std::abort();
        const uint32_t handle = pool.Alloc();
        if (handle != RECORD_HANDLE_NONE && (!pool.Resolve(handle).IsValid() || !pool.Remove(handle)))
            std::abort();
    }
    return 0;
}
