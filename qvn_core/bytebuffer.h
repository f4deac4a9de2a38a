// CByteBuffer: the growable byte block behind whole files, memory files, archive members and payloads.
#pragma once

#include <cstdint>

class CString;

class CByteBuffer
{
public:
    explicit CByteBuffer(int32_t capacity = 0);
    CByteBuffer(const CByteBuffer& other);
    CByteBuffer(CByteBuffer&& other) noexcept;
    CByteBuffer& operator=(const CByteBuffer& other);
    CByteBuffer& operator=(CByteBuffer&& other) noexcept;
    virtual ~CByteBuffer();
    // Reallocates the storage to exactly the length.
    virtual void ShrinkToFit();

    uint8_t* GetData() { return m_Data; }
    const uint8_t* GetData() const { return m_Data; }
    int32_t GetLength() const { return m_Length; }
    int32_t GetCapacity() const { return m_Capacity; }

    // New storage of the given capacity; the content (cut to the capacity) is kept.
    void SetStorage(int32_t capacity);
    // Makes room for at least n bytes by the growth rule: max(2 x capacity, n).
    void Reserve(int32_t n);
    // Grows by the growth rule when needed; new bytes are not initialised.
    void SetLength(int32_t n);
    void Append(const void* data, int32_t n);
    void AppendChar(uint8_t c);
    // Moves the bytes from the position (clamped to 0..length) up by n and copies the n bytes there.
    void Insert(int32_t position, const void* data, int32_t n);
    // A copy of the bytes [a, min(b, length)); empty when a >= b or a >= length.
    CByteBuffer Mid(int32_t a, int32_t b) const;
    // Frees the storage: capacity and length 0.
    void Clear();

    // The bytes as text up to the first NUL, every carriage return left out.
    CString RemoveCarriageReturns() const;
    // Exactly 4 x ceil(length / 3) characters.
    CString ToBase64() const;
    // Decodes base64 text and appends the bytes; a length that is not a multiple of 4 throws the
    // decoder's std::runtime_error and leaves the buffer as it was.
    void AppendFromBase64(const CString& text);

    // The bzip2 stream of the whole buffer (900 kB blocks), or the data the buffer's bzip2 stream holds,
    // appended to the output; false, the output unchanged, on any bzip2 error, a result above 50,000,000
    // bytes included.
    bool CompressBzip2(CByteBuffer& out) const;
    bool DecompressBzip2(CByteBuffer& out) const;

private:
    uint8_t* m_Data = nullptr;
    int32_t m_Capacity = 0;
    int32_t m_Length = 0;
};
