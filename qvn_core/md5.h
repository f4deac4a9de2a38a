// MD5: incremental MD5 message digests (RFC 1321), read out as 32 lower-case hexadecimal digits.
#pragma once

#include <cstdint>

struct evp_md_ctx_st;

class MD5
{
public:
    // Throws std::runtime_error when the crypto library offers no MD5.
    MD5();
    MD5(const MD5&) = delete;
    MD5& operator=(const MD5&) = delete;
    ~MD5();

    // After finalize the digest stays as it was and a message goes to the standard error stream.
    void update(const void* input, uint32_t length);
    // A second call only prints its message.
    void finalize();
    // Writes the 32 digits and a NUL into the buffer (at least 33 bytes) or, when it is null, into one
    // shared buffer that the next such call overwrites. Before finalize: an empty string and a message.
    char* hex_digest(char* buffer = nullptr) const;

private:
    evp_md_ctx_st* m_Context;
    uint8_t m_Digest[16] = {};
    bool m_Finalized = false;
};
