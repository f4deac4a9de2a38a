// CBinaryLexer: reads the binary script format (2-byte token ids with typed payloads) as tokens.
#pragma once

#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/lexer.h"

class CMemoryFile;

// Ids of the binary format's typed items; every other id is a keyword or punctuation token.
enum EBinaryItem : uint16_t
{
    BINARY_INT = 12,
    BINARY_FIXED_POINT = 13,
    BINARY_BOOL = 14,
    BINARY_STRING = 15,
    BINARY_UINT = 20,
    BINARY_WORD = 23,
    BINARY_LONG_FLOAT = KW_long_float,
    BINARY_LONG_NUM = KW_long_num,
};

class CBinaryLexer : public CLexer
{
public:
    // Over an open stream positioned at the first item. A memory file is decoded in place, many
    // items at a time.
    CBinaryLexer(CFile* stream, bool ownsStream);
    // Hands the memory file's position back (see below).
    ~CBinaryLexer() override;

    int32_t NextToken() override;
    bool IsBinary() const override { return true; }
    int32_t GetLine() const override;

protected:
    bool ReadAheadBatch() override;

private:
    bool ReadText();
    // Decodes the items that follow the memory file's position, as far as they are complete and
    // their texts short enough; the rest is read item by item.
    void ReadAhead();
    // Classifies again the words read ahead that the token registry did not know then.
    void LookAgain();
    // Over a memory file the file's position lags behind the items taken; it is brought up to date
    // when the line is asked for, before the next pass and when the lexer ends.
    void HandBack() const;

    CMemoryFile* m_Memory = nullptr;
    std::vector<SAheadToken> m_Ahead;
    // The stream position after each item read ahead.
    std::vector<int32_t> m_AheadEnds;
    // The texts of the numbers read ahead, one slot per item; reused by every pass.
    std::vector<char> m_NumberTexts;
    mutable const SAheadToken* m_HandedBack = nullptr;
    // Set by an item cut short by the end of the stream: reading has ended for good.
    bool m_Ended = false;
};
