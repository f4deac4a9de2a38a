// The DNA primitives of portraits: a random DNA and the combination of two parents' DNA with a chance of
// mutation, each drawing from the caller's seed with the game's two-step generator.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

// One letter 'a' .. 'z' per position.
CString MakeRandomDna(uint32_t& seed, int32_t length);
// Per position two draws: a mutation below the chance, else the first or the second parent's letter; a
// position past the end of a parent reads '0'.
CString CombineDna(const CString& first, const CString& second, double chance, uint32_t& seed, int32_t length);
// The letter at the position; '0' past the end.
char DnaLetterAt(const CString& dna, int32_t position);
