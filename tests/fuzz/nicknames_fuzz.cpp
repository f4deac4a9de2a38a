// Fuzz target of the nickname reader: any bytes as a file of common/nicknames. Nothing crashes, and every
// nickname read is found again by its key, with its own key and prefix mark.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/nickname/nickname.h"
#include "source/nickname/nicknamedatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(reinterpret_cast<const char*>(data), int32_t(size));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName("common/nicknames/fuzz.txt");
    CParser parser(new CTextLexer(file, true), "UNNAMED_SESSION", true);

    CNicknameDatabase& database = CNicknameDatabase::Instance();
    database.Clear();
    database.ReadEntries(parser);
    for (const auto& entry : database.GetEntries()) {
        const CNickname& found = database.FindNickname(entry->GetName());
        if (entry->GetName().empty() ? found.IsValid() : &found != &entry->GetNickname())
            std::abort();
        if (found.IsValid() && found.GetKey() != entry->GetName())
            std::abort();
    }
    if (database.FindNickname(CString()).IsValid())
        std::abort();
    database.Clear();
    return 0;
}
