// Tests of the file interface's shared parts: the running-sum checksum of the save trailer.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "qvn_core/file.h"

namespace {

// The sums as defined: byte by byte, 65,535 subtracted whenever a sum passes 65,535.
void AddByteByByte(uint32_t& a, uint32_t& b, const std::vector<uint8_t>& data)
{
    for (uint8_t byte : data) {
        a += byte;
        if (a > 65535)
            a -= 65535;
        b += a;
        if (b > 65535)
            b -= 65535;
    }
}

TEST(CFileChecksumTest, RunningSumIsThatOfTheByteByByteRule)
{
    std::mt19937 generator(40);
    const struct
    {
        size_t size;
        int fill;  // -1: random bytes
        uint32_t a;
        uint32_t b;
    } cases[] = {
        {0, -1, 0, 0},         {1, 0, 0, 0},
        {1000, 0, 0, 0},       {1, 255, 65535, 65535},
        {70000, 255, 0, 0},    {65536, -1, 0, 0},
        {65537, -1, 65535, 1}, {300000, -1, 12345, 65535},
        {200000, 0, 65535, 0}, {131073, 255, 1, 65534},
        {1 << 20, -1, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> data(c.size);
        for (uint8_t& byte : data)
            byte = c.fill >= 0 ? uint8_t(c.fill) : uint8_t(generator());
        uint32_t a = c.a;
        uint32_t b = c.b;
        AddByteByByte(a, b, data);
        uint32_t blockedA = c.a;
        uint32_t blockedB = c.b;
        CFile::AddToChecksum(blockedA, blockedB, data.data(), int64_t(data.size()));
        EXPECT_EQ(blockedA, a) << c.size << " " << c.fill;
        EXPECT_EQ(blockedB, b) << c.size << " " << c.fill;
    }
}

}  // namespace
