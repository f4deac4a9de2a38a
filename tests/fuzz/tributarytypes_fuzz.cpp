// Fuzz target of the tributary type reader: any bytes as the file of tributary types, with their bond
// values as numbers or weighted blocks and the keys of their texts. Reading and every bond value run with
// stand-in conditions; nothing crashes.
#include <cstdint>
#include <memory>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/script/modifiedvalue.h"
#include "source/script/scope.h"
#include "source/tributary/tributarytypedatabase.h"
#include "tests/support/faketriggers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    static CFakeTriggers triggers;
    auto* buffer = new CByteBuffer;
    buffer->Append(reinterpret_cast<const char*>(data), int32_t(size));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName("common/tributary_types/fuzz.txt");
    CParser parser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
    CTributaryTypeDatabase& types = CreateTributaryTypeDatabase();
    types.ReadEntries(parser);

    const CScope scope;
    for (const auto& type : types.GetEntries()) {
        for (int32_t which = 0; which < BOND_VALUE_COUNT; ++which) {
            if (const CModifiedValue* value = type->GetBondValue(which); value != nullptr)
                value->Compute(scope);
        }
        type->GetTributaryPluralKey().size();
        type->GetTributeNameKey().size();
    }
    return 0;
}
