// Fuzz target of the character history files, which mods supply: the input is read as one file of
// history/characters into a small world (a kingdom, a county and a barony, a culture, a religion, two
// houses and two opposite traits), its commands are run forwards through both passes of the set-up, then
// all the way back, and the store is cleared. Nothing crashes, no character is filed twice among the
// living, dead and inactive, and the way back restores every base attribute and every house's decadence.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/character/characterhistory.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/religion/religiondatabase.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "source/trait/traitdatabase.h"

namespace {
std::unique_ptr<CParser> MakeParser(const std::string& bytes, const char* name)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName(name);
    return std::make_unique<CParser>(new CTextLexer(file, true), "UNNAMED_SESSION", true);
}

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
        CCultureDatabase::Instance().AddCulture("plainsfolk");
        ReligionDatabase::Instance().ReadReligionFile(
            *MakeParser("plains_faiths = { old_way = { } }\n", "common/religions/fuzz.txt"));
        ReligionDatabase::Instance().FinishLoading();
        CTraitDatabase::Instance().ReadFile(*MakeParser("brave = { opposites = { craven } }\n"
                                                        "craven = { opposites = { brave } }\n",
                                                        "common/traits/fuzz.txt"));
        CTraitDatabase::Instance().ResolveAll();
        CDynastyDatabase::Instance().ReadDefinitionFile(*MakeParser(
            "1 = { name = Ash culture = plainsfolk }\n2 = { name = Birch }\n", "common/dynasties/fuzz.txt"));
        return true;
    }();
    (void)done;
}

// Each character in at most one of the manager's three lists, and once in it.
void CheckFiledOnce(const CCharacterManager& manager)
{
    std::vector<const CCharacter*> seen;
    for (const auto* list :
         {&manager.GetLivingCharacters(), &manager.GetDeadCharacters(), &manager.GetInactiveCharacters()}) {
        for (const CCharacter* character : *list) {
            for (const CCharacter* other : seen) {
                if (other == character)
                    std::abort();
            }
            seen.push_back(character);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    SetUpOnce();
    CHistory& history = CHistory::AccessInstance();
    history.Clear();
    for (int32_t id : {1, 2})
        CDynastyDatabase::Instance().GetDynasty(id).SetDecadence(CFixedPoint64());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<CParser> parser = MakeParser(bytes, "history/characters/fuzz.txt");
    history.ReadHistoricalCharacters(*parser);
    history.FlattenEntries();
    history.SortEntries();

    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    CDate later = Date_1_1_1;
    later.Parse("1100.1.1");
    history.ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    state.SetDate(later);
    history.ExecuteHistory(Date_2_1_1, later);
    CheckFiledOnce(state.GetCharacterManager());
    history.ExecuteHistory(later, Date_Minus1_1_1);
    CheckFiledOnce(state.GetCharacterManager());

    for (int32_t id : {1, 2}) {
        if (CDynastyDatabase::Instance().GetDynasty(id).GetDecadence().GetRaw() != 0)
            std::abort();
    }
    for (const auto& root : history.GetCharacterHistories()) {
        const CCharacterAttributes& attributes = root->GetCharacter().GetBaseAttributes();
        for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) {
            if (attributes.Get(attribute) != 0)
                std::abort();
        }
    }
    history.ExecuteHistory(Date_Minus1_1_1, later);
    history.RunDeferredEffects(false);
    history.Clear();
    state.SetDate(Date_1_1_1);
    return 0;
}
