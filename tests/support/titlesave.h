// Test support: records written as a save writes them, text or binary, and read back by their own reader.
#pragma once

#include <memory>
#include <string>

#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/persistent/persistent.h"
#include "qvn_core/bytebuffer.h"

// "key = { members }" as a save writes the record.
inline std::string WriteRecord(const CString& key, const CPersistent& record, bool binary = false)
{
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    writer.WriteObject(key, record);
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}

// A parser over the bytes, text or binary.
inline CParser* NewSaveParser(const std::string& bytes, bool binary = false)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    auto* file = new CMemoryFile(buffer, false, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
    CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(file, true)) : new CTextLexer(file, true);
    return new CParser(lexer, "UNNAMED_SESSION", true);
}

// Reads the first "key = value" of the bytes into the record.
inline void ReadRecord(CPersistent& record, const std::string& bytes, bool binary = false)
{
    std::unique_ptr<CParser> parser(NewSaveParser(bytes, binary));
    parser->ReadAssignment();
    record.Read(*parser);
}
