// Fuzz target of the map's definitions reader: any bytes fill at most max_provinces ids, each with a
// colour of three bytes, and the colour look-up of the index map finds only ids below max_provinces.
#include <cstdint>
#include <cstdlib>

#include "korvathlib/memoryfile.h"
#include "qvn_core/bytebuffer.h"
#include "source/map/map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 16)
        return 0;
    // The first byte is the province count.
    const int32_t maxProvinces = data[0];
    auto* buffer = new CByteBuffer;
    buffer->Append(data + 1, int32_t(size - 1));
    CMap map;
    map.ReadDefinitions(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), maxProvinces);
    if (map.GetMaxProvinces() != maxProvinces)
        std::abort();
    for (int32_t id = -1; id <= maxProvinces + 1; ++id) {
        const int32_t colour = map.GetDefinitionColour(id);
        if (colour < 0 || colour > 0xffffff || ((id < 0 || id >= maxProvinces) && colour != 0))
            std::abort();
        if ((id < 0 || id >= maxProvinces) && !map.GetDefinitionName(id).empty())
            std::abort();
    }
    return 0;
}
