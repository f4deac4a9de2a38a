// CScriptWriter: writes the script format, as text or in the binary form, whichever its stream is in.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"

class CByteBuffer;
class CFile;
class CFixedPoint;
class CDate;
class CFixedPoint64;
class CMemoryFile;
class CPersistent;
class CPersistentId;
class CToken;

// Every operation hands its bytes to the stream before it returns: a writer holds nothing back, so the
// stream may be read or handed on at any time while the writer lives.
class CScriptWriter
{
public:
    // Depth 0; binary when the stream was opened in binary mode.
    CScriptWriter(CFile* stream, bool ownsStream);
    CScriptWriter(const CScriptWriter&) = delete;
    CScriptWriter& operator=(const CScriptWriter&) = delete;
    // Deletes the stream when owned.
    virtual ~CScriptWriter();

    // The stream's name, or an empty string without a stream.
    CString GetStreamName() const;
    CFile* GetStream() const { return m_Stream; }
    bool IsBinary() const { return m_Binary; }
    // The indentation depth; -1 marks a top-level object written without braces.
    int32_t GetDepth() const { return m_Depth; }
    void SetDepth(int32_t depth) { m_Depth = depth; }

    // Indentation, the key's text and "=" (binary: the key's token and the code of "=").
    void WriteKey(int32_t key);
    // A keyword as a value, without indentation or line feed. The newline, tab and space tokens write
    // their character as text and nothing in binary.
    void WriteToken(int32_t id);
    // "{" (with newLine: on a line of its own); at depth -1 nothing, and the depth becomes 1.
    void BeginBlock(bool newLine);
    // "}" and a line feed (with newLine: indented); nothing when the depth reaches -1.
    void EndBlock(bool newLine);
    // One value token, without line feed: as text its text (a long_float as a decimal number), in
    // binary its kind and typed payload.
    void WriteValueToken(const CToken& token);

    // key = value and a line feed.
    void WriteInt(int32_t key, int32_t value);
    void WriteUInt(int32_t key, uint32_t value);
    void WriteBool(int32_t key, bool value);
    // "%d.%03d", "-0.%03d" between -1 and 0.
    void WriteFixedPoint(int32_t key, CFixedPoint value);
    // As text with five decimals (1.50000).
    void WriteFixedPoint64(int32_t key, CFixedPoint64 value);
    // "%f"; binary keeps thousandths, rounded to the nearest.
    void WriteFloat(int32_t key, float value);
    // key = keyword.
    void WriteTokenValue(int32_t key, int32_t token);

    // A string value after a key: quoted with backslash escapes as text, the whole text; in binary
    // its first 511 characters. The line feed follows unless stayOnLine.
    void WriteString(const CString& text, bool stayOnLine = false);
    void WriteString(const char* text, bool stayOnLine = false);
    void WriteQuoted(const CString& text, bool stayOnLine = false);
    // key = "text" and the line feed, as the save writers put texts.
    void WriteText(int32_t key, const CString& text);
    // key = "year.month.day" and the line feed.
    void WriteDate(int32_t key, CDate date);
    // The block { id = N type = N } after a key.
    void WritePersistentId(const CPersistentId& id);

    // Forms with the key as text (binary: a string token of at most 511 characters).
    bool WriteObject(const CString& key, const CPersistent& object);
    void WriteFixedPoint(const CString& key, CFixedPoint value);
    void WriteTokenValue(const CString& key, int32_t token);

    // key={1.500 -0.250} on one line; an empty list writes nothing, not even the key.
    void WriteFixedPointList(int32_t key, const std::vector<CFixedPoint>& values);
    // key={3 17 42} on one line; an empty list writes nothing, not even the key.
    void WriteIntList(int32_t key, const std::vector<int32_t>& values);
    void WriteUIntList(int32_t key, const std::vector<uint32_t>& values);
    // key={1.50000 -0.25000} on one line as text, the raw values in binary; an empty list writes nothing.
    void WriteFixedPoint64List(int32_t key, const std::vector<CFixedPoint64>& values);
    // size = { x = a y = b } and an empty line.
    void WriteSize(int32_t x, int32_t y);
    // key = { base64 text }. As text the text is cut into lines of 510 characters, so that no word
    // exceeds what a token holds.
    void WriteBase64Block(int32_t key, const CByteBuffer& bytes);

    // The script text forms, into a buffer of at least 32 bytes; each returns the length.
    static int32_t FormatFixedPoint(char* buffer, CFixedPoint value);
    static int32_t FormatFixedPoint64(char* buffer, CFixedPoint64 value);

private:
    class COutput;

    void PutKey(COutput& out, int32_t key) const;
    void PutTextKey(COutput& out, const CString& key) const;
    void PutValue(COutput& out, int32_t kind, const char* text, size_t length) const;
    void PutToken(COutput& out, int32_t id) const;
    // A number without key or line feed: in binary the item code and the payload, as text the digits.
    template <class Int>
    void PutNumber(COutput& out, int32_t code, Int value) const;
    // A fixed-point number of 32 or 64 bits, the same way.
    template <class Fixed>
    void PutFixedPoint(COutput& out, Fixed value) const;
    void PutBlockBegin(COutput& out, bool newLine);
    void PutBlockEnd(COutput& out, bool newLine);
    void PutString(COutput& out, const char* text, size_t length, bool stayOnLine) const;
    void PutLineEnd(COutput& out) const;
    // key = number and the line feed.
    template <class Int>
    void WriteNumber(int32_t key, int32_t code, Int value);
    template <class Value, class PutItem>
    void WriteList(int32_t key, const std::vector<Value>& values, PutItem putItem);

    int32_t m_Depth = 0;
    CFile* m_Stream;
    // The stream when it is a memory file of bytes, which the writer may append to directly.
    CMemoryFile* m_Memory;
    bool m_Binary;
    bool m_OwnsStream;
};

// Doubles every backslash, puts a backslash before every double quote and wraps the text in double
// quotes, keeping at most 511 characters.
void QuoteString(CString& text);
