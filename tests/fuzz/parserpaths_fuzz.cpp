// Fuzz target of the parser's two ways of taking tokens: a script in a memory file, whose lexer reads
// tokens ahead and whose readers take them in runs, and the same script in a file that is read byte by
// byte (text) or item by item (binary), where every token goes through Next and the current token. A
// recording reader drives both with the same readers and keeps every statement, value, error and line;
// the two records must be equal.
//
// The first byte chooses how: bit 0 reads the top level as a save body, bits 1-3 how often the
// recorder asks for the line, bit 4 the binary form; the rest is the script.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/persistent/persistent.h"
#include "korvathlib/savegamehelper.h"
#include "qvn_core/bytebuffer.h"
#include "tests/support/streamonlyfile.h"

namespace {

struct SRecord
{
    std::string text;
    int32_t statements = 0;
    int32_t lineEvery = 1;

    void Add(const char* what, int64_t value)
    {
        text += what;
        text += ' ';
        text += std::to_string(value);
        text += '\n';
    }
    void AddToken(const char* what, const CToken& token)
    {
        Add(what, token.GetKind());
        text.append(token.GetView());
        text += '\n';
    }
};

// Set when a reader has given a word an id: the registry then differs from the one the other way of
// reading starts from.
bool g_WordsAdded = true;

uint32_t HashOf(std::string_view text)
{
    uint32_t hash = 2166136261u;
    for (char c : text)
        hash = (hash ^ uint8_t(c)) * 16777619u;
    return hash;
}

// Reads each statement with a reader chosen by its key's text, and records what every reader gave.
class CRecorder : public CPersistent
{
public:
    CRecorder(SRecord& record, int32_t depth) : m_Record(record), m_Depth(depth) {}

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        SRecord& record = m_Record;
        const int32_t statement = record.statements++;
        record.Add("key", key);
        record.AddToken("lhs", parser.GetToklhs());
        record.AddToken("op", parser.GetOperator());
        record.AddToken("rhs", parser.GetTokrhs());
        if (statement % record.lineEvery == 0)
            record.Add("line", parser.GetLexer().GetLine());
        const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
        int32_t result = 0;
        switch ((HashOf(parser.GetToklhs().GetView()) + uint32_t(m_Depth)) % 11) {
        case 0: {
            if (block && m_Depth < 40) {
                CRecorder inner(record, m_Depth + 1);
                result = inner.Read(parser);
            } else {
                int32_t value = -7;
                parser.ReadInt(value);
                record.Add("int", value);
                result = parser.SkipValue();
            }
            break;
        }
        case 1: {
            std::vector<int32_t> values;
            result = parser.ReadIntList(values);
            for (int32_t value : values)
                record.Add("item", value);
            break;
        }
        case 2: {
            std::vector<CString> values;
            result = parser.ReadStringList(values);
            for (const CString& value : values)
                record.text += value + "\n";
            break;
        }
        case 3: {
            std::vector<uint32_t> values;
            result = parser.ReadUIntList(values);
            for (uint32_t value : values)
                record.Add("uitem", value);
            break;
        }
        case 4: {
            CFixedPoint value = CFixedPoint::FromRaw(-3);
            parser.ReadFixedPoint(value);
            record.Add("fixed", value.GetRaw());
            uint32_t number = 9;
            parser.ReadUInt(number);
            record.Add("uint", number);
            result = parser.SkipValue();
            break;
        }
        case 5:
            result = parser.ReportUnexpected();
            break;
        case 6: {
            CPersistentId id(1, 2);
            parser.ReadPersistentId(id);
            record.Add("type", id.GetType());
            record.Add("id", id.GetId());
            break;
        }
        case 7: {
            // A key made a run-time word: tokens read ahead before it was added are classified again.
            const std::string_view text = parser.GetToklhs().GetView();
            if (!text.empty() && text.size() < 40 && text[0] >= 'a' && text[0] <= 'z') {
                record.Add("added", GetOrAddTokenId(parser.GetTokenText()));
                g_WordsAdded = true;
            }
            bool value = false;
            parser.ReadBool(value);
            record.Add("bool", value);
            result = parser.SkipValue();
            break;
        }
        case 8: {
            // A reader of its own, token by token through Peek and Next.
            if (!block) {
                record.Add("line", parser.GetLexer().GetLine());
                break;
            }
            CLexer& lexer = parser.GetLexer();
            int32_t open = 1;
            while (open > 0) {
                const int32_t kind = lexer.Peek().GetKind();
                if (kind == TOKEN_END)
                    break;
                result = lexer.Next();
                record.AddToken("raw", lexer.GetToken());
                open += (kind == TOKEN_OPEN_BRACE) - (kind == TOKEN_CLOSE_BRACE);
            }
            break;
        }
        case 9: {
            CByteBuffer bytes;
            parser.ReadBase64Block(bytes);
            record.Add("bytes", bytes.GetLength());
            break;
        }
        default: {
            int32_t x = -1;
            int32_t y = -1;
            if (block)
                parser.ReadPoint(x, y);
            record.Add("x", x);
            record.Add("y", y);
            result = parser.SkipValue();
            break;
        }
        }
        record.Add("result", result);
        for (const CParseError& error : parser.GetErrors())
            record.text += error.GetDescription() + "\n";
        return result;
    }

