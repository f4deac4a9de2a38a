// The succession laws of titles: their fixed numbers and keys, built into the program.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

inline constexpr int32_t SUCCESSION_KIND_COUNT = 15;

// Makes the table of the kinds' token ids; the keys that are no keywords get ids of their own. Start-up.
void InitSuccessionKinds();
// The key of a kind, "turkish_succession" (0) to "offmap_succession" (14); empty for any other number.
CString GetSuccessionKindKey(int32_t kind);
// The kind of a token id; -1 for a token that names none, and before InitSuccessionKinds.
int32_t FindSuccessionKind(int32_t tokenId);
