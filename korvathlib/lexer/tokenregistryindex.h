// The token registry's hash index as its readers probe it: the registry itself and the text lexer,
// which looks words up in a loop. Private to korvathlib/lexer.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace TokenRegistryDetail {

inline constexpr uint64_t FoldMask = 0x2020202020202020ull;

inline constexpr uint64_t HashMultiplier = 0x9E3779B97F4A7C15ull;

inline uint64_t HashStep(uint64_t h, uint64_t word)
{
    h = (h ^ (word | FoldMask)) * HashMultiplier;
    return h ^ (h >> 32);
}

// The 8 bytes of a text from offset i, zero beyond its length. With Padded the text may be read up
// to the next multiple of 8 bytes (the lexer's token buffer, the registry's key texts).
template <bool Padded>
inline uint64_t TextWord(const char* text, size_t length, size_t i)
{
    uint64_t word = 0;
    const size_t rest = length - i;
    if (Padded || rest >= 8) {
        std::memcpy(&word, text + i, 8);
        if (rest < 8)
            word &= ~uint64_t(0) >> (64 - 8 * rest);
    } else {
        std::memcpy(&word, text + i, rest);
    }
    return word;
}

// Hash over the text with ASCII letters folded to one case (every byte OR 0x20: texts that differ only
// in letter case hash alike; the exact comparison sorts out the rest), 8 bytes at a time.
template <bool Padded>
inline uint32_t HashText(const char* text, size_t length)
{
    uint64_t h = length * HashMultiplier;
    for (size_t i = 0; i < length; i += 8)
        h = HashStep(h, TextWord<Padded>(text, length, i));
    return uint32_t(h);
}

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

bool EqualFoldedSlow(const char* a, const char* b, size_t length);

// The first 8 bytes of a text, zero-padded.
template <bool Padded>
inline uint64_t TextPrefix(const char* text, size_t length)
{
    return length == 0 ? 0 : TextWord<Padded>(text, length, 0);
}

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

// The probe, given the text's hash and its first 8 bytes.
template <bool Padded>
inline int32_t FindWithPrefix(const SIndexView& view, const char* text, size_t length, uint32_t hash, uint64_t prefix)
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
        if (EqualFoldedSlow(view.keys[id].text, text, length))
            return id;
    }
}

template <bool Padded>
inline int32_t Find(const SIndexView& view, const char* text, size_t length, uint32_t hash)
{
    return FindWithPrefix<Padded>(view, text, length, hash, TextPrefix<Padded>(text, length));
}

// Look-up of a padded text of at least one byte, hashing and probing from one pass over its words.
inline int32_t FindPadded(const SIndexView& view, const char* text, size_t length)
{
    const uint64_t prefix = TextWord<true>(text, length, 0);
    uint64_t h = HashStep(length * HashMultiplier, prefix);
    for (size_t i = 8; i < length; i += 8)
        h = HashStep(h, TextWord<true>(text, length, i));
    return FindWithPrefix<true>(view, text, length, uint32_t(h), prefix);
}

}  // namespace TokenRegistryDetail
