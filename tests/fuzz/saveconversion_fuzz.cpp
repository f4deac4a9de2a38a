// Fuzz target of the save-conversion mappings: any bytes as a file of common/save_conversion, then the
// look-ups of every key the file gave, as the save readers make them. Nothing crashes.
#include <cstdint>
#include <memory>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/savegameinterfaces/saveconversionmappings.h"
#include "source/society_object/societydatabase.h"
#include "source/society_object/societytype.h"

namespace {
CParser* NewParser(const std::string& text, const char* name)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName(name);
    return new CParser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    static const bool tables = [] {
        std::unique_ptr<CParser> religions(NewParser("dawn = { faith_a = { } faith_b = { } }", "religions.txt"));
        ReligionDatabase::Instance().ReadReligionFile(*religions);
        std::unique_ptr<CParser> societies(NewParser("order_of_dawn = { }", "societies.txt"));
        CSocietyDatabase::Instance().ReadEntries(*societies);
        return true;
    }();
    (void)tables;

    const std::string text(reinterpret_cast<const char*>(data), size);
    CSaveConversionMappings& mappings = CSaveConversionMappings::AccessInstance();
    mappings.Clear();
    {
        std::unique_ptr<CParser> parser(NewParser(text, "common/save_conversion/fuzz.txt"));
        mappings.ReadFile(*parser);
    }
    // Every word of the input as an old key, the way a save would name it.
    std::unique_ptr<CParser> words(NewParser(text, "words.txt"));
    CLexer& lexer = words->GetLexer();
    for (int32_t count = 0; count < 4096 && lexer.Peek().GetKind() != TOKEN_END; ++count) {
        lexer.Next();
        const CString word = lexer.GetToken().GetString();
        const CReligion& religion = mappings.MapReligion(word);
        if (religion.IsValid())
            religion.GetKey().size();
        const CSocietyType& type = mappings.MapSociety(FindTokenId(word));
        if (type.IsValid())
            type.GetKey().size();
    }
    mappings.MapSociety(0);
    mappings.MapSociety(-7);
    mappings.MapSociety(MAX_TOKEN_ID + 5);
    return 0;
}
