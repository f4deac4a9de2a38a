// CScriptWriter: the text layout and the binary encoding of keys, values and blocks.
#include "korvathlib/parser/scriptwriter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/date.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/keywordtokentable.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/scriptkeywords.h"
#include "korvathlib/persistent/persistent.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/file.h"

namespace {

// Base64 text is written in lines of this many characters, each one token.
constexpr size_t Base64Line = 510;

// The largest id of the keyword table: ids above it were given at run time and differ between runs,
// so the binary form carries such words by their text.
int32_t HighestStaticId()
{
    static const int32_t highest = GetKeywordTokenTable().back().id;
    return highest;
}

// The registry's text of an id, or none for an id outside the registry.
const CString* FindKeywordText(int32_t id)
{
    static const CString none;
    return id >= 0 && id <= MAX_TOKEN_ID ? &GetKeywordText(id) : &none;
}

}  // namespace

// The bytes of one writer operation, handed to the stream before the operation returns. They are
// gathered on the stack and written in one call; when the stream is a memory file being appended to,
// they go straight into its buffer instead.
class CScriptWriter::COutput
{
public:
    COutput(CFile& stream, CMemoryFile* memory) : m_Stream(stream)
    {
        if (memory != nullptr && memory->IsWrite() && memory->GetBuffer() != nullptr &&
            memory->GetPosition() == memory->GetBuffer()->GetLength()) {
            m_Memory = memory;
            m_Buffer = memory->GetBuffer();
            m_Base = m_Buffer->GetLength();
            Claim();
        } else {
            m_Data = m_Local;
        }
    }
    COutput(const COutput&) = delete;
    COutput& operator=(const COutput&) = delete;

    void Append(const char* data, size_t n)
    {
        if (n > Capacity - m_Size) {
            Drain();
            if (n > Capacity) {
                WriteThrough(data, n);
                return;
            }
        }
        CopyBytes(m_Data + m_Size, data, n);
        m_Size += n;
    }
    void Put(char c)
    {
        if (m_Size == Capacity)
            Drain();
        m_Data[m_Size++] = c;
    }
    void PutTabs(int32_t count)
    {
        if (count <= 0)
            return;
        if (size_t(count) > Capacity - m_Size) {
            for (; count > 0; --count)
                Put('\t');
            return;
        }
        for (int32_t i = 0; i < count; ++i)
            m_Data[m_Size + size_t(i)] = '\t';
        m_Size += size_t(count);
    }
    template <class Int>
    void PutLittleEndian(Int value)
    {
        char bytes[sizeof(Int)];
        for (size_t i = 0; i < sizeof(Int); ++i)
            bytes[i] = char(uint64_t(value) >> (8 * i));
        Append(bytes, sizeof(Int));
    }
    void PutCode(int32_t code) { PutLittleEndian(uint16_t(code)); }
    template <class Int>
    void PutDecimal(Int value)
    {
        char digits[24];
        Append(digits, size_t(std::to_chars(digits, digits + sizeof(digits), value).ptr - digits));
    }
    // Hands the gathered bytes to the stream.
    void Flush()
    {
        if (m_Size == 0)
            return;
        if (m_Buffer != nullptr) {
            m_Base += int32_t(m_Size);
            m_Buffer->SetLength(m_Base);
            m_Memory->Seek(m_Base);
        } else {
            m_Stream.Write(m_Data, int32_t(m_Size));
        }
        m_Size = 0;
    }

private:
    static constexpr size_t Capacity = 1024;

