// CTextLexer: cuts the text script format into tokens (words, numbers, strings, operators, braces).
#pragma once

#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/tokenregistry.h"

class CMemoryFile;

class CTextLexer : public CLexer
{
public:
    // Over an open stream. A memory file is scanned in place, and a UTF-8 byte-order mark at its
    // very start is skipped.
    CTextLexer(CFile* stream, bool ownsStream);

    int32_t NextToken() override;
    bool IsBinary() const override { return false; }

private:
    CMemoryFile* m_Memory = nullptr;
    TokenRegistryDetail::SIndexView m_Index;
};
