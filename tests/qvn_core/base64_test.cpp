// Tests of the base32 and base64 encodings against the RFC 4648 vectors and of their error reports.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qvn_core/base64.h"

namespace {
struct SVector
{
    const char* plain;
    const char* base32;
    const char* base64;
};

const SVector RFC_VECTORS[] = {
    {"", "", ""},
    {"f", "MY======", "Zg=="},
    {"fo", "MZXQ====", "Zm8="},
    {"foo", "MZXW6===", "Zm9v"},
    {"foob", "MZXW6YQ=", "Zm9vYg=="},
    {"fooba", "MZXW6YTB", "Zm9vYmE="},
    {"foobar", "MZXW6YTBOI======", "Zm9vYmFy"},
};

using FEncode = int32_t (*)(char*, const uint8_t*, int32_t);
using FDecode = int32_t (*)(uint8_t*, const char*, int32_t);

std::string Encode(FEncode encode, const std::string& plain)
{
    std::string text(plain.size() / 3 * 8 + 16, '?');
    const int32_t length = encode(text.data(), reinterpret_cast<const uint8_t*>(plain.data()), int32_t(plain.size()));
    return text.substr(0, size_t(length));
}

std::string Decode(FDecode decode, const std::string& text)
{
    std::vector<uint8_t> bytes(text.size() + 1, 0xAA);
    const int32_t length = decode(bytes.data(), text.data(), int32_t(text.size()));
    return std::string(bytes.begin(), bytes.begin() + length);
}
}  // namespace

TEST(Base64, RfcVectorsEncodeAndDecode)
{
    for (const SVector& v : RFC_VECTORS) {
        EXPECT_EQ(Encode(Base32Encode, v.plain), v.base32) << v.plain;
        EXPECT_EQ(Encode(Base64Encode, v.plain), v.base64) << v.plain;
        EXPECT_EQ(Decode(Base32Decode, v.base32), v.plain) << v.base32;
        EXPECT_EQ(Decode(Base64Decode, v.base64), v.plain) << v.base64;
    }
}

TEST(Base64, Base32AcceptsLowerCaseButBase64IsCaseSensitive)
{
    EXPECT_EQ(Decode(Base32Decode, "mzxw6ytboi======"), "foobar");
    EXPECT_NE(Decode(Base64Decode, "zM9V"), "foo");
}

TEST(Base64, AllByteValuesRoundTrip)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(255 - i);
    for (size_t length : {size_t(1), size_t(2), size_t(3), size_t(4), size_t(5), size_t(256)}) {
        const std::string part = bytes.substr(0, length);
        EXPECT_EQ(Decode(Base32Decode, Encode(Base32Encode, part)), part) << length;
        EXPECT_EQ(Decode(Base64Decode, Encode(Base64Encode, part)), part) << length;
    }
}

TEST(Base64, DecodeWritesWholeGroupsButCountsOnlyDataBytes)
{
    uint8_t bytes[3] = {0xAA, 0xAA, 0xAA};
    EXPECT_EQ(Base64Decode(bytes, "Zg==", 4), 1);
    EXPECT_EQ(bytes[0], 'f');
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0);
}

TEST(Base64, ErrorsThrowWithTheirMessages)
{
    uint8_t bytes[16];
    char text[16];
    struct
    {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { Base64Decode(bytes, "Zm9vYmE", 7); }, "Invalid source, size is not a multiple of 4"},
        {[&] { Base32Decode(bytes, "MZXW6YQ", 7); }, "Invalid source, size is not a multiple of 8"},
        {[&] { Base64Decode(nullptr, "Zg==", 4); }, "Invalid parameter"},
        {[&] { Base32Encode(text, nullptr, 1); }, "Invalid parameter"},
        {[&] { Base64Encode(text, bytes, -1); }, "Invalid parameter"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no throw for " << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(Base64, EmptySourceWritesNothing)
{
    char text[1] = {'x'};
    const uint8_t byte = 0;
    EXPECT_EQ(Base64Encode(text, &byte, 0), 0);
    EXPECT_EQ(Base32Encode(text, &byte, 0), 0);
    EXPECT_EQ(text[0], 'x');
}
