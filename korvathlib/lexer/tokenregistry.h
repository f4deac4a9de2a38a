// The token registry: the one process-wide table between token texts and 32-bit token ids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "korvathlib/base/cstring.h"

// Valid ids run from 1 to this; a failed look-up yields -1.
inline constexpr int32_t MAX_TOKEN_ID = 131069;

// Builds the registry from the punctuation and keyword tables unless it is built. Every other
// operation builds it on first use.
void InitTokenRegistry();
// The id of a keyword or an earlier run-time word (ASCII letters match in any case), or a new id
// for a text never seen. Throws std::runtime_error "Out of token space!" when ids run out.
uint32_t GetOrAddTokenId(const CString& text);
// The text of an id (a keyword keeps its table spelling, a run-time word that of its first use);
// the empty string for an id without text. id must be below 131,070.
const CString& GetKeywordText(int32_t id);
// The id of a keyword or run-time word, or -1. Never adds, never locks.
int32_t FindTokenId(const char* text, size_t length);
inline int32_t FindTokenId(const char* text)
{
    return FindTokenId(text, std::strlen(text));
}
inline int32_t FindTokenId(const CString& text)
{
    return FindTokenId(text.data(), text.size());
}
// Forgets every run-time id; the next use rebuilds the registry. Must not overlap any other use.
void ClearTokenRegistry();
