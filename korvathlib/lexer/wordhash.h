// The hash of a script word shared by the keyword index (built from keywords.def when the program is
// built) and the token registry's index of run-time words. Private to korvathlib/lexer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace WordHash {

// Every byte is taken with bit 5 set, so texts that differ only in the letter case of ASCII letters
// hash alike; the comparison after the probe sorts out the rest.
inline constexpr uint64_t FoldMask = 0x2020202020202020ull;
inline constexpr uint64_t Multiplier = 0x9E3779B97F4A7C15ull;

inline uint64_t Start(size_t length, uint64_t seed)
{
    return (uint64_t(length) * Multiplier) ^ seed;
}

inline uint64_t Step(uint64_t h, uint64_t word)
{
    h = (h ^ (word | FoldMask)) * Multiplier;
    return h ^ (h >> 32);
}

// The 8 bytes of a text from offset i, zero beyond its length. With Padded the text may be read up
// to the next multiple of 8 bytes (the lexers' input, the key texts of the indexes).
template <bool Padded>
inline uint64_t Word(const char* text, size_t length, size_t i)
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

// The first 8 bytes, zero-padded (0 for the empty text).
template <bool Padded>
inline uint64_t Prefix(const char* text, size_t length)
{
    return length == 0 ? 0 : Word<Padded>(text, length, 0);
}

// The hash of a text whose first 8 bytes the caller has read already.
template <bool Padded>
inline uint64_t HashWithPrefix(const char* text, size_t length, uint64_t prefix, uint64_t seed)
{
    uint64_t h = Step(Start(length, seed), prefix);
    for (size_t i = 8; i < length; i += 8)
        h = Step(h, Word<Padded>(text, length, i));
    return h;
}

template <bool Padded>
inline uint64_t Hash(const char* text, size_t length, uint64_t seed)
{
    return HashWithPrefix<Padded>(text, length, Prefix<Padded>(text, length), seed);
}

// Bytes of two texts equal when ASCII letters are folded to one case; bytes from 0x80 on compare
// unchanged.
inline bool EqualFolded(const char* a, const char* b, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        const uint8_t x = uint8_t(a[i]);
        const uint8_t y = uint8_t(b[i]);
        const uint8_t foldedX = uint8_t(x >= 'A' && x <= 'Z' ? x + ('a' - 'A') : x);
        const uint8_t foldedY = uint8_t(y >= 'A' && y <= 'Z' ? y + ('a' - 'A') : y);
        if (foldedX != foldedY)
            return false;
    }
    return true;
}

}  // namespace WordHash
