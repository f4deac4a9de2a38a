// CBinaryLexer: reads the binary script format (2-byte token ids with typed payloads) as tokens.
#pragma once

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/lexer.h"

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
    // Over an open stream positioned at the first item.
    CBinaryLexer(CFile* stream, bool ownsStream);

    int32_t NextToken() override;
    bool IsBinary() const override { return true; }

private:
    bool ReadText();

    // Set by an item cut short by the end of the stream: reading has ended for good.
    bool m_Ended = false;
};
