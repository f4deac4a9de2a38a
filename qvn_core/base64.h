// Base32 and base64 (RFC 4648, standard alphabets, '=' padding) between bytes and text.
#pragma once

#include <cstdint>

// Each takes (destination, source, source length) and returns the characters or bytes produced; the
// caller provides room (encode: 8 x ceil(n / 5) and 4 x ceil(n / 3) characters; decode: n / 8 x 5 and
// n / 4 x 3 bytes). No terminating NUL is written. Errors throw std::runtime_error: "Invalid parameter"
// for a null pointer, "Invalid source, size is not a multiple of 8" (base32 decode) and
// "Invalid source, size is not a multiple of 4" (base64 decode).
int32_t Base32Encode(char* destination, const uint8_t* source, int32_t length);
int32_t Base64Encode(char* destination, const uint8_t* source, int32_t length);
int32_t Base32Decode(uint8_t* destination, const char* source, int32_t length);
int32_t Base64Decode(uint8_t* destination, const char* source, int32_t length);
