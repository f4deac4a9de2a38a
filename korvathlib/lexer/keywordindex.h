// The keyword index: a perfect hash over the texts of keywords.def, built when the program is built
// (korvathlib/tools/keywordindexgen.cpp), so that the look-up of a word among the built-in keywords
// is one probe without a loop. Private to korvathlib/lexer; the token registry asks it first and its
// own index of run-time words after it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvathlib/lexer/wordhash.h"

namespace KeywordIndex {

// A keyword's first 8 bytes (zero-padded), its length, its id and where its text lies in Texts.
// Free slots have the length EmptyLength, which no text has.
struct SSlot
{
    uint64_t prefix;
    uint16_t length;
    uint16_t id;
    uint32_t text;
};

inline constexpr uint16_t EmptyLength = 0xFFFF;
// The bucket of a word is the top BucketBits of its hash; its slot is the low SlotBits of the hash
// with the bucket's displacement xored in.
inline constexpr uint32_t BucketBits = 11;
inline constexpr uint32_t SlotBits = 13;

// Generated from keywords.def.
extern const uint64_t Seed;
extern const uint16_t Displacements[1u << BucketBits];
extern const SSlot Slots[1u << SlotBits];
// Every keyword text at its slot's offset, followed by zero bytes up to 8 past the next multiple of 8.
extern const char Texts[];

inline uint32_t SlotOf(uint64_t hash)
{
    return uint32_t(hash ^ Displacements[hash >> (64 - BucketBits)]) & ((1u << SlotBits) - 1);
}

// The id of the keyword the text names (ASCII letters in any case), or -1. hash and prefix are
// WordHash::HashWithPrefix and WordHash::Prefix of the text with Seed; with Padded the text may be read
// in 8-byte steps up to its padded length.
template <bool Padded>
inline int32_t Find(const char* text, size_t length, uint64_t hash, uint64_t prefix)
{
    const SSlot& slot = Slots[SlotOf(hash)];
    if (slot.length != length)
        return -1;
    const char* key = Texts + slot.text;
    if (slot.prefix == prefix) {
        if (length <= 8)
            return slot.id;
        if constexpr (Padded) {
            bool same = true;
            for (size_t i = 8; i < length; i += 8)
                same = same && WordHash::Word<true>(key, length, i) == WordHash::Word<true>(text, length, i);
            if (same)
                return slot.id;
        } else {
            size_t i = 8;
            while (i < length && key[i] == text[i])
                ++i;
            if (i == length)
                return slot.id;
        }
    } else if (((slot.prefix ^ prefix) & ~WordHash::FoldMask) != 0) {
        // Differs in more than letter case within the first 8 bytes.
        return -1;
    }
    return WordHash::EqualFolded(key, text, length) ? slot.id : -1;
}

}  // namespace KeywordIndex
