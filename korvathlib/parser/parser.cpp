// CParser: statements, skipping, error records and the typed value readers.
#include "korvathlib/parser/parser.h"

#include <cstring>

#include "korvathlib/base/debugscripts.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/lexer/keywordtokentable.h"
#include "korvathlib/parser/scriptkeywords.h"
#include "qvn_core/bytebuffer.h"

namespace {

inline bool EndsBlock(int32_t kind)
{
    return kind == TOKEN_CLOSE_BRACE || kind == TOKEN_END;
}

// The statement's tokens share the lexer's view of its input where it has one: no text is copied.
inline void CopyToken(CToken& to, const CToken& from)
{
    to.ShareFrom(from);
}

void SetZeroNumber(CToken& token)
{
    token.SetKind(TOKEN_NUMBER);
    token.SetText("0", 1);
}

bool ScanComponent(const char* text, int32_t& value)
{
    return ScanInt(text, value);
}

bool ScanComponent(const char* text, float& value)
{
    return ScanFloat(text, value);
}

// Groups of four characters of the base64 alphabet, of which the last one or two may be '=' padding.
bool IsBase64Text(const CString& text)
{
    if (text.size() % 4 != 0 || text.size() > size_t(INT32_MAX))
        return false;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        const bool letter =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        const bool padding = c == '=' && (i == size - 1 || (i == size - 2 && text[size - 1] == '='));
        if (!letter && !padding)
            return false;
    }
    return true;
}

inline bool IsNumberToken(int32_t kind)
{
    return kind == TOKEN_NUMBER || kind == TOKEN_FIXED_POINT;
}

}  // namespace

CParseError::CParseError(const CString& message, int32_t line, const CString& tokenText)
    : m_Message(message), m_Line(line), m_TokenText(tokenText)
{
}

CString CParseError::GetDescription() const
{
    return m_Message + " token: " + m_TokenText + ", near line: " + ToString(m_Line);
}

CParseErrorHandler::~CParseErrorHandler() = default;

CParser::CParser(CLexer* lexer, const CString& sessionName, bool ownsLexer)
    : m_Lexer(lexer), m_SessionName(sessionName), m_OwnsLexer(ownsLexer)
{
}

CParser::CParser(CLexer* lexer, const CString& sessionName, const std::vector<SSessionEntry>& sessionEntries,
                 bool ownsLexer)
    : m_Lexer(lexer), m_SessionName(sessionName), m_SessionEntries(sessionEntries), m_OwnsLexer(ownsLexer)
{
}

CParser::~CParser()
{
    for (const auto& [message, count] : m_LoggedErrors) {
        if (count > MaxLoggedErrorsPerMessage)
            LOG_FORMAT(LOG_KORVATH_ERROR, "Error: \"%s\" %lld more times in file: \"%s\", left out of the log",
                       message.c_str(), static_cast<long long>(count - MaxLoggedErrorsPerMessage),
                       m_Lexer->GetName().c_str());
    }
    if (m_OwnsLexer)
        delete m_Lexer;
}

bool CParser::CountLoggedError(const CParseError& error)
{
    for (auto& [message, count] : m_LoggedErrors) {
        if (message == error.GetMessage())
            return ++count <= MaxLoggedErrorsPerMessage;
    }
    m_LoggedErrors.emplace_back(error.GetMessage(), 1);
    return true;
}

const CString& CParser::GetFileName() const
{
    return m_Lexer->GetName();
}

CString CParser::GetLocation() const
{
    return " file: " + m_Lexer->GetName() + " line: " + ToString(m_Lexer->GetLine());
}

void CParser::ScriptAssert(const char* text)
{
    const SKeywordToken& type = FindKeywordToken(m_Lexer->GetToken().GetKind());
    LOG_FORMAT(LOG_KORVATH_ERROR, "Script Assert! assert: \"%s\", type: \"%s\", location: \"%s\"", text, type.text,
               GetLocation().c_str());
}

void CParser::ReadAssignment()
{
    CLexer& lexer = *m_Lexer;
    lexer.Peek();
    if (lexer.Next() == 0)
        return;
    CopyToken(m_Toklhs, lexer.GetToken());
    const bool asserts = IsDebugScripts();
    if (asserts) {
        const int32_t key = m_Toklhs.GetKind();
        if (key == TOKEN_OPEN_BRACE)
            ScriptAssert("!_Toklhs.Match(_leftCurly_)");
        else if (key == TOKEN_CLOSE_BRACE)
            ScriptAssert("!_Toklhs.Match(_rightCurly_)");
        else if (key == TOKEN_EQUALS)
            ScriptAssert("!_Toklhs.Match(_eq_)");
    }
    if (lexer.Next() == 0)
        return;
    if (!CParser::IsOperator(lexer.GetToken().GetKind())) {
        if (asserts)
            ScriptAssert("false && \"Statement missing equals sign\"");
        SetZeroNumber(m_Operator);
        SetZeroNumber(m_Tokrhs);
        return;
    }
    CopyToken(m_Operator, lexer.GetToken());
    // The value is taken even when it ends the input.
    lexer.Next();
    CopyToken(m_Tokrhs, lexer.GetToken());
    if (asserts) {
        if (m_Tokrhs.GetKind() == TOKEN_CLOSE_BRACE)
            ScriptAssert("!_Tokrhs.Match(_rightCurly_)");
        else if (m_Tokrhs.GetKind() == TOKEN_EQUALS)
            ScriptAssert("!_Tokrhs.Match(_eq_)");
    }
}

