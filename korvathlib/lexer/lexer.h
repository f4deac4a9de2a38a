// CLexer: the token source of the script reader, over a text or binary stream.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "korvathlib/lexer/token.h"

class CFile;

// A token a lexer has read ahead in one pass over its input, as readers take it in batches: its text
// (a view into the input or into the lexer's own storage, valid while the lexer lives), its kind and
// its length. The flags are the lexer's own (how the stream's read state follows from the token).
struct SAheadToken
{
    const char* text;
    int32_t kind;
    uint16_t length;
    uint16_t flags;

    // In flags: the text lies in storage the lexer reuses for its next pass (the binary lexer's
    // number texts), so a token taken from it keeps a copy.
    static constexpr uint16_t TransientText = 0x8000;

    // Makes token this one: a view of its text, or a copy of a transient text.
    void SetToken(CToken& token) const
    {
        if ((flags & TransientText) != 0)
            token.SetText(text, length);
        else
            token.SetView(text, length);
        token.SetKind(kind);
    }
};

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

    // NextToken, with a token held by Peek or read ahead taken without a virtual call.
    int32_t Next()
    {
        int32_t result;
        if (TakeHeld(result))
            return result;
        if (HasAhead()) {
            TakeAhead();
            return 1;
        }
        return NextToken();
    }
    // Reads the next token ahead unless one is held; at the end of input its kind becomes TOKEN_END.
    const CToken& Peek()
    {
        if (!m_Held) {
            if (HasAhead()) {
                TakeAhead();
                m_LastResult = 1;
                m_Held = true;
            } else {
                PeekNext();
            }
        }
        return m_Token;
    }

    const CToken& GetToken() const { return m_Token; }

    // Batch reading, for readers that take many tokens at once (the parser's statement, list and skip
    // readers). Taking tokens this way is the same as taking them one by one with Next: GetToken is the
    // last one taken, and the line, the stream and the errors are those Next would have left.
    //
    // The tokens read ahead that can be taken now, when there are at least count of them; null when
    // fewer are (or a token is held by Peek, or a word was added to the token registry since they were
    // read). AheadEnd is where they end.
    const SAheadToken* PeekAhead(ptrdiff_t count) const
    {
        return !m_Held && m_AheadEnd - m_AheadNext >= count &&
                       m_WordsAdded->load(std::memory_order_relaxed) == m_WordsSeen
                   ? m_AheadNext
                   : nullptr;
    }
    const SAheadToken* AheadEnd() const { return m_AheadEnd; }
    // Takes the tokens read ahead before next (at least one, from those PeekAhead gave).
    void TakeAheadUntil(const SAheadToken* next)
    {
        m_AheadNext = next;
        SetToken(next[-1]);
    }
    // Takes every token read ahead, reading the next ones first when none is left: false (nothing
    // taken) when the next token is to be taken with Next, for it is none a batch can hold or the
    // input has ended. Transient texts stay valid until the next batch is read.
    bool TakeBatch(const SAheadToken*& begin, const SAheadToken*& end);
    // The stream. A text lexer reading a memory file ahead brings the file's read state up to date
    // only when asked for the line and when it ends.
    CFile* GetStream() const { return m_Stream; }
    // The stream's line counter.
    virtual int32_t GetLine() const;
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

    // Peek's read through NextToken.
    void PeekNext();
    // Reads the next tokens ahead when the lexer can (none is held or left): false when it cannot.
    virtual bool ReadAheadBatch();
    // True when a token read ahead can be taken without a call.
    bool HasAhead() const
    {
        return m_AheadNext != m_AheadEnd && m_WordsAdded->load(std::memory_order_relaxed) == m_WordsSeen;
    }
    // Makes the next token read ahead the current token.
    void TakeAhead() { SetToken(*m_AheadNext++); }
    void SetToken(const SAheadToken& ahead) { ahead.SetToken(m_Token); }

    CFile* m_Stream;
    // Tokens read ahead and not yet taken.
    const SAheadToken* m_AheadNext = nullptr;
    const SAheadToken* m_AheadEnd = nullptr;
    // Tokens read ahead are taken while no word has been added to the token registry since they were
    // read (a word unknown then may have an id now).
    const std::atomic<uint32_t>* m_WordsAdded;
    uint32_t m_WordsSeen = 0;
    int32_t m_LastResult = 0;
    CToken m_Token;
    bool m_Held = false;
    bool m_OwnsStream;
};