    int32_t AfterRead() override
    {
        m_Record.Add("after", m_Depth);
        return 1;
    }

private:
    SRecord& m_Record;
    int32_t m_Depth;
};

std::string ReadAll(CFile& file, bool binary, bool saveBody, int32_t lineEvery)
{
    // Both ways start from the same registry: run-time words get the same ids in the same order.
    if (g_WordsAdded) {
        ClearTokenRegistry();
        InitTokenRegistry();
        g_WordsAdded = false;
    }
    SRecord record;
    record.lineEvery = lineEvery;
    {
        CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(&file, false)) : new CTextLexer(&file, false);
        CParser parser(lexer, "UNNAMED_SESSION", true);
        CRecorder top(record, 0);
        if (saveBody)
            ReadSaveBody(parser, top);
        else
            record.Add("read", top.Read(parser));
        record.Add("end line", parser.GetLexer().GetLine());
        record.AddToken("last", parser.GetLexer().GetToken());
    }
    record.Add("file line", file.GetLine());
    return record.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 18)
        return 0;
    static const bool ready = [] {
        InitSaveGameHelper();
        return true;
    }();
    (void)ready;
    const bool saveBody = (data[0] & 1) != 0;
    const int32_t lineEvery = ((data[0] >> 1) & 7) + 1;
    const bool binary = (data[0] & 16) != 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // A leading byte-order mark is skipped only in memory files, by the text lexer.
    if (!binary && text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text[0] = ' ';

    CMemoryFile memory(reinterpret_cast<uint8_t*>(text.data()), int32_t(text.size()), false,
                       binary ? FILE_MODE_BINARY : FILE_MODE_TEXT);
    CStreamOnlyFile stream(text, "");
    const std::string inRuns = ReadAll(memory, binary, saveBody, lineEvery);
    const std::string byToken = ReadAll(stream, binary, saveBody, lineEvery);
    if (inRuns != byToken) {
        // Where the records part, for the one who reads the crash.
        size_t at = 0;
        while (at < inRuns.size() && at < byToken.size() && inRuns[at] == byToken[at])
            ++at;
        const size_t from = inRuns.rfind('\n', at > 200 ? at - 200 : 0);
        const size_t start = from == std::string::npos ? 0 : from;
        std::fprintf(stderr, "records part at byte %zu\n--- in runs:\n%s\n--- by token:\n%s\n", at,
                     inRuns.substr(start, 400).c_str(), byToken.substr(start, 400).c_str());
        std::abort();
    }
    return 0;
}