bool CParser::ReadStatementByToken()
{
    const int32_t next = m_Lexer->Peek().GetKind();
    if (next == TOKEN_CLOSE_BRACE || next == TOKEN_END)
        return false;
    ReadAssignment();
    return true;
}

bool CParser::SkipAhead(int32_t& open)
{
    const SAheadToken* ahead = m_Lexer->PeekAhead(1);
    if (ahead == nullptr)
        return false;
    const SAheadToken* const end = m_Lexer->AheadEnd();
    for (const SAheadToken* token = ahead; token != end; ++token) {
        const int32_t kind = token->kind;
        open += (kind == TOKEN_OPEN_BRACE) - (kind == TOKEN_CLOSE_BRACE);
        if (open == 0) {
            m_Lexer->TakeAheadUntil(token + 1);
            return true;
        }
    }
    m_Lexer->TakeAheadUntil(end);
    return true;
}

// Counts braces token by token, so that lists ({ a b c }) and other statements without an equals
// sign cannot throw it out of step, and no depth of nesting in the input can exhaust the stack.
int32_t CParser::SkipValue()
{
    if (m_Tokrhs.GetKind() != TOKEN_OPEN_BRACE)
        return m_SkipDepth;
    CLexer& lexer = *m_Lexer;
    ++m_SkipDepth;
    int32_t open = 1;
    int32_t result = 0;
    while (open > 0) {
        if (SkipAhead(open)) {
            result = 1;
            continue;
        }
        result = lexer.Next();
        if (result == 0)
            break;
        const int32_t kind = lexer.GetToken().GetKind();
        if (kind == TOKEN_OPEN_BRACE)
            ++open;
        else if (kind == TOKEN_CLOSE_BRACE)
            --open;
    }
    --m_SkipDepth;
    return result;
}

bool CParser::SkipOpenedBlock()
{
    CLexer& lexer = *m_Lexer;
    int32_t open = 1;
    for (;;) {
        if (SkipAhead(open)) {
            if (open == 0)
                return true;
            continue;
        }
        if (lexer.Next() == 0)
            return false;
        const int32_t kind = lexer.GetToken().GetKind();
        open += (kind == TOKEN_OPEN_BRACE) - (kind == TOKEN_CLOSE_BRACE);
        if (open == 0)
            return true;
    }
}

bool CParser::SkipBlock()
{
    return m_Tokrhs.GetKind() == TOKEN_OPEN_BRACE && SkipOpenedBlock();
}

void CParser::AddError(const CString& message, const CString& tokenText)
{
    m_Errors.emplace_back(message, m_Lexer->GetLine(), tokenText);
    m_ErrorFlag = true;
}

int32_t CParser::ReportUnexpected(const char* message)
{
    AddError(message, m_Toklhs.GetString());
    return SkipValue();
}

bool CParser::ReportMalformed(const char* message)
{
    if (m_ErrorHandler != nullptr) {
        m_ErrorHandler->m_Offered = true;
        if (m_ErrorHandler->Handle(*this)) {
            m_ErrorHandler->m_Handled = true;
            return true;
        }
    }
    AddError(message, m_Lexer->GetToken().GetString());
    return false;
}

CString CParser::GetErrorText() const
{
    CString text;
    for (const CParseError& error : m_Errors) {
        if (text.empty() || text.back() != '\n')
            text += '\n';
        text += error.GetDescription();
    }
    return text;
}

bool CParser::EnterObject()
{
    if (m_ObjectDepth >= MaxObjectDepth) {
        AddError("Block nested too deeply", m_Toklhs.GetString());
        if (m_Tokrhs.GetKind() == TOKEN_OPEN_BRACE)
            SkipOpenedBlock();
        return false;
    }
    ++m_ObjectDepth;
    return true;
}

bool CParser::ConversionFailed()
{
    if (m_Tokrhs.GetLength() != 0)
        ReportMalformed();
    return false;
}

bool CParser::ReadString(CString& value) const
{
    value.assign(m_Tokrhs.GetView());
    return true;
}

