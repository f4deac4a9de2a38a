// Fuzz target of the government reader: any bytes as a file of common/governments, then the resolution
// of the government lists and every rule and text of each government read. Nothing crashes; resolved
// lists hold valid governments only, each once, and negative aggression never survives.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/decision/decisiondatabase.h"
#include "source/government/government.h"
#include "tests/support/testrealm.h"

namespace {

CParser* MakeGovernmentParser(const std::string& bytes)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName("common/governments/fuzz.txt");
    return new CParser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CDecisionDatabase& database = CDecisionDatabase::Instance();
    database.ClearGovernments();
    CParser* parser = MakeGovernmentParser(bytes);
    database.ReadGovernmentFile(*parser);
    delete parser;
    database.ResolveGovernments();

    // One world for the whole run: the rules read characters, not the world around them.
    static CTestWorldCharacters world;
    static CCharacter& liege = world.MakeCharacter("Liege");
    static CCharacter& vassal = world.MakeCharacter("Vassal");
    vassal.SetLiege(liege);
    for (const auto& government : database.GetGovernments()) {
        if (government->GetAggression().GetRaw() < 0)
            std::abort();
        for (int32_t list = 0; list < GOVERNMENT_LIST_COUNT; ++list) {
            const auto& resolved = government->GetList(EGovernmentList(list));
            for (const CGovernment* entry : resolved) {
                if (!entry->IsValid() || std::count(resolved.begin(), resolved.end(), entry) != 1)
                    std::abort();
            }
            if (!government->GetListNames(EGovernmentList(list)).empty())
                std::abort();
        }
        liege.SetGovernment(*government);
        vassal.SetGovernment(*government);
        for (int32_t type = -1; type <= 10; ++type) {
            government->CanHoldHoldingType(type, vassal, nullptr);
            government->CanBuildHoldingType(type);
            government->AllowsHoldingType(type);
        }
        government->AcceptsLiegeGovernment(vassal);
        government->CanFreelyRevoke(vassal);
        for (int32_t tier = 0; tier <= 6; ++tier)
            government->CanFreelyRevokeTier(vassal, tier);
        government->IsAllowedFor(vassal, true, true, true, true, true);
        government->GetFeatureDescription();
    }
    liege.SetGovernment(GetNullGovernment());
    vassal.SetGovernment(GetNullGovernment());
    database.ClearGovernments();
    return 0;
}
