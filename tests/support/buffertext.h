// Test support: the bytes of a buffer as a string, for comparing what was written.
#pragma once

#include <string>

#include "qvn_core/bytebuffer.h"

inline std::string Text(const CByteBuffer& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}