bool CParser::ReadInt(int32_t& value)
{
    const std::string_view text = m_Tokrhs.GetView();
    return ScanPlainInt(text.data(), text.size(), value) || ScanInt(m_Tokrhs.GetText(), value) || ConversionFailed();
}

bool CParser::ReadUInt(uint32_t& value)
{
    const std::string_view text = m_Tokrhs.GetView();
    return ScanPlainUInt(text.data(), text.size(), value) || ScanUInt(m_Tokrhs.GetText(), value) || ConversionFailed();
}

bool CParser::ReadDigit(uint8_t& value) const
{
    if (m_Tokrhs.GetLength() == 0)
        return false;
    value = uint8_t(m_Tokrhs.GetText()[0] - '0');
    return true;
}

bool CParser::ReadFloat(float& value)
{
    return ScanFloat(m_Tokrhs.GetText(), value) || ConversionFailed();
}

bool CParser::ReadBool(bool& value)
{
    return m_Tokrhs.GetBool(value) || ConversionFailed();
}

bool CParser::ReadFixedPoint(CFixedPoint& value)
{
    if (m_Tokrhs.GetLength() == 0) {
        value = CFixedPoint();
        return true;
    }
    const std::string_view view = m_Tokrhs.GetView();
    if (ScanPlainFixedPoint(view.data(), view.size(), value))
        return true;
    const char* text = m_Tokrhs.GetText();
    const char* end;
    int32_t integerPart;
    if (!ScanInt(text, integerPart, &end))
        return ConversionFailed();
    // The integer part holds no point: the text's first point is at or after its end.
    const char* point = *end == '.' ? end : *end == '\0' ? nullptr : std::strchr(end, '.');
    value = ScanFixedPointFraction(text, point, integerPart);
    return true;
}

bool CParser::ReadFixedPoint64(CFixedPoint64& value)
{
    if (m_Lexer->IsBinary() || m_Tokrhs.GetKind() == TOKEN_LONG_FLOAT) {
        int64_t raw;
        if (!ScanInt64(m_Tokrhs.GetText(), raw))
            return ConversionFailed();
        value = CFixedPoint64::FromRaw(raw);
        return true;
    }
    return m_Tokrhs.GetFixedPoint64(value) || ConversionFailed();
}

bool CParser::ReadPersistentId(CPersistentId& value)
{
    CLexer& lexer = *m_Lexer;
    uint32_t id = 0;
    uint32_t type = 0;
    const bool block = m_Tokrhs.GetKind() == TOKEN_OPEN_BRACE;
    bool complete = true;
    if (block && !ReadStatement()) {
        lexer.Next();
        value = CPersistentId();
        return true;
    }
    for (;;) {
        switch (m_Toklhs.GetKind()) {
        case KEYWORD_ID:
            ReadUInt(id);
            break;
        case KEYWORD_TYPE:
        case KEYWORD_IDTYPE: {
            uint32_t full = type;
            if (ReadUInt(full))
                type = full & 0xFFFF;
            break;
        }
        case KEYWORD_MACHINEID:
            break;
        default:
            complete = !ReportMalformed();
            break;
        }
        if (!complete || !block)
            break;
        // A nested block is no part of an identity: skipping it keeps the enclosing block in step.
        SkipValue();
        if (!ReadStatement()) {
            lexer.Next();
            break;
        }
    }
    value = CPersistentId(type, id);
    return true;
}

template <class Component>
bool CParser::ReadPointBlock(Component& x, Component& y)
{
    CLexer& lexer = *m_Lexer;
    if (lexer.GetToken().GetKind() != TOKEN_OPEN_BRACE)
        ReportMalformed();
    // Each expected token in order: kind wanted, or 0 for a number read into the component.
    const int32_t expected[7] = {KEYWORD_X, TOKEN_EQUALS, 0, KEYWORD_Y, TOKEN_EQUALS, 0, TOKEN_CLOSE_BRACE};
    Component* components[2] = {&x, &y};
    int32_t component = 0;
    for (int32_t wanted : expected) {
        if (lexer.Next() == 0)
            return component == 2;
        const CToken& token = lexer.GetToken();
        if (wanted == 0) {
            if (!IsNumberToken(token.GetKind()))
                ReportMalformed();
            ScanComponent(token.GetText(), *components[component++]);
        } else if (token.GetKind() != wanted) {
            ReportMalformed();
        }
    }
    return true;
}

bool CParser::ReadPoint(int32_t& x, int32_t& y)
{
    return ReadPointBlock(x, y);
}

bool CParser::ReadFloatPoint(float& x, float& y)
{
    return ReadPointBlock(x, y);
}

