// Test support: a text parser over script text held in memory.
#pragma once

#include <memory>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"

// The parser owns its lexer, file and bytes; name is the file name its errors and locations give.
inline std::unique_ptr<CParser> TextParser(const std::string& text, const CString& name = "test.txt")
{
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName(name);
    return std::make_unique<CParser>(new CTextLexer(file, true), "UNNAMED_SESSION", true);
}
