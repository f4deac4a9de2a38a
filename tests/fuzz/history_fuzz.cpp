// Fuzz target of the history readers: the first byte chooses whether the rest is read as a character,
// province, title or war history file; the entries read are then replayed forwards to a date and back
// past their start, forwards again with the effect entries run, and the store is cleared. Nothing
// crashes, and the backward replay undoes every holder it set and every effect entry it registered.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/province/provincehistory.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titlehistory.h"
#include "source/war/war.h"
#include "source/war/warhistory.h"
#include "tests/fuzz/historyfuzzworld.h"
#include "tests/support/textparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 16)
        return 0;
    SetUpHistoryFuzzWorld();
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    CHistory& history = CHistory::AccessInstance();
    history.Clear();
    std::unique_ptr<CParser> parser = TextParser(bytes, "history/fuzz.txt");
    std::unique_ptr<CHistoryBranch> root;
    switch (data[0] % 4) {
    case 0:
        history.ReadHistoricalCharacters(*parser);
        break;
    case 1:
        root = std::make_unique<CProvinceHistory>(uint16_t(1));
        break;
    case 2:
        root = std::make_unique<CTitleHistory>("c_fuzz");
        break;
    default: {
        auto war = std::make_unique<CWar>();
        auto warRoot = std::make_unique<CWarHistory>(*war);
        warRoot->Read(*parser);
        history.AddWar(std::move(war), std::move(warRoot));
        break;
    }
    }
    if (root != nullptr) {
        root->Read(*parser);
        history.AddRoot(*root);
    }
    const CDate later = ReplayFuzzHistory();
    history.ExecuteHistory(later, Date_Minus1_1_1);
    if (CTitleDatabase::Instance().FindLandedTitle("c_fuzz").GetHolder().IsValid())
        std::abort();
    // Every effect entry taken back has left the list; replayed again, they run once.
    if (!history.GetDeferredEffects().empty())
        std::abort();
    history.ExecuteHistory(Date_Minus1_1_1, later);
    history.RunDeferredEffects(false);
    history.Clear();
    return 0;
}
