// Fuzz target of the weighted-value reader: any bytes as a file of scripted score values, then as the
// statements of a weighted value in both forms, with stand-in conditions. Reading and every evaluation,
// tooltip and listing run; nothing crashes, and a chance per period stays within 0 .. 1000000.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/script/modifiedvalue.h"
#include "source/script/scope.h"
#include "source/script/scriptedscorevaluedatabase.h"
#include "tests/support/faketriggers.h"

namespace {

std::unique_ptr<CParser> MakeWeightedValueParser(const std::string& bytes)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName("common/fuzz.txt");
    return std::make_unique<CParser>(new CTextLexer(file, true), "UNNAMED_SESSION", true);
}

void ReadWeightedValueStatements(CModifiedValue& value, const std::string& bytes)
{
    value.Read(*MakeWeightedValueParser(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    static CFakeTriggers triggers;
    CScriptedScoreValueDatabase& scores = CScriptedScoreValueDatabase::Instance();
    scores.Clear();
    scores.ReadEntries(*MakeWeightedValueParser(bytes));

    const CScope scope;
    CMeanTimeToHappen mean;
    ReadWeightedValueStatements(mean, bytes);
    mean.ComputeFactor(scope);
    for (int32_t days : {1, 20, 365, 2147}) {
        const int32_t chance = mean.GetChancePerPeriod(scope, days);
        if (chance < 0 || chance > 1000000)
            std::abort();
    }
    mean.GetTooltip(scope, -1);
    mean.GetDebugText(scope);

    CModifiedFloatValue weight;
    ReadWeightedValueStatements(weight, bytes);
    weight.Compute(scope);
    weight.GetTooltip(scope, 2);
    weight.GetDebugText(scope);
    triggers.m_Probes.clear();
    scores.Clear();
    return 0;
}
