// Base32 and base64 encoding and decoding of byte runs (RFC 4648 alphabets, '=' padding).
#include "qvn_core/base64.h"

#include <array>
#include <stdexcept>

namespace {
const char BASE32_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
const char BASE64_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Padding decodes to the alphabet size and unknown characters to 255; decoding masks every value to
// its own 5 or 6 bits, so padding contributes zero bits and no character spills into its neighbours.
std::array<uint8_t, 256> MakeDecodeTable(const char* alphabet, int size, bool acceptLowerCase)
{
    std::array<uint8_t, 256> table;
    table.fill(255);
    for (int i = 0; i < size; ++i) {
        table[uint8_t(alphabet[i])] = uint8_t(i);
        if (acceptLowerCase && alphabet[i] >= 'A' && alphabet[i] <= 'Z')
            table[uint8_t(alphabet[i] - 'A' + 'a')] = uint8_t(i);
    }
    table[uint8_t('=')] = uint8_t(size);
    return table;
}

const std::array<uint8_t, 256> BASE32_TABLE = MakeDecodeTable(BASE32_ALPHABET, 32, true);
const std::array<uint8_t, 256> BASE64_TABLE = MakeDecodeTable(BASE64_ALPHABET, 64, false);

void CheckParameters(const void* destination, const void* source, int32_t length)
{
    if (!destination || !source || length < 0)
        throw std::runtime_error("Invalid parameter");
}
}  // namespace

int32_t Base32Encode(char* destination, const uint8_t* source, int32_t length)
{
    CheckParameters(destination, source, length);
    // Characters carrying data for 1..5 bytes in the last group; the rest of the 8 are padding.
    static const int usedCharacters[6] = {0, 2, 4, 5, 7, 8};
    int32_t written = 0;
    for (int32_t i = 0; i < length; i += 5) {
        const int count = length - i < 5 ? int(length - i) : 5;
        uint64_t bits = 0;
        for (int b = 0; b < 5; ++b)
            bits = (bits << 8) | (b < count ? source[i + b] : 0);
        for (int c = 0; c < 8; ++c)
            destination[written + c] = c < usedCharacters[count] ? BASE32_ALPHABET[(bits >> (35 - 5 * c)) & 31] : '=';
        written += 8;
    }
    return written;
}

int32_t Base64Encode(char* destination, const uint8_t* source, int32_t length)
{
    CheckParameters(destination, source, length);
    int32_t written = 0;
    for (int32_t i = 0; i < length; i += 3) {
        const int count = length - i < 3 ? int(length - i) : 3;
        uint32_t bits = 0;
        for (int b = 0; b < 3; ++b)
            bits = (bits << 8) | (b < count ? source[i + b] : 0);
        for (int c = 0; c < 4; ++c)
            destination[written + c] = c <= count ? BASE64_ALPHABET[(bits >> (18 - 6 * c)) & 63] : '=';
        written += 4;
    }
    return written;
}

int32_t Base32Decode(uint8_t* destination, const char* source, int32_t length)
{
    CheckParameters(destination, source, length);
    if (length % 8 != 0)
        throw std::runtime_error("Invalid source, size is not a multiple of 8");
    int32_t produced = 0;
    for (int32_t i = 0; i < length; i += 8) {
        const char* group = source + i;
        uint64_t bits = 0;
        for (int c = 0; c < 8; ++c)
            bits = (bits << 5) | (BASE32_TABLE[uint8_t(group[c])] & 31u);
        for (int b = 0; b < 5; ++b)
            destination[i / 8 * 5 + b] = uint8_t(bits >> (32 - 8 * b));
        produced += group[7] != '=' ? 5 : group[5] != '=' ? 4 : group[4] != '=' ? 3 : group[2] != '=' ? 2 : 1;
    }
    return produced;
}

int32_t Base64Decode(uint8_t* destination, const char* source, int32_t length)
{
    CheckParameters(destination, source, length);
    if (length % 4 != 0)
        throw std::runtime_error("Invalid source, size is not a multiple of 4");
    int32_t produced = 0;
    for (int32_t i = 0; i < length; i += 4) {
        const char* group = source + i;
        uint32_t bits = 0;
        for (int c = 0; c < 4; ++c)
            bits = (bits << 6) | (BASE64_TABLE[uint8_t(group[c])] & 63u);
        for (int b = 0; b < 3; ++b)
            destination[i / 4 * 3 + b] = uint8_t(bits >> (16 - 8 * b));
        produced += group[3] != '=' ? 3 : group[2] != '=' ? 2 : 1;
    }
    return produced;
}
