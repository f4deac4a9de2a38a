// CByteBuffer: growth, copies and cuts of the byte block, and its bzip2 forms.
#include "qvn_core/bytebuffer.h"

#include <bzlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "qvn_core/base64.h"

CByteBuffer::CByteBuffer(int32_t capacity)
{
    if (capacity > 0)
        SetStorage(capacity);
}

CByteBuffer::CByteBuffer(const CByteBuffer& other)
{
    if (other.m_Length > 0) {
        SetStorage(other.m_Length);
        std::memcpy(m_Data, other.m_Data, size_t(other.m_Length));
        m_Length = other.m_Length;
    }
}

CByteBuffer::CByteBuffer(CByteBuffer&& other) noexcept
    : m_Data(std::exchange(other.m_Data, nullptr)), m_Capacity(std::exchange(other.m_Capacity, 0)),
      m_Length(std::exchange(other.m_Length, 0))
{
}

CByteBuffer& CByteBuffer::operator=(const CByteBuffer& other)
{
    if (this != &other) {
        m_Length = 0;
        Append(other.m_Data, other.m_Length);
    }
    return *this;
}

CByteBuffer& CByteBuffer::operator=(CByteBuffer&& other) noexcept
{
    if (this != &other) {
        std::free(m_Data);
        m_Data = std::exchange(other.m_Data, nullptr);
        m_Capacity = std::exchange(other.m_Capacity, 0);
        m_Length = std::exchange(other.m_Length, 0);
    }
    return *this;
}

CByteBuffer::~CByteBuffer()
{
    std::free(m_Data);
}

void CByteBuffer::ShrinkToFit()
{
    SetStorage(m_Length);
}

void CByteBuffer::SetStorage(int32_t capacity)
{
    capacity = std::max(capacity, 0);
    uint8_t* data = nullptr;
    if (capacity > 0) {
        data = static_cast<uint8_t*>(std::malloc(size_t(capacity)));
        if (data == nullptr)
            throw std::bad_alloc();
    }
    m_Length = std::min(m_Length, capacity);
    if (m_Length > 0)
        std::memcpy(data, m_Data, size_t(m_Length));
    std::free(m_Data);
    m_Data = data;
    m_Capacity = capacity;
}

void CByteBuffer::Reserve(int32_t n)
{
    if (n > m_Capacity) {
        // Doubling in 64 bits: a buffer near 1 GiB must not wrap to a negative capacity.
        const int64_t doubled = std::min<int64_t>(2 * int64_t(m_Capacity), INT32_MAX);
        SetStorage(int32_t(std::max<int64_t>(doubled, n)));
    }
}

void CByteBuffer::SetLength(int32_t n)
{
    n = std::max(n, 0);
    Reserve(n);
    m_Length = n;
}

void CByteBuffer::Append(const void* data, int32_t n)
{
    if (n <= 0)
        return;
    if (int64_t(m_Length) + n > INT32_MAX)
        throw std::bad_alloc();
    Reserve(m_Length + n);
    std::memcpy(m_Data + m_Length, data, size_t(n));
    m_Length += n;
}

void CByteBuffer::AppendChar(uint8_t c)
{
    Reserve(m_Length + 1);
    m_Data[m_Length++] = c;
}

CByteBuffer CByteBuffer::Mid(int32_t a, int32_t b) const
{
    CByteBuffer result;
    a = std::max(a, 0);
    b = std::min(b, m_Length);
    if (a < b)
        result.Append(m_Data + a, b - a);
    return result;
}

void CByteBuffer::Clear()
{
    std::free(m_Data);
    m_Data = nullptr;
    m_Capacity = 0;
    m_Length = 0;
}

void CByteBuffer::Insert(int32_t position, const void* data, int32_t n)
{
    if (n <= 0)
        return;
    position = std::clamp(position, 0, m_Length);
    // The source may lie inside this buffer, whose storage can move when it grows.
    const uint8_t* source = static_cast<const uint8_t*>(data);
    std::vector<uint8_t> copy;
    if (m_Data != nullptr && source >= m_Data && source < m_Data + m_Capacity) {
        copy.assign(source, source + n);
        source = copy.data();
    }
    const int32_t oldLength = m_Length;
    if (int64_t(oldLength) + n > INT32_MAX)
        throw std::bad_alloc();
    Reserve(oldLength + n);
    std::memset(m_Data + oldLength, 0, size_t(n));
    m_Length = oldLength + n;
    std::memmove(m_Data + position + n, m_Data + position, size_t(oldLength - position));
    std::memcpy(m_Data + position, source, size_t(n));
}

CString CByteBuffer::RemoveCarriageReturns() const
{
    CString text;
    text.reserve(size_t(m_Length));
    for (int32_t i = 0; i < m_Length && m_Data[i] != 0; ++i) {
        if (m_Data[i] != '\r')
            text += char(m_Data[i]);
    }
    return text;
}

CString CByteBuffer::ToBase64() const
{
    CString text(size_t((int64_t(m_Length) + 2) / 3 * 4), '\0');
    if (m_Length > 0)
        Base64Encode(text.data(), m_Data, m_Length);
    return text;
}

void CByteBuffer::AppendFromBase64(const CString& text)
{
    std::vector<uint8_t> scratch(text.size() / 4 * 3 + 1);
    const int32_t decoded = Base64Decode(scratch.data(), text.data(), text.GetLength());
    if (decoded > 0)
        Append(scratch.data(), decoded);
}

namespace {

// Largest bzip2 result either way; also bounds what untrusted compressed data may expand to.
constexpr uint32_t Bzip2Limit = 50000000;

// Runs one buffer-to-buffer bzip2 call into a scratch area and appends what it produced.
template <class Call>
bool RunBzip2(CByteBuffer& out, Call call)
{
    std::unique_ptr<char[]> area(new char[Bzip2Limit]);
    unsigned int produced = Bzip2Limit;
    if (call(area.get(), &produced) != BZ_OK)
        return false;
    if (produced > 0)
        out.Append(area.get(), int32_t(produced));
    return true;
}

}  // namespace

bool CByteBuffer::CompressBzip2(CByteBuffer& out) const
{
    // bzip2 refuses a null source even for no bytes.
    char empty = 0;
    char* source = m_Data != nullptr ? reinterpret_cast<char*>(m_Data) : &empty;
    return RunBzip2(out, [&](char* area, unsigned int* produced) {
        return BZ2_bzBuffToBuffCompress(area, produced, source, unsigned(m_Length), 9, 0, 0);
    });
}

bool CByteBuffer::DecompressBzip2(CByteBuffer& out) const
{
    char empty = 0;
    char* source = m_Data != nullptr ? reinterpret_cast<char*>(m_Data) : &empty;
    return RunBzip2(out, [&](char* area, unsigned int* produced) {
        return BZ2_bzBuffToBuffDecompress(area, produced, source, unsigned(m_Length), 0, 0);
    });
}
