// Fuzz target of the save blocks of the campaign's other subsystems (delayed events, objectives, nomads,
// wars and coalitions, diseases, the record pools, quests and trade routes): any bytes, as script text or
// binary, read as top-level keys of a save into a small world without a crash; what the world then writes
// reads back into an emptied world and writes the same bytes again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/keywords.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/coalition.h"
#include "source/character_manager/charactermanager.h"
#include "source/disease/diseaseoutbreaks.h"
#include "source/event/delayedevent.h"
#include "source/focus/focustypedatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/recordpools.h"
#include "source/nomad/nomadmanager.h"
#include "source/objective/faction.h"
#include "source/plot/plot.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/war/war.h"
#include "source/wonder/wondertypedatabase.h"
#include "source/wonder_upgrade/wonderupgradetypedatabase.h"
#include "tests/support/testrecord.h"
#include "tests/support/textparser.h"

namespace {

// Four characters with ids 1 to 4, two of them holding a kingdom and a duchy.
struct SFuzzWorld
{
    SFuzzWorld()
    {
        InitIdSystem(0, 1);
        CCurrentGameState& state = CCurrentGameState::Create();
        state.Init();
        for (uint32_t id = 1; id <= 4; ++id) {
            characters.push_back(std::make_unique<CCharacter>(false, true));
            characters.back()->AssignIdentity(CPersistentId(CHARACTER_ID_TYPE, id));
            state.GetCharacterManager().AddCharacter(*characters.back());
        }
        CTitleDatabase::Instance().CreateLandedTitle("k_fuzz", 4, false, nullptr).ChangeHolder(*characters[0]);
        CTitleDatabase::Instance().CreateLandedTitle("d_fuzz", 3, false, nullptr).ChangeHolder(*characters[1]);
        CFocusTypeDatabase::Instance().Add("focus_fuzz");
        CreateWonderTypeDatabase().ReadEntries(*TextParser("wonder_fuzz = { }\n"));
        CreateWonderUpgradeTypeDatabase().ReadEntries(*TextParser("upgrade_fuzz = { }\n"));
    }

    // Every block's records go; the characters and titles stay.
    void Clear()
    {
        CCurrentGameState& state = *CCurrentGameState::AccessInstance();
        while (!state.GetActiveWars().empty())
            state.RemoveActiveWar(*state.GetActiveWars().front());
        for (const auto& coalition : state.GetCoalitions())
            coalition->SetActive(false);
        state.SweepCoalitions();
        for (const std::unique_ptr<CCharacter>& character : characters) {
            if (CCharRulerData* ruler = character->GetRulerData()) {
                ruler->m_DelayedEvents.clear();
                ruler->m_Ambition = nullptr;
                ruler->m_Focus = nullptr;
                ruler->m_Plot.reset();
            }
            if (CCharRealmBlock* block = character->GetRealmBlock()) {
                block->m_LedFactions.clear();
                block->m_CoalitionAgainstMe = nullptr;
                block->m_MyCoalitions.clear();
            }
        }
        state.ResetRecordPools();
        CNomadManager::DestroyInstance();
        DiseaseOutbreaks::Instance().Reset();
    }

    std::vector<std::unique_ptr<CCharacter>> characters;
};

// The blocks as a top-level object, read through the world state's reader of those blocks.
class CFuzzBlocks : public CPersistent
{
public:
    void WriteMembers(CScriptWriter& writer) const override
    {
        const CCurrentGameState& state = *CCurrentGameState::AccessInstance();
        state.WriteDelayedEvents(writer);
        writer.WriteKey(KW_bloodline);
        CCurrentGameState::AccessInstance()->GetRecordPools().GetBloodlines().Write(writer);
        state.WriteObjectives(writer);
        state.WriteNomads(writer);
        state.WriteWars(writer);
        state.WriteDiseases(writer);
        state.WriteNomadRelations(writer);
        state.WriteRecordPools(writer);
        state.WriteQuests(writer);
        state.WriteTradeRoutes(writer);
    }
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        return CCurrentGameState::AccessInstance()->ReadSubsystemMember(parser, key) ? 1 : parser.ReportUnexpected();
    }
};

std::string ReadAndWrite(SFuzzWorld& world, const std::string& bytes, bool binary)
{
    world.Clear();
    CFuzzBlocks blocks;
    ReadRecord(bytes, blocks, binary);
    return WriteRecord(blocks, binary);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    static SFuzzWorld world;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const bool binary : {false, true}) {
        const std::string first = ReadAndWrite(world, bytes, binary);
        const std::string second = ReadAndWrite(world, first, binary);
        const std::string third = ReadAndWrite(world, second, binary);
        if (second != third) {
            std::fprintf(stderr, "SECOND:\n%s\nTHIRD:\n%s\n", second.c_str(), third.c_str());
            std::abort();
        }
    }
    world.Clear();
    return 0;
}