    // Keys and numbers are a few bytes: two overlapping fixed-size copies beat a call, and read
    // nothing outside the source.
    static void CopyBytes(char* to, const char* from, size_t n)
    {
        if (n >= 8 && n <= 16) {
            uint64_t head, tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + n - 8, 8);
            std::memcpy(to, &head, 8);
            std::memcpy(to + n - 8, &tail, 8);
        } else if (n >= 4 && n < 8) {
            uint32_t head, tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + n - 4, 4);
            std::memcpy(to, &head, 4);
            std::memcpy(to + n - 4, &tail, 4);
        } else if (n > 0 && n < 4) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        } else if (n > 16) {
            std::memcpy(to, from, n);
        }
    }

    // Flushes to make room for more.
    void Drain()
    {
        Flush();
        if (m_Buffer != nullptr)
            Claim();
    }

    // Room for Capacity bytes after the buffer's content, written before the length is raised.
    void Claim()
    {
        m_Buffer->Reserve(m_Base + int32_t(Capacity));
        m_Data = reinterpret_cast<char*>(m_Buffer->GetData()) + m_Base;
    }
    void WriteThrough(const char* data, size_t n)
    {
        if (m_Buffer != nullptr) {
            m_Buffer->Append(data, int32_t(n));
            m_Base += int32_t(n);
            m_Memory->Seek(m_Base);
            Claim();
        } else {
            m_Stream.Write(data, int32_t(n));
        }
    }

    CFile& m_Stream;
    CMemoryFile* m_Memory = nullptr;
    CByteBuffer* m_Buffer = nullptr;
    int32_t m_Base = 0;
    char* m_Data;
    size_t m_Size = 0;
    char m_Local[Capacity];
};

CScriptWriter::CScriptWriter(CFile* stream, bool ownsStream)
    : m_Stream(stream), m_Memory(dynamic_cast<CMemoryFile*>(stream)), m_Binary(stream != nullptr && stream->IsBinary()),
      m_OwnsStream(ownsStream)
{
    // Wide text goes through the stream's own writes, which widen every byte.
    if (m_Memory != nullptr && m_Memory->IsWide())
        m_Memory = nullptr;
    InitTokenRegistry();
}

CScriptWriter::~CScriptWriter()
{
    if (m_OwnsStream)
        delete m_Stream;
}

CString CScriptWriter::GetStreamName() const
{
    return m_Stream != nullptr ? m_Stream->GetName() : CString();
}

int32_t CScriptWriter::FormatFixedPoint(char* buffer, CFixedPoint value)
{
    const int32_t raw = value.GetRaw();
    const int32_t whole = raw / CFixedPoint::Scale;
    int32_t rest = raw - whole * CFixedPoint::Scale;
    char* p = buffer;
    if (rest < 0) {
        rest = -rest;
        if (whole == 0)
            *p++ = '-';
    }
    p = std::to_chars(p, buffer + 16, whole).ptr;
    *p++ = '.';
    *p++ = char('0' + rest / 100);
    *p++ = char('0' + rest / 10 % 10);
    *p++ = char('0' + rest % 10);
    *p = '\0';
    return int32_t(p - buffer);
}

int32_t CScriptWriter::FormatFixedPoint64(char* buffer, CFixedPoint64 value)
{
    const int64_t raw = value.GetRaw();
    const uint64_t magnitude = raw < 0 ? 0 - uint64_t(raw) : uint64_t(raw);
    char* p = buffer;
    if (raw < 0)
        *p++ = '-';
    p = std::to_chars(p, buffer + 24, magnitude >> CFixedPoint64::FractionBits).ptr;
    *p++ = '.';
    const uint64_t fractionBits = magnitude & uint64_t(CFixedPoint64::Scale - 1);
    uint32_t fraction = uint32_t((fractionBits * 100000) >> CFixedPoint64::FractionBits);
    for (int32_t i = 4; i >= 0; --i, fraction /= 10)
        p[i] = char('0' + fraction % 10);
    p[5] = '\0';
    return int32_t(p + 5 - buffer);
}

void CScriptWriter::PutLineEnd(COutput& out) const
{
    if (!m_Binary)
        out.Put('\n');
}

