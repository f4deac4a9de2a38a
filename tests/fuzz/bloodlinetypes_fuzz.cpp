// Fuzz target of the bloodline type reader: any bytes as a file of common/bloodlines. Nothing crashes; every
// type read has a known inheritance and each flag once, and the last type of a key is the one found.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/bloodline/bloodline.h"
#include "source/bloodline/bloodlinetype.h"
#include "source/bloodline/bloodlinetypedatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(reinterpret_cast<const char*>(data), int32_t(size));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName("common/bloodlines/fuzz.txt");
    CParser parser(new CTextLexer(file, true), "UNNAMED_SESSION", true);

    CBloodlineTypeDatabase& database = CBloodlineTypeDatabase::Instance();
    database.Clear();
    database.ReadFile(parser);
    const auto& types = database.GetTypes();
    for (size_t index = 0; index < types.size(); ++index) {
        const CBloodlineType& type = *types[index];
        if (!type.IsValid() || type.GetInheritance() < BLOODLINE_ALL_DESCENDANTS ||
            type.GetInheritance() > BLOODLINE_NO_INHERITANCE)
            std::abort();
        std::vector<int32_t> flags = type.GetFlags();
        std::sort(flags.begin(), flags.end());
        if (std::adjacent_find(flags.begin(), flags.end()) != flags.end())
            std::abort();
        const bool later = std::any_of(types.begin() + std::ptrdiff_t(index) + 1, types.end(),
                                       [&type](const auto& other) { return other->GetKey() == type.GetKey(); });
        if (!later && &database.FindByKey(type.GetKey()) != &type)
            std::abort();
    }
    database.Clear();
    return 0;
}
