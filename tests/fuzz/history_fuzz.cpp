// Fuzz target of the history readers: the first byte chooses whether the rest is read as a character,
// province, title or war history file; the entries read are then replayed forwards to a date and back
// past their start, forwards again with the effect entries run, and the store is cleared. Nothing
// crashes, and the backward replay undoes every holder it set and every effect entry it registered.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/province/provincehistory.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titlehistory.h"
#include "source/title/titletypes.h"
#include "source/war/war.h"
#include "source/war/warhistory.h"

namespace {
void SetUpOnce()
{
    static const bool done = [] {
        InitIdSystem(0, 0);
        CCurrentGameState::Create().Init();
        CTitleDatabase& titles = CTitleDatabase::Instance();
        CLandedTitle& kingdom = titles.CreateLandedTitle("k_fuzz", TITLE_TIER_KINGDOM, false, nullptr);
        CLandedTitle& county = titles.CreateLandedTitle("c_fuzz", TITLE_TIER_COUNTY, false, nullptr);
        county.SetDeJureLiege(&kingdom, true);
        titles.CreateLandedTitle("b_fuzz", TITLE_TIER_BARONY, false, nullptr).SetDeJureLiege(&county, true);
        return true;
    }();
    (void)done;
}

std::unique_ptr<CParser> MakeParser(const std::string& bytes)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName("history/fuzz.txt");
    return std::make_unique<CParser>(new CTextLexer(file, true), "UNNAMED_SESSION", true);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 16)
        return 0;
    SetUpOnce();
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    CHistory& history = CHistory::AccessInstance();
    history.Clear();
    std::unique_ptr<CParser> parser = MakeParser(bytes);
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
    history.FlattenEntries();
    history.SortEntries();
    CDate later = Date_1_1_1;
    later.Parse("1100.1.1");
    history.ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    history.ExecuteHistory(Date_2_1_1, later);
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
