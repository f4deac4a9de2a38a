// CLexer: the token source of the script reader, over a text or binary stream.
#pragma once

#include <cstdint>

#include "korvathlib/lexer/token.h"

class CFile;

class CLexer
{
public:
    CLexer(CFile* stream, bool ownsStream);
    CLexer(const CLexer&) = delete;
    CLexer& operator=(const CLexer&) = delete;
    // Deletes the stream when the lexer owns it.
    virtual ~CLexer();
    // Reads the next token into the current token: non-zero when one was read, 0 at the end of input.
    // A token read ahead by Peek is taken without reading.
    virtual int32_t NextToken() = 0;
    virtual bool IsBinary() const = 0;

    // NextToken, with a token held by Peek taken without a virtual call.
    int32_t Next()
    {
        int32_t result;
        return TakeHeld(result) ? result : NextToken();
    }
    // Reads the next token ahead unless one is held; at the end of input its kind becomes TOKEN_END.
    const CToken& Peek();

    const CToken& GetToken() const { return m_Token; }
    CFile* GetStream() const { return m_Stream; }
    // The stream's line counter.
    int32_t GetLine() const;
    // The stream's name, for messages.
    const CString& GetName() const;

protected:
    // Takes a held token: true (with its kept result) when one was held.
    bool TakeHeld(int32_t& result)
    {
        if (!m_Held)
            return false;
        m_Held = false;
        result = m_LastResult;
        return true;
    }

    CFile* m_Stream;
    int32_t m_LastResult = 0;
    CToken m_Token;
    bool m_Held = false;
    bool m_OwnsStream;
};