void CScriptWriter::PutValue(COutput& out, int32_t kind, const char* text, size_t length) const
{
    if (!m_Binary) {
        if (kind == TOKEN_LONG_FLOAT) {
            int64_t raw = 0;
            ScanInt64(text, raw);
            char buffer[32];
            out.Append(buffer, size_t(FormatFixedPoint64(buffer, CFixedPoint64::FromRaw(raw))));
        } else {
            out.Append(text, length);
        }
        return;
    }
    const size_t kept = std::min(length, size_t(CToken::MaxLength));
    if (kind > HighestStaticId() && !FindKeywordText(kind)->empty()) {
        out.PutCode(BINARY_WORD);
        out.PutLittleEndian(uint16_t(kept));
        out.Append(text, kept);
        return;
    }
    if (kind >= TOKEN_NEWLINE && kind <= TOKEN_SPACE)
        return;
    out.PutCode(kind);
    switch (kind) {
    case BINARY_INT:
        out.PutLittleEndian(ScanDecimal(text));
        break;
    case BINARY_FIXED_POINT:
        out.PutLittleEndian(ScanFixedPoint(text).GetRaw());
        break;
    case BINARY_BOOL:
        if (length == 3 && std::memcmp(text, "yes", 3) == 0)
            out.Put(1);
        else if (length == 2 && std::memcmp(text, "no", 2) == 0)
            out.Put(0);
        break;
    case BINARY_STRING:
        out.PutLittleEndian(uint16_t(kept));
        out.Append(text, kept);
        break;
    case BINARY_UINT:
    case BINARY_LONG_FLOAT:
    case BINARY_LONG_NUM: {
        int64_t value = 0;
        ScanInt64(text, value);
        if (kind == BINARY_UINT)
            out.PutLittleEndian(uint32_t(uint64_t(value)));
        else
            out.PutLittleEndian(value);
        break;
    }
    default:
        break;
    }
}

void CScriptWriter::PutToken(COutput& out, int32_t id) const
{
    const CString& text = *FindKeywordText(id);
    PutValue(out, id, text.data(), text.size());
}

template <class Int>
void CScriptWriter::PutNumber(COutput& out, int32_t code, Int value) const
{
    if (m_Binary) {
        out.PutCode(code);
        out.PutLittleEndian(value);
    } else {
        out.PutDecimal(value);
    }
}

template <class Fixed>
void CScriptWriter::PutFixedPoint(COutput& out, Fixed value) const
{
    constexpr bool wide = std::is_same_v<Fixed, CFixedPoint64>;
    if (m_Binary) {
        out.PutCode(wide ? BINARY_LONG_FLOAT : BINARY_FIXED_POINT);
        out.PutLittleEndian(value.GetRaw());
        return;
    }
    char text[32];
    if constexpr (wide)
        out.Append(text, size_t(FormatFixedPoint64(text, value)));
    else
        out.Append(text, size_t(FormatFixedPoint(text, value)));
}

void CScriptWriter::PutKey(COutput& out, int32_t key) const
{
    if (m_Binary) {
        PutToken(out, key);
        out.PutCode(TOKEN_EQUALS);
        return;
    }
    out.PutTabs(m_Depth);
    const CString& text = *FindKeywordText(key);
    out.Append(text.data(), text.size());
    out.Put('=');
}

void CScriptWriter::PutTextKey(COutput& out, const CString& key) const
{
    if (m_Binary) {
        PutValue(out, TOKEN_STRING, key.data(), key.size());
        out.PutCode(TOKEN_EQUALS);
        return;
    }
    out.PutTabs(m_Depth);
    out.Append(key.data(), key.size());
    out.Put('=');
}

void CScriptWriter::PutBlockBegin(COutput& out, bool newLine)
{
    if (m_Depth == -1) {
        m_Depth = 1;
        return;
    }
    if (m_Binary) {
        out.PutCode(TOKEN_OPEN_BRACE);
    } else if (newLine) {
        out.Put('\n');
        out.PutTabs(m_Depth);
        out.Append("{\n", 2);
    } else {
        out.Put('{');
    }
    ++m_Depth;
}

void CScriptWriter::PutBlockEnd(COutput& out, bool newLine)
{
    if (--m_Depth == -1)
        return;
    if (m_Binary) {
        out.PutCode(TOKEN_CLOSE_BRACE);
        return;
    }
    if (newLine)
        out.PutTabs(m_Depth);
    out.Append("}\n", 2);
}

void CScriptWriter::PutString(COutput& out, const char* text, size_t length, bool stayOnLine) const
{
    if (m_Binary) {
        PutValue(out, TOKEN_STRING, text, length);
        return;
    }
    out.Put('"');
    for (size_t start = 0; start < length;) {
        size_t end = start;
        while (end < length && text[end] != '"' && text[end] != '\\')
            ++end;
        out.Append(text + start, end - start);
        if (end == length)
            break;
        out.Put('\\');
        out.Put(text[end]);
        start = end + 1;
    }
    out.Put('"');
    if (!stayOnLine)
        out.Put('\n');
}