bool CParser::ReadVector3(float& x, float& y, float& z)
{
    CLexer& lexer = *m_Lexer;
    if (lexer.GetToken().GetKind() != TOKEN_OPEN_BRACE)
        ReportMalformed();
    float* components[3] = {&x, &y, &z};
    for (float* component : components) {
        if (lexer.Next() == 0)
            return false;
        if (!IsNumberToken(lexer.GetToken().GetKind()))
            ReportMalformed();
        ScanFloat(lexer.GetToken().GetText(), *component);
    }
    if (lexer.Next() == 0)
        return true;
    if (lexer.GetToken().GetKind() != TOKEN_CLOSE_BRACE)
        ReportMalformed();
    return true;
}

// The tokens of the block the value opens, up to its closing brace (consumed). A nested block is
// reported and skipped whole, so the enclosing block stays in step. A value that opens no block is
// reported and nothing is read: the tokens after it belong to the enclosing object.
// Items the lexer has read ahead are taken in runs while onPlain takes them (it reads a plain item
// as onItem would, or returns false); the others through onItem, one by one.
template <class OnPlain, class OnItem>
bool CParser::ReadListItems(OnPlain&& onPlain, OnItem&& onItem)
{
    if (m_Tokrhs.GetKind() != TOKEN_OPEN_BRACE)
        return ConversionFailed();
    CLexer& lexer = *m_Lexer;
    for (;;) {
        if (const SAheadToken* ahead = lexer.PeekAhead(1)) {
            const SAheadToken* const end = lexer.AheadEnd();
            const SAheadToken* item = ahead;
            while (item != end && item->kind != TOKEN_OPEN_BRACE && !EndsBlock(item->kind) && onPlain(*item))
                ++item;
            if (item != end && item->kind == TOKEN_CLOSE_BRACE) {
                lexer.TakeAheadUntil(item + 1);
                return true;
            }
            if (item != ahead)
                lexer.TakeAheadUntil(item);
            if (item == end)
                continue;
        }
        const int32_t kind = lexer.Peek().GetKind();
        lexer.Next();
        if (EndsBlock(kind))
            return true;
        if (kind == TOKEN_OPEN_BRACE) {
            ReportMalformed();
            SkipOpenedBlock();
            continue;
        }
        onItem(lexer.GetToken());
    }
}

bool CParser::ReadIntList(std::vector<int32_t>& values)
{
    const auto plain = [&](const SAheadToken& item) {
        int32_t value;
        if (!ScanPlainInt(item.text, item.length, value))
            return false;
        values.push_back(value);
        return true;
    };
    return ReadListItems(plain, [&](const CToken& token) {
        int32_t value = 0;
        if (!ScanInt(token.GetText(), value))
            ReportMalformed();
        values.push_back(value);
    });
}

bool CParser::ReadUIntList(std::vector<uint32_t>& values)
{
    const auto plain = [&](const SAheadToken& item) {
        uint32_t value;
        if (!ScanPlainUInt(item.text, item.length, value))
            return false;
        values.push_back(value);
        return true;
    };
    return ReadListItems(plain, [&](const CToken& token) {
        uint32_t value = 0;
        if (!ScanUInt(token.GetText(), value))
            ReportMalformed();
        values.push_back(value);
    });
}

bool CParser::ReadFixedPoint64List(std::vector<CFixedPoint64>& values)
{
    // Every item goes through the token, whose kind tells a raw binary value from a written number.
    const auto plain = [](const SAheadToken&) { return false; };
    return ReadListItems(plain, [&](const CToken& token) {
        CFixedPoint64 value;
        int64_t raw = 0;
        if (m_Lexer->IsBinary() || token.GetKind() == TOKEN_LONG_FLOAT) {
            if (ScanInt64(token.GetText(), raw))
                value = CFixedPoint64::FromRaw(raw);
            else
                ReportMalformed();
        } else if (!token.GetFixedPoint64(value)) {
            ReportMalformed();
        }
        values.push_back(value);
    });
}

bool CParser::ReadStringList(std::vector<CString>& values)
{
    const auto plain = [&](const SAheadToken& item) {
        values.emplace_back(item.text, item.length);
        return true;
    };
    return ReadListItems(plain, [&](const CToken& token) { values.push_back(token.GetString()); });
}

bool CParser::ReadBase64Block(CByteBuffer& bytes)
{
    CString text;
    const auto plain = [&](const SAheadToken& item) {
        text.append(item.text, item.length);
        return true;
    };
    if (!ReadListItems(plain, [&](const CToken& token) { text.append(token.GetView()); }))
        return false;
    // The text may come from a network peer: text that is no base64 is a bad value, not a failure of
    // the program, and it must not decode into garbage either.
    if (!IsBase64Text(text)) {
        ReportMalformed();
        return false;
    }
    bytes.AppendFromBase64(text);
    return true;
}
