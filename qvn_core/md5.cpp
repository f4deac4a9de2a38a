// MD5: the digest state kept in OpenSSL's EVP interface, with the misuse messages callers expect.
#include "qvn_core/md5.h"

#include <openssl/evp.h>

#include <iostream>
#include <stdexcept>

MD5::MD5() : m_Context(EVP_MD_CTX_new())
{
    if (m_Context == nullptr || EVP_DigestInit_ex(m_Context, EVP_md5(), nullptr) != 1) {
        EVP_MD_CTX_free(m_Context);
        throw std::runtime_error("MD5 is not available");
    }
}

MD5::~MD5()
{
    EVP_MD_CTX_free(m_Context);
}

void MD5::update(const void* input, uint32_t length)
{
    if (m_Finalized) {
        std::cerr << "MD5::update:  Can't update a finalized digest!" << std::endl;
        return;
    }
    EVP_DigestUpdate(m_Context, input, length);
}

void MD5::finalize()
{
    if (m_Finalized) {
        std::cerr << "MD5::finalize:  Already finalized this digest!" << std::endl;
        return;
    }
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_Context, m_Digest, &length);
    m_Finalized = true;
}

char* MD5::hex_digest(char* buffer) const
{
    static char shared[33];
    if (buffer == nullptr)
        buffer = shared;
    if (!m_Finalized) {
        std::cerr << "MD5::hex_digest:  Can't get digest if you haven't "
                  << "finalized the digest!" << std::endl;
        buffer[0] = '\0';
        return buffer;
    }
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        buffer[2 * i] = digits[m_Digest[i] >> 4];
        buffer[2 * i + 1] = digits[m_Digest[i] & 15];
    }
    buffer[32] = '\0';
    return buffer;
}