void CScriptWriter::WriteKey(int32_t key)
{
    COutput out(*m_Stream, m_Memory);
    PutKey(out, key);
    out.Flush();
}

void CScriptWriter::WriteToken(int32_t id)
{
    COutput out(*m_Stream, m_Memory);
    PutToken(out, id);
    out.Flush();
}

void CScriptWriter::BeginBlock(bool newLine)
{
    COutput out(*m_Stream, m_Memory);
    PutBlockBegin(out, newLine);
    out.Flush();
}

void CScriptWriter::EndBlock(bool newLine)
{
    COutput out(*m_Stream, m_Memory);
    PutBlockEnd(out, newLine);
    out.Flush();
}

void CScriptWriter::WriteValueToken(const CToken& token)
{
    COutput out(*m_Stream, m_Memory);
    PutValue(out, token.GetKind(), token.GetText(), size_t(token.GetLength()));
    out.Flush();
}

template <class Int>
void CScriptWriter::WriteNumber(int32_t key, int32_t code, Int value)
{
    COutput out(*m_Stream, m_Memory);
    PutKey(out, key);
    PutNumber(out, code, value);
    PutLineEnd(out);
    out.Flush();
}

void CScriptWriter::WriteInt(int32_t key, int32_t value)
{
    WriteNumber(key, BINARY_INT, value);
}

void CScriptWriter::WriteUInt(int32_t key, uint32_t value)
{
    WriteNumber(key, BINARY_UINT, value);
}

void CScriptWriter::WriteBool(int32_t key, bool value)
{
    COutput out(*m_Stream, m_Memory);
    PutKey(out, key);
    PutValue(out, TOKEN_BOOL, value ? "yes" : "no", value ? 3 : 2);
    PutLineEnd(out);
    out.Flush();
}

void CScriptWriter::WriteFixedPoint(int32_t key, CFixedPoint value)
{
    COutput out(*m_Stream, m_Memory);
    PutKey(out, key);
    PutFixedPoint(out, value);
    PutLineEnd(out);
    out.Flush();
}

void CScriptWriter::WriteFixedPoint64(int32_t key, CFixedPoint64 value)
{
    COutput out(*m_Stream, m_Memory);
    PutKey(out, key);
    PutFixedPoint(out, value);
    if (!m_Binary)
        out.Put('\n');
    out.Flush();
}

void CScriptWriter::WriteFloat(int32_t key, float value)
{
    // The binary form carries thousandths, rounded: dropping the digits after the third decimal
    // would take a thousandth off most values on every pass through a binary stream.
    // "%f" of the largest float has 46 characters.
    char text[64];
    const int length = std::snprintf(text, sizeof(text), m_Binary ? "%.3f" : "%f", double(value));
    COutput out(*m_Stream, m_Memory);
    PutKey(out, key);
    PutValue(out, TOKEN_FIXED_POINT, text, size_t(length));
    PutLineEnd(out);
    out.Flush();
}

void CScriptWriter::WriteTokenValue(int32_t key, int32_t token)
{
    COutput out(*m_Stream, m_Memory);
    PutKey(out, key);
    PutToken(out, token);
    PutLineEnd(out);
    out.Flush();
}

void CScriptWriter::WriteString(const CString& text, bool stayOnLine)
{
    COutput out(*m_Stream, m_Memory);
    PutString(out, text.data(), text.size(), stayOnLine);
    out.Flush();
}

void CScriptWriter::WriteString(const char* text, bool stayOnLine)
{
    COutput out(*m_Stream, m_Memory);
    PutString(out, text, std::strlen(text), stayOnLine);
    out.Flush();
}

void CScriptWriter::WriteQuoted(const CString& text, bool stayOnLine)
{
    WriteString(text, stayOnLine);
}

void CScriptWriter::WriteText(int32_t key, const CString& text)
{
    WriteKey(key);
    WriteString(text);
}

