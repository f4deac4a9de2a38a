// CParser: the script reader: statements of key, operator and value over a lexer, typed value readers
// and the record of what was wrong with the input.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/debugscripts.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/token.h"

class CByteBuffer;
class CFixedPoint;
class CFixedPoint64;
class CPersistentId;
class CParser;

// One reported error: what, near which line, at which token.
class CParseError
{
public:
    CParseError(const CString& message, int32_t line, const CString& tokenText);

    // message + " token: " + token text + ", near line: " + line.
    CString GetDescription() const;

    const CString& GetMessage() const { return m_Message; }
    int32_t GetLine() const { return m_Line; }
    const CString& GetTokenText() const { return m_TokenText; }

private:
    CString m_Message;
    int32_t m_Line;
    CString m_TokenText;
};

// Offered every "Malformed" report before it is recorded; it may take the error instead. The flags
// are set by the parser and never cleared, so readers can tell that a value may have been replaced.
class CParseErrorHandler
{
public:
    virtual ~CParseErrorHandler();
    // True when the handler took the error: nothing is recorded then.
    virtual bool Handle(CParser& parser) = 0;

    bool WasOffered() const { return m_Offered; }
    bool WasHandled() const { return m_Handled; }

private:
    friend class CParser;
    bool m_Offered = false;
    bool m_Handled = false;
};

// A value a network session hands to the readers of its messages.
struct SSessionEntry
{
    CString name;
    int64_t value;
};

class CParser
{
public:
    // Objects nested deeper than this are skipped and reported instead of read: hostile input must
    // not exhaust the stack.
    static constexpr int32_t MaxObjectDepth = 256;
    // Errors of one message logged from one input; a broken file must not fill the disc with the same
    // line. The rest are counted and summed up in one line when the parser ends.
    static constexpr int32_t MaxLoggedErrorsPerMessage = 100;

    // sessionName: the network session or sender whose data is read ("UNNAMED_SESSION" when none).
    CParser(CLexer* lexer, const CString& sessionName, bool ownsLexer);
    CParser(CLexer* lexer, const CString& sessionName, const std::vector<SSessionEntry>& sessionEntries,
            bool ownsLexer);
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;
    // Deletes the lexer when owned.
    virtual ~CParser();

    CLexer& GetLexer() const { return *m_Lexer; }
    const CString& GetSessionName() const { return m_SessionName; }
    const std::vector<SSessionEntry>& GetSessionEntries() const { return m_SessionEntries; }
    // The lexer stream's name.
    const CString& GetFileName() const;
    // " file: " + name + " line: " + current line.
    CString GetLocation() const;

    // The tokens of the statement read last.
    const CToken& GetToklhs() const { return m_Toklhs; }
    const CToken& GetOperator() const { return m_Operator; }
    const CToken& GetTokrhs() const { return m_Tokrhs; }
    // A copy of the key's text, for readers whose keys are data.
    CString GetTokenText() const { return m_Toklhs.GetString(); }

    // Reads one statement: key, operator, value. Without an operator the value reads as the number 0
    // and the token after the key is dropped. At the end of input the tokens keep what they held.
    void ReadAssignment();
    // The next statement of the object being read: at '}' or at the end of input nothing is read,
    // Peek holds that token and the result is false; otherwise ReadAssignment, and true. A statement
    // the lexer has read ahead whole is taken in one step.
    bool ReadStatement()
    {
        const SAheadToken* ahead = m_Lexer->PeekAhead(3);
        // A binary item may carry the kind of the end of input, which ends an object as the end does.
        if (ahead != nullptr && ahead[0].kind != TOKEN_CLOSE_BRACE && ahead[0].kind != TOKEN_END &&
            IsOperator(ahead[1].kind) && !IsDebugScripts()) {
            ahead[0].SetToken(m_Toklhs);
            ahead[1].SetToken(m_Operator);
            ahead[2].SetToken(m_Tokrhs);
            m_Lexer->TakeAheadUntil(ahead + 3);
            return true;
        }
        return ReadStatementByToken();
    }
    // = and the comparison operators (503 to 506, 508, 509).
    static bool IsOperator(int32_t kind)
    {
        return kind == TOKEN_EQUALS ||
               (uint32_t(kind - TOKEN_GREATER_EQ) <= uint32_t(TOKEN_NOT_EQ - TOKEN_GREATER_EQ) &&
                kind != TOKEN_GREATER_EQ + 4);
    }
    // Skips the current value when it opens a block (everything in it); returns the result of the
    // token read that took the closing brace, or the skip depth when there was nothing to skip.
    int32_t SkipValue();
    // Skips the block the current value opens, silently: false when the value is no '{' or the input
    // ends inside the block.
    bool SkipBlock();

