// CTextLexer: cuts the text script format into tokens (words, numbers, strings, operators, braces).
#pragma once

#include <vector>

#include "korvathlib/lexer/lexer.h"

class CMemoryFile;
namespace TokenRegistryDetail {
struct SIndexView;
}

class CTextLexer : public CLexer
{
public:
    // Over an open stream. A memory file is scanned in place, and a UTF-8 byte-order mark at its
    // very start is skipped.
    CTextLexer(CFile* stream, bool ownsStream);
    // Over a file of the virtual file system, read whole into a memory file named with the path.
    // Throws CFileException (after the file system has logged it) when the file cannot be read.
    explicit CTextLexer(const CString& path);

    // Hands the memory file's read state back (see below).
    ~CTextLexer() override;

    int32_t NextToken() override;
    bool IsBinary() const override { return false; }
    int32_t GetLine() const override;

protected:
    bool ReadAheadBatch() override;

private:
    void UseMemoryFile(CMemoryFile* memory);
    // Reads the tokens that follow the memory file's read position in one pass, as far as they are
    // plain (words, numbers, strings without escapes or line feeds, operators, braces) and lie well
    // before the end; the rest is read token by token.
    void ReadAhead();
    // Classifies again the words read ahead that the token registry did not know then.
    void LookAgain();
    // Over a memory file, tokens are read ahead and the file's read state (position, line, current
    // byte, push-back) lags behind the tokens taken; it is brought up to date when the line is asked
    // for, before the next pass and when the lexer ends, exactly as byte-by-byte reading would have
    // left it after the last token taken. The file is read from where it stands when a pass begins.
    void HandBack() const;

    CMemoryFile* m_Memory = nullptr;
    // The token registry's index, probed for every word.
    const TokenRegistryDetail::SIndexView* m_Index;
    std::vector<SAheadToken> m_Ahead;
    // Where a pass may read, for content of m_BoundsSize bytes: the last byte that is no white space
    // and the last byte that ends a word.
    int32_t m_BoundsSize = -1;
    int32_t m_LastNonSpace = -1;
    int32_t m_LastWordEnd = -1;
    // The token read ahead after which the file's state was handed back.
    mutable const SAheadToken* m_HandedBack = nullptr;
    // Line feeds before m_LineFrom, counted as the file's line counter counts them.
    mutable int32_t m_LineBase = 0;
    mutable int32_t m_LineFrom = 0;
};
