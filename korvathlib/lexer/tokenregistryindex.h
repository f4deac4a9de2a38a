// The token registry's look-up as its readers probe it: the registry itself and the lexers, which look
// words up in a loop. Keywords are found in the keyword index, run-time words in the registry's own
// hash index; both hash a word once, with WordHash. Private to korvathlib/lexer.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "korvathlib/lexer/keywordindex.h"
#include "korvathlib/lexer/wordhash.h"

namespace TokenRegistryDetail {

// The text an id is found by; stored with at least 8 zero bytes after it.
struct SKey
{
    const char* text = nullptr;
    uint32_t length = 0;
};

// One slot of the registry's hash index. The head holds the text's hash (upper 32 bits), its length
// (9 bits) and its id (17 bits); the prefix holds the text's first 8 bytes, zero-padded. The prefix is
// written before the head is published with a release store.
struct SIndexSlot
{
    std::atomic<uint64_t> head{0};
    uint64_t prefix = 0;
};

inline constexpr uint32_t IdBits = 17;
inline constexpr uint32_t LengthBits = 9;

inline uint64_t MakeSlotHead(uint32_t hash, size_t length, int32_t id)
{
    return (uint64_t(hash) << 32) | (uint64_t(length) << IdBits) | uint64_t(id);
}

// The registry's hash index: a power-of-two table of slots. It grows by publishing a larger copy; the
// old copies stay readable until the registry is cleared, so a reader never meets freed memory.
struct SIndexTable
{
    uint32_t mask;
    SIndexSlot* slots;
};

// What readers that look words up in a loop (the text lexer) keep: where the current table is
// published, and the key texts by id. Valid until ClearTokenRegistry.
struct SIndexView
{
    const std::atomic<const SIndexTable*>* table;
    const SKey* keys;
    // Counts the words added: a reader that classified words ahead of their use looks again at those
    // it did not find when this has moved.
    const std::atomic<uint32_t>* wordsAdded;
};

const SIndexView& GetIndexView();

// Bytes from 8 on of two texts of one length, exactly. The key is padded; with Padded the text is
// too, and both are compared 8 bytes at a time.
template <bool Padded>
inline bool EqualTail(const char* key, const char* text, size_t length)
{
    if constexpr (Padded) {
        for (size_t i = 8; i < length; i += 8) {
            uint64_t a, b;
            std::memcpy(&a, key + i, 8);
            std::memcpy(&b, text + i, 8);
            if (length - i < 8)
                b &= ~uint64_t(0) >> (64 - 8 * (length - i));
            if (a != b)
                return false;
        }
        return true;
    } else {
        return length <= 8 || std::memcmp(key + 8, text + 8, length - 8) == 0;
    }
}

// The probe of the run-time words, given the text's hash and its first 8 bytes.
template <bool Padded>
inline int32_t FindRunTimeWord(const SIndexView& view, const char* text, size_t length, uint32_t hash, uint64_t prefix)
{
    if (length >= (size_t(1) << LengthBits))
        return -1;
    const uint64_t wanted = MakeSlotHead(hash, length, 0) >> IdBits;
    const SIndexTable& table = *view.table->load(std::memory_order_acquire);
    for (uint32_t slot = hash & table.mask;; slot = (slot + 1) & table.mask) {
        const uint64_t head = table.slots[slot].head.load(std::memory_order_acquire);
        if (head == 0)
            return -1;
        if ((head >> IdBits) != wanted)
            continue;
        const int32_t id = int32_t(head & ((uint64_t(1) << IdBits) - 1));
        // Same hash and length: equal when the bytes are, or when they differ only in letter case.
        if (table.slots[slot].prefix == prefix && EqualTail<Padded>(view.keys[id].text, text, length))
            return id;
        if (WordHash::EqualFolded(view.keys[id].text, text, length))
            return id;
    }
}

template <bool Padded>
inline uint64_t HashOf(const char* text, size_t length, uint64_t prefix)
{
    return WordHash::HashWithPrefix<Padded>(text, length, prefix, KeywordIndex::Seed);
}

// The id of a keyword or run-time word, or -1: the keyword index first, then the run-time words.
template <bool Padded>
inline int32_t Find(const SIndexView& view, const char* text, size_t length)
{
    const uint64_t prefix = WordHash::Prefix<Padded>(text, length);
    const uint64_t hash = HashOf<Padded>(text, length, prefix);
    const int32_t keyword = KeywordIndex::Find<Padded>(text, length, hash, prefix);
    return keyword >= 0 ? keyword : FindRunTimeWord<Padded>(view, text, length, uint32_t(hash), prefix);
}

}  // namespace TokenRegistryDetail