    // Records an error about the current key and skips its value: the default for keys an object
    // does not know.
    int32_t ReportUnexpected(const char* message = "Unexpected");
    // Offers the error to the handler; unless it takes it, records it about the lexer's current token.
    // True only when the handler took it. The value is not skipped.
    bool ReportMalformed(const char* message = "Malformed");
    // Records an error about the given token text at the current line.
    void AddError(const CString& message, const CString& tokenText);

    // Every error recorded, in order.
    const std::vector<CParseError>& GetErrors() const { return m_Errors; }
    bool HasErrors() const { return !m_Errors.empty(); }
    void ClearErrors() { m_Errors.clear(); }
    // The descriptions of all recorded errors, each on a line of its own.
    CString GetErrorText() const;
    // Set by every recorded error; never cleared.
    bool HasReportedError() const { return m_ErrorFlag; }
    // Counts the error as logged: false once MaxLoggedErrorsPerMessage errors of its message were.
    bool CountLoggedError(const CParseError& error);

    void SetErrorHandler(CParseErrorHandler* handler) { m_ErrorHandler = handler; }
    CParseErrorHandler* GetErrorHandler() const { return m_ErrorHandler; }

    // Value readers of the statement just read. A text that is no number of the wanted form is
    // reported "Malformed" (an empty text is not) and leaves the output as it was; each returns true
    // when it set its output.
    // The value's text unchanged.
    bool ReadString(CString& value) const;
    // "%i": decimal, 0x hexadecimal, leading-0 octal.
    bool ReadInt(int32_t& value);
    bool ReadUInt(uint32_t& value);
    // The first character minus '0'; an empty text leaves the value; never reported.
    bool ReadDigit(uint8_t& value) const;
    bool ReadFloat(float& value);
    // yes or no, in any letter case.
    bool ReadBool(bool& value);
    // The integer part by "%i" (an empty text gives 0), then up to three decimals.
    bool ReadFixedPoint(CFixedPoint& value);
    // From a binary stream, and from a long_float token, the raw 1/32768ths; otherwise a.b.
    bool ReadFixedPoint64(CFixedPoint64& value);
    // The identity block { id = N type = N } (also the older keys idtype and machineid); of the type
    // only the low 16 bits are kept. A value that is no block is read as one such statement.
    bool ReadPersistentId(CPersistentId& value);
    // The block { x = a y = b }, components taken by position.
    bool ReadPoint(int32_t& x, int32_t& y);
    bool ReadFloatPoint(float& x, float& y);
    // The block { a b c }.
    bool ReadVector3(float& x, float& y, float& z);
    // The base64 text of the block, decoded and appended. A text that does not decode is reported
    // "Malformed" and the buffer is left as it was.
    bool ReadBase64Block(CByteBuffer& bytes);
    // Every token up to the closing brace by "%i"; a token that is no number is reported and read as 0.
    bool ReadIntList(std::vector<int32_t>& values);
    // The same with unsigned numbers.
    bool ReadUIntList(std::vector<uint32_t>& values);
    // The same with 64-bit fixed-point numbers as ReadFixedPoint64 reads them.
    bool ReadFixedPoint64List(std::vector<CFixedPoint64>& values);
    // Every token's text up to the closing brace.
    bool ReadStringList(std::vector<CString>& values);

    // Depth of the objects being read; Read of a persistent object enters and leaves. False (with the
    // block skipped and the error recorded) when the object is nested too deeply to be read.
    bool EnterObject();
    void LeaveObject() { --m_ObjectDepth; }

private:
    bool ReadStatementByToken();
    bool ConversionFailed();
    void ScriptAssert(const char* text);
    // Skips to the brace that closes a block whose '{' was just taken from the lexer.
    bool SkipOpenedBlock();
    // Takes the tokens read ahead up to the closing brace of the block open at depth open (then
    // 0); false when more are to be read.
    bool SkipAhead(int32_t& open);
    template <class OnPlain, class OnItem>
    bool ReadListItems(OnPlain&& onPlain, OnItem&& onItem);
    template <class Component>
    bool ReadPointBlock(Component& x, Component& y);

    std::vector<CParseError> m_Errors;
    bool m_ErrorFlag = false;
    CLexer* m_Lexer;
    CToken m_Toklhs;
    CToken m_Operator;
    CToken m_Tokrhs;
    CString m_SessionName;
    std::vector<SSessionEntry> m_SessionEntries;
    bool m_OwnsLexer;
    CParseErrorHandler* m_ErrorHandler = nullptr;
    int32_t m_SkipDepth = 0;
    int32_t m_ObjectDepth = 0;
    // Per message: how many errors the readers asked to log.
    std::vector<std::pair<CString, int64_t>> m_LoggedErrors;
};
