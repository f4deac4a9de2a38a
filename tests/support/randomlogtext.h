// Test support: the random log's ring as text, oldest byte first.
#pragma once

#include <string>

#include "korvathlib/log/randomlog.h"
#include "korvathlib/memoryfile.h"
#include "qvn_core/bytebuffer.h"

inline std::string RingText(const CRandomLogRing& ring)
{
    CByteBuffer bytes;
    {
        CMemoryFile file(&bytes, true, FILE_MODE_BINARY, false);
        ring.WriteTo(file);
    }
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetLength()));
}