void CScriptWriter::WriteDate(int32_t key, CDate date)
{
    WriteText(key, date.ToString());
}

void CScriptWriter::WritePersistentId(const CPersistentId& id)
{
    COutput out(*m_Stream, m_Memory);
    PutBlockBegin(out, true);
    const std::pair<int32_t, uint32_t> members[2] = {{KEYWORD_ID, id.GetId()}, {KEYWORD_TYPE, id.GetType()}};
    for (const auto& [key, value] : members) {
        PutKey(out, key);
        PutNumber(out, BINARY_UINT, value);
        PutLineEnd(out);
    }
    PutBlockEnd(out, true);
    out.Flush();
}

bool CScriptWriter::WriteObject(const CString& key, const CPersistent& object)
{
    COutput out(*m_Stream, m_Memory);
    PutTextKey(out, key);
    out.Flush();
    return object.Write(*this);
}

void CScriptWriter::WriteFixedPoint(const CString& key, CFixedPoint value)
{
    COutput out(*m_Stream, m_Memory);
    PutTextKey(out, key);
    PutFixedPoint(out, value);
    PutLineEnd(out);
    out.Flush();
}

void CScriptWriter::WriteTokenValue(const CString& key, int32_t token)
{
    COutput out(*m_Stream, m_Memory);
    PutTextKey(out, key);
    PutToken(out, token);
    PutLineEnd(out);
    out.Flush();
}

template <class Value, class PutItem>
void CScriptWriter::WriteList(int32_t key, const std::vector<Value>& values, PutItem putItem)
{
    if (values.empty())
        return;
    COutput out(*m_Stream, m_Memory);
    PutKey(out, key);
    PutBlockBegin(out, false);
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0 && !m_Binary)
            out.Put(' ');
        putItem(out, values[i]);
    }
    // The closing brace directly after the last value, not indented.
    PutBlockEnd(out, false);
    out.Flush();
}

void CScriptWriter::WriteFixedPointList(int32_t key, const std::vector<CFixedPoint>& values)
{
    WriteList(key, values, [this](COutput& out, CFixedPoint value) { PutFixedPoint(out, value); });
}

void CScriptWriter::WriteIntList(int32_t key, const std::vector<int32_t>& values)
{
    WriteList(key, values, [this](COutput& out, int32_t value) { PutNumber(out, BINARY_INT, value); });
}

void CScriptWriter::WriteUIntList(int32_t key, const std::vector<uint32_t>& values)
{
    WriteList(key, values, [this](COutput& out, uint32_t value) { PutNumber(out, BINARY_UINT, value); });
}

void CScriptWriter::WriteFixedPoint64List(int32_t key, const std::vector<CFixedPoint64>& values)
{
    WriteList(key, values, [this](COutput& out, CFixedPoint64 value) { PutFixedPoint(out, value); });
}

void CScriptWriter::WriteSize(int32_t x, int32_t y)
{
    COutput out(*m_Stream, m_Memory);
    PutKey(out, KEYWORD_SIZE);
    PutBlockBegin(out, true);
    const std::pair<int32_t, int32_t> members[2] = {{KEYWORD_X, x}, {KEYWORD_Y, y}};
    for (const auto& [key, value] : members) {
        PutKey(out, key);
        PutNumber(out, BINARY_INT, value);
        PutLineEnd(out);
    }
    PutBlockEnd(out, true);
    PutLineEnd(out);
    out.Flush();
}

void CScriptWriter::WriteBase64Block(int32_t key, const CByteBuffer& bytes)
{
    const CString text = bytes.ToBase64();
    COutput out(*m_Stream, m_Memory);
    PutKey(out, key);
    PutBlockBegin(out, true);
    for (size_t start = 0; start < text.size(); start += Base64Line) {
        PutValue(out, TOKEN_STRING, text.data() + start, std::min(Base64Line, text.size() - start));
        PutLineEnd(out);
    }
    PutBlockEnd(out, true);
    out.Flush();
}

void QuoteString(CString& text)
{
    CString quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    if (quoted.size() > size_t(CToken::MaxLength))
        quoted.resize(size_t(CToken::MaxLength));
    text = std::move(quoted);
}
