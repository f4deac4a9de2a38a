// Tests of MD5 digests: the RFC 1321 suite, input fed in chunks, and the misuse messages.
#include <gtest/gtest.h>

#include <string>

#include "qvn_core/md5.h"

namespace {

std::string Digest(const std::string& text, size_t chunk)
{
    MD5 digest;
    for (size_t at = 0; at < text.size(); at += chunk)
        digest.update(text.data() + at, uint32_t(std::min(chunk, text.size() - at)));
    digest.finalize();
    char hex[33];
    return digest.hex_digest(hex);
}

}  // namespace

TEST(MD5Test, RfcTestSuite)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Digest(text, text.size() + 1), expected) << text;
        for (size_t chunk : {1, 63, 64, 65})
            EXPECT_EQ(Digest(text, chunk), expected) << text << " in chunks of " << chunk;
    }
}

TEST(MD5Test, NullBufferUsesOneSharedBuffer)
{
    MD5 first;
    first.finalize();
    MD5 second;
    second.update("a", 1);
    second.finalize();
    char* shared = first.hex_digest(nullptr);
    EXPECT_STREQ(shared, "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(second.hex_digest(nullptr), shared);
    EXPECT_STREQ(shared, "0cc175b9c0f1b6a831c399e269772661");
}

TEST(MD5Test, MisuseIsReportedAndChangesNothing)
{
    MD5 digest;
    char hex[33] = "untouched";
    testing::internal::CaptureStderr();
    EXPECT_STREQ(digest.hex_digest(hex), "");
    digest.update("abc", 3);
    digest.finalize();
    digest.finalize();
    digest.update("more", 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "MD5::hex_digest:  Can't get digest if you haven't finalized the digest!\n"
              "MD5::finalize:  Already finalized this digest!\n"
              "MD5::update:  Can't update a finalized digest!\n");
    EXPECT_STREQ(digest.hex_digest(hex), "900150983cd24fb0d6963f7d28e17f72");
}
