// Control messages between a host and its clients on channel 1: an 8-byte little-endian header {code,
// argument}, sometimes followed by a payload in the binary script form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum EControlCode : int32_t
{
    // The host's tick, every 11th update.
    CONTROL_TICK = 5,
    // The password a joining machine sends.
    CONTROL_PASSWORD = 14,
    // The command log for a joining machine.
    CONTROL_GAME_STATE = 16,
};

inline constexpr int32_t ControlHeaderSize = 8;

struct SControlHeader
{
    int32_t code = 0;
    uint32_t argument = 0;
};

inline std::array<uint8_t, ControlHeaderSize> MakeControlHeader(int32_t code, uint32_t argument)
{
    std::array<uint8_t, ControlHeaderSize> bytes{};
    for (int32_t i = 0; i < 4; ++i) {
        bytes[size_t(i)] = uint8_t(uint32_t(code) >> (8 * i));
        bytes[size_t(4 + i)] = uint8_t(argument >> (8 * i));
    }
    return bytes;
}

// False for a message shorter than the header.
inline bool ReadControlHeader(const uint8_t* data, int32_t length, SControlHeader& header)
{
    if (data == nullptr || length < ControlHeaderSize)
        return false;
    uint32_t code = 0;
    uint32_t argument = 0;
    for (int32_t i = 0; i < 4; ++i) {
        code |= uint32_t(data[i]) << (8 * i);
        argument |= uint32_t(data[4 + i]) << (8 * i);
    }
    header.code = int32_t(code);
    header.argument = argument;
    return true;
}
