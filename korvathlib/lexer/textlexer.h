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
    // Over a file of the virtual file system, read whole into a memory file named with the path.
    // Throws CFileException (after the file system has logged it) when the file cannot be read.
    explicit CTextLexer(const CString& path);

    int32_t NextToken() override;
    bool IsBinary() const override { return false; }

private:
    void UseMemoryFile(CMemoryFile* memory);

    CMemoryFile* m_Memory = nullptr;
    TokenRegistryDetail::SIndexView m_Index;
};
