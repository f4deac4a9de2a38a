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

#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/character/characterhistory.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/religion/religiondatabase.h"
#include "source/trait/traitdatabase.h"
#include "tests/fuzz/historyfuzzworld.h"
#include "tests/support/textparser.h"

namespace {
void SetUpOnce()
{
    static const bool done = [] {
        SetUpHistoryFuzzWorld();
        CCultureDatabase::Instance().AddCulture("plainsfolk");
        ReligionDatabase::Instance().ReadReligionFile(
            *TextParser("plains_faiths = { old_way = { } }\n", "common/religions/fuzz.txt"));
        ReligionDatabase::Instance().FinishLoading();
        CTraitDatabase::Instance().ReadFile(*TextParser("brave = { opposites = { craven } }\n"
                                                        "craven = { opposites = { brave } }\n",
                                                        "common/traits/fuzz.txt"));
        CTraitDatabase::Instance().ResolveAll();
        CDynastyDatabase::Instance().ReadDefinitionFile(*TextParser(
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
    std::unique_ptr<CParser> parser = TextParser(bytes, "history/characters/fuzz.txt");
    history.ReadHistoricalCharacters(*parser);
    const CDate later = ReplayFuzzHistory(true);
    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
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
