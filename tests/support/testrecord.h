// Test support: a small persistent record with a member of every kind the script readers and writers
// handle, and helpers that write a record as a whole file and read it back, as text or binary.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/date.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/persistent/persistent.h"
#include "qvn_core/bytebuffer.h"

// The keys of the record, looked up once by their keyword texts.
struct STestRecordKeys
{
    int32_t id = FindTokenId("id");
    int32_t name = FindTokenId("name");
    int32_t count = FindTokenId("count");
    int32_t version = FindTokenId("version");
    int32_t wealth = FindTokenId("wealth");
    int32_t health = FindTokenId("health");
    int32_t scale = FindTokenId("scale");
    int32_t female = FindTokenId("female");
    int32_t date = FindTokenId("date");
    int32_t title = FindTokenId("title");
    int32_t data = FindTokenId("data");
    int32_t flags = FindTokenId("flags");
    int32_t child = FindTokenId("child");
    int32_t value = FindTokenId("value");
    int32_t size = FindTokenId("size");

    static const STestRecordKeys& Get()
    {
        static const STestRecordKeys keys;
        return keys;
    }
};

// Reads and writes the flags block: data keys (plain words) that become run-time token ids, each
// with yes or no, as the game's flag blocks do.
class CTestFlags : public CPersistent
{
public:
    // Token id to value.
    std::map<int32_t, bool> m_Values;

    void WriteMembers(CScriptWriter& writer) const override
    {
        for (const auto& [id, value] : m_Values)
            writer.WriteBool(id, value);
    }

    int32_t ReadMember(CParser& parser, int32_t) override
    {
        const CString text = parser.GetTokenText();
        bool plain = !text.empty() && !(text[0] >= '0' && text[0] <= '9');
        for (char c : text)
            plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
        if (!plain)
            return parser.ReportUnexpected();
        const int32_t id = int32_t(GetOrAddTokenId(text));
        bool value = false;
        if (parser.ReadBool(value))
            m_Values[id] = value;
        return parser.SkipValue();
    }
};

class CTestRecord : public CPersistent
{
public:
    CPersistentId m_Id;
    CString m_Name;
    int32_t m_Count = 0;
    uint32_t m_Version = 0;
    CFixedPoint m_Wealth;
    CFixedPoint64 m_Health;
    float m_Scale = 0.0f;
    bool m_Female = false;
    CDate m_Date;
    // A keyword id, or 0 for none.
    int32_t m_Title = 0;
    std::vector<int32_t> m_Data;
    CTestFlags m_Flags;
    std::vector<std::unique_ptr<CTestRecord>> m_Children;
    CByteBuffer m_Value;
    int32_t m_SizeX = 0;
    int32_t m_SizeY = 0;

    int32_t m_MembersRead = 0;
    int32_t m_AfterReadCalls = 0;

    void WriteMembers(CScriptWriter& writer) const override
    {
        const STestRecordKeys& keys = STestRecordKeys::Get();
        writer.WriteKey(keys.id);
        writer.WritePersistentId(m_Id);
        writer.WriteKey(keys.name);
        writer.WriteString(m_Name);
        writer.WriteInt(keys.count, m_Count);
        writer.WriteUInt(keys.version, m_Version);
        writer.WriteFixedPoint(keys.wealth, m_Wealth);
        writer.WriteFixedPoint64(keys.health, m_Health);
        writer.WriteFloat(keys.scale, m_Scale);
        writer.WriteBool(keys.female, m_Female);
        // A date is a word value.
        writer.WriteKey(keys.date);
        writer.WriteValueToken(CToken(TOKEN_STRING, m_Date.ToString()));
        writer.WriteToken(TOKEN_NEWLINE);
        if (m_Title != 0)
            writer.WriteTokenValue(keys.title, m_Title);
        writer.WriteIntList(keys.data, m_Data);
        if (!m_Flags.m_Values.empty()) {
            writer.WriteKey(keys.flags);
            m_Flags.Write(writer);
        }
        for (const auto& child : m_Children) {
            writer.WriteKey(keys.child);
            child->Write(writer);
        }
        if (m_Value.GetLength() > 0)
            writer.WriteBase64Block(keys.value, m_Value);
        writer.WriteSize(m_SizeX, m_SizeY);
    }

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        ++m_MembersRead;
        const STestRecordKeys& keys = STestRecordKeys::Get();
        // Members held in blocks read their block whole.
        if (key == keys.id)
            return parser.ReadPersistentId(m_Id);
        if (key == keys.data)
            return parser.ReadIntList(m_Data);
        if (key == keys.value)
            return parser.ReadBase64Block(m_Value);
        if (key == keys.size)
            return parser.ReadPoint(m_SizeX, m_SizeY);
        if (key == keys.flags || key == keys.child) {
            if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
                return parser.ReportMalformed();
            if (key == keys.flags)
                return m_Flags.Read(parser);
            m_Children.push_back(std::make_unique<CTestRecord>());
            return m_Children.back()->Read(parser);
        }
        if (key == keys.name) {
            parser.ReadString(m_Name);
        } else if (key == keys.count) {
            parser.ReadInt(m_Count);
        } else if (key == keys.version) {
            parser.ReadUInt(m_Version);
        } else if (key == keys.wealth) {
            parser.ReadFixedPoint(m_Wealth);
        } else if (key == keys.health) {
            parser.ReadFixedPoint64(m_Health);
        } else if (key == keys.scale) {
            // The binary form carries floats in thousandths of 32 bits; the record keeps no others.
            float scale = 0.0f;
            if (parser.ReadFloat(scale)) {
                if (std::fabs(scale) <= 2147483.0f || std::isnan(scale))
                    m_Scale = scale;
                else
                    parser.ReportMalformed();
            }
        } else if (key == keys.female) {
            parser.ReadBool(m_Female);
        } else if (key == keys.date) {
            CDate date = m_Date;
            date.Parse(parser.GetTokrhs().GetText());
            // Dates before year 0 do not read back as written; the record keeps none.
            if (date.GetHours() >= CDate::YearZero)
                m_Date = date;
            else
                parser.ReportMalformed();
        } else if (key == keys.title) {
            const int32_t kind = parser.GetTokrhs().GetKind();
            // A keyword whose text reads back as that keyword (not as a number); the value-kind
            // keywords long_float and long_num are written as numbers, so they are no title.
            const CString& text = kind > TOKEN_END && kind <= MAX_TOKEN_ID ? GetKeywordText(kind) : CString();
            if (!text.empty() && !(text[0] >= '0' && text[0] <= '9') && FindTokenId(text) == kind &&
                kind != TOKEN_LONG_FLOAT && kind != TOKEN_LONG_NUM)
                m_Title = kind;
            else
                parser.ReportMalformed();
        } else {
            return parser.ReportUnexpected();
        }
        // A block where a single value belongs is skipped whole, so the record stays in step.
        return parser.SkipValue();
    }

    int32_t AfterRead() override
    {
        ++m_AfterReadCalls;
        return 1;
    }
};

// A whole file holding one top-level record, as the writer makes it at depth -1.
inline std::string WriteRecord(const CPersistent& record, bool binary)
{
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    writer.SetDepth(-1);
    record.Write(writer);
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}

// Reads a top-level record from a file's bytes; returns Read's result.
inline int32_t ReadRecord(const std::string& bytes, CPersistent& record, bool binary, const CString& name = "test")
{
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    auto* file = new CMemoryFile(buffer, false, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
    file->SetName(name);
    CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(file, true)) : new CTextLexer(file, true);
    CParser parser(lexer, "UNNAMED_SESSION", true);
    return record.Read(parser);
}
