// The save blocks of the campaign's other subsystems, written and read at their places in the save. Each
// record writes and reads its own keys; here they are put in order and, when read, handed to their owners.
// What is read for an owner that does not exist is read whole and dropped, so that the stream stays in step.
#include <memory>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/coalition.h"
#include "source/character_manager/charactermanager.h"
#include "source/disease/diseasedatabase.h"
#include "source/disease/diseaseoutbreaks.h"
#include "source/event/delayedevent.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/gamestate/recordpools.h"
#include "source/nomad/nomad.h"
#include "source/nomad/nomadmanager.h"
#include "source/objective/activeobjective.h"
#include "source/objective/faction.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/war/war.h"

namespace {

// A block read into nothing: every key in it is reported as unexpected and skipped.
class CSaveBlockDropped : public CPersistent
{
};

// The value must be a block; anything else is reported as malformed. True when the object read it.
bool SaveBlockReadInto(CParser& parser, CPersistent& object)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        return false;
    }
    object.Read(parser);
    return true;
}

void SaveBlockReadAndDrop(CParser& parser)
{
    CSaveBlockDropped dropped;
    SaveBlockReadInto(parser, dropped);
}

// An empty block under the key, for the subsystems whose records do not keep state in a campaign yet.
void SaveBlockWriteEmpty(CScriptWriter& writer, int32_t key)
{
    writer.WriteKey(key);
    CSaveBlockDropped().Write(writer);
}

CLandedTitle* SaveBlockFindTitle(const CString& key)
{
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    return titles != nullptr ? titles->FindByKey(key) : nullptr;
}

// The nomad block: one entry per clan, under its title's key.
class CSaveBlockNomads : public CPersistent
{
public:
    void WriteMembers(CScriptWriter& writer) const override
    {
        const CNomadManager* manager = CNomadManager::AccessInstance();
        if (manager == nullptr)
            return;
        for (const std::unique_ptr<CNomad>& nomad : manager->GetNomads()) {
            const CLandedTitle& title = nomad->GetTitle();
            if (nomad->IsValid() && title.IsValid() && title.GetHolder().IsValid())
                writer.WriteObject(title.GetKey(), *nomad);
        }
    }

    int32_t ReadMember(CParser& parser, int32_t) override
    {
        CLandedTitle* title = SaveBlockFindTitle(parser.GetTokenText());
        CNomad& nomad = title != nullptr ? CNomadManager::Instance().GetOrCreateNomad(*title) : CNomad::GetNull();
        if (nomad.IsValid()) {
            SaveBlockReadInto(parser, nomad);
            return 1;
        }
        return parser.ReportUnexpected();
    }
};

// Nomad relations: each entry under a title's key. Clans keep no relations yet, so every entry is read
// and dropped; an entry for no clan is reported.
class CSaveBlockNomadRelations : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t) override
    {
        CLandedTitle* title = SaveBlockFindTitle(parser.GetTokenText());
        const CNomadManager* manager = CNomadManager::AccessInstance();
        if (title == nullptr || manager == nullptr || !manager->GetNomadOfTitle(*title).IsValid())
            return parser.ReportUnexpected();
        SaveBlockReadAndDrop(parser);
        return 1;
    }
};

// The disease block: one entry per disease, under "disease_" and its key. Diseases keep no state of a
// campaign beyond the outbreak state yet: a known disease's entry is read and dropped (a save never
// changes the definitions), an unknown one is reported.
class CSaveBlockDiseases : public CPersistent
{
public:
    static constexpr const char* Prefix = "disease_";

    void WriteMembers(CScriptWriter& writer) const override
    {
        for (const std::unique_ptr<CDisease>& disease : CDiseaseDatabase::Instance().GetEntries())
            writer.WriteObject(CString(Prefix) + disease->GetName(), CSaveBlockDropped());
    }

    int32_t ReadMember(CParser& parser, int32_t) override
    {
        const CString key = parser.GetTokenText();
        const size_t separator = key.find('_');
        if (separator != CString::npos) {
            const CString name = key.substr(separator + 1);
            for (const std::unique_ptr<CDisease>& disease : CDiseaseDatabase::Instance().GetEntries()) {
                if (disease->GetName() == name) {
                    SaveBlockReadAndDrop(parser);
                    return 1;
                }
            }
        }
        return parser.ReportUnexpected();
    }
};

void SaveBlockWriteObjective(CScriptWriter& writer, int32_t key, const CActiveObjective& objective)
{
    writer.WriteKey(key);
    objective.Write(writer);
}

}  // namespace

void CCurrentGameState::WriteDelayedEvents(CScriptWriter& writer) const
{
    // A character without ruler data has no delayed events; none is made for it.
    for (const CCharacter* character : m_CharacterManager->GetCharacters()) {
        const CCharRulerData* ruler = character->GetRulerData();
        if (ruler == nullptr)
            continue;
        for (const std::unique_ptr<CDelayedEvent>& event : ruler->m_DelayedEvents) {
            writer.WriteKey(KW_delayed_event);
            event->Write(writer);
        }
    }
}

void CCurrentGameState::WriteObjectives(CScriptWriter& writer) const
{
    for (const CCharacter* character : m_CharacterManager->GetCharacters()) {
        if (!character->IsLivingForSave())
            continue;
        if (const CCharRulerData* ruler = character->GetRulerData()) {
            if (ruler->m_Ambition != nullptr)
                SaveBlockWriteObjective(writer, KW_active_ambition, CActiveObjective::OfAmbition(*character));
            if (ruler->m_Focus != nullptr)
                SaveBlockWriteObjective(writer, KW_active_focus, CActiveObjective::OfFocus(*character));
            if (ruler->m_Plot != nullptr)
                SaveBlockWriteObjective(writer, KW_active_plot, CActiveObjective::OfPlot(*ruler->m_Plot));
        }
        if (const CCharRealmBlock* block = character->GetRealmBlock()) {
            for (const std::shared_ptr<CFaction>& faction : block->m_LedFactions)
                SaveBlockWriteObjective(writer, KW_active_faction, CActiveObjective::OfFaction(*faction));
        }
    }
}

void CCurrentGameState::WriteNomads(CScriptWriter& writer) const
{
    writer.WriteKey(KW_nomad);
    CSaveBlockNomads().Write(writer);
}

void CCurrentGameState::WriteWars(CScriptWriter& writer) const
{
    // Battles, sieges and the war statistics are not kept yet: their blocks are empty.
    SaveBlockWriteEmpty(writer, KW_combat);
    SaveBlockWriteEmpty(writer, KW_war);
    for (const std::unique_ptr<CWar>& war : m_Registers->activeWars) {
        writer.WriteKey(KW_active_war);
        war->Write(writer);
    }
    for (const std::unique_ptr<CCoalition>& coalition : m_Registers->coalitions) {
        writer.WriteKey(KW_coalition);
        coalition->Write(writer);
    }
}

void CCurrentGameState::WriteDiseases(CScriptWriter& writer) const
{
    writer.WriteInt(KW_next_outbreak_id, DiseaseOutbreaks::Instance().GetNextOutbreakId());
    writer.WriteKey(KW_disease);
    CSaveBlockDiseases().Write(writer);
}

void CCurrentGameState::WriteNomadRelations(CScriptWriter& /*writer*/) const
{
    // Clans keep no relations yet, and the block is written only when they hold some.
}

void CCurrentGameState::WriteRecordPools(CScriptWriter& writer) const
{
    CRecordPools& pools = *m_RecordPools;
    writer.WriteKey(KW_society);
    pools.GetSocieties().Write(writer);
    writer.WriteKey(KW_artifacts);
    pools.GetArtifacts().Write(writer);
    writer.WriteKey(KW_offmap_powers);
    pools.GetOffmapPowers().Write(writer);
    writer.WriteKey(KW_wonder_upgrade);
    pools.GetWonderUpgrades().Write(writer);
    writer.WriteKey(KW_wonder);
    pools.GetWonders().Write(writer);
}

void CCurrentGameState::WriteQuests(CScriptWriter& writer) const
{
    SaveBlockWriteEmpty(writer, KW_quests);
}

void CCurrentGameState::WriteTradeRoutes(CScriptWriter& writer) const
{
    SaveBlockWriteEmpty(writer, KW_trade_route);
}

bool CCurrentGameState::ReadSubsystemMember(CParser& parser, int32_t key)
{
    CRecordPools& pools = *m_RecordPools;
    switch (key) {
    case KW_delayed_event: {
        auto event = std::make_unique<CDelayedEvent>();
        if (!SaveBlockReadInto(parser, *event) || !event->IsValid())
            return true;
        CCharacter& owner = event->FindOwner();
        if (owner.IsValid())
            owner.EnsureRulerData().m_DelayedEvents.push_back(std::move(event));
        return true;
    }
    case KW_bloodline:
        SaveBlockReadInto(parser, pools.GetBloodlines());
        return true;
    case KW_society:
        if (SaveBlockReadInto(parser, pools.GetSocieties()))
            m_SocietiesGenerated = true;
        return true;
    case KW_artifacts:
        if (SaveBlockReadInto(parser, pools.GetArtifacts()))
            m_ArtifactsGenerated = true;
        return true;
    case KW_offmap_powers:
        SaveBlockReadInto(parser, pools.GetOffmapPowers());
        return true;
    case KW_wonder:
        SaveBlockReadInto(parser, pools.GetWonders());
        return true;
    case KW_wonder_upgrade:
        SaveBlockReadInto(parser, pools.GetWonderUpgrades());
        return true;
    case KW_active_ambition:
    case KW_active_focus:
    case KW_active_plot:
    case KW_active_faction: {
        const int32_t kind = key == KW_active_ambition ? ACTIVE_AMBITION
                             : key == KW_active_focus  ? ACTIVE_FOCUS
                             : key == KW_active_plot   ? ACTIVE_PLOT
                                                       : ACTIVE_FACTION;
        CActiveObjective objective(kind);
        if (SaveBlockReadInto(parser, objective))
            objective.GiveToOwner();
        return true;
    }
    case KW_active_objective:
        SaveBlockReadAndDrop(parser);
        return true;
    case KW_nomad: {
        CSaveBlockNomads block;
        SaveBlockReadInto(parser, block);
        return true;
    }
    case KW_nomad_relation: {
        CSaveBlockNomadRelations block;
        SaveBlockReadInto(parser, block);
        return true;
    }
    case KW_combat:
    case KW_war:
    case KW_dont_break_out_again_entity:
    case KW_disease_outbreak:
    case KW_quests:
    case KW_trade_route:
        SaveBlockReadAndDrop(parser);
        return true;
    case KW_active_war: {
        auto war = std::make_unique<CWar>();
        if (SaveBlockReadInto(parser, *war))
            m_Registers->activeWars.push_back(std::move(war));
        return true;
    }
    case KW_coalition: {
        auto coalition = std::make_unique<CCoalition>(GetNullTitle(), GetNullCharacter());
        // A coalition against no real character is read and dropped.
        if (!SaveBlockReadInto(parser, *coalition) || !coalition->GetTarget().IsValid())
            return true;
        coalition->LinkAfterLoad();
        m_Registers->coalitions.push_back(std::move(coalition));
        return true;
    }
    case KW_next_outbreak_id: {
        int32_t id = 0;
        if (parser.ReadInt(id))
            DiseaseOutbreaks::Instance().SetNextOutbreakId(id);
        parser.SkipValue();
        return true;
    }
    case KW_disease: {
        CSaveBlockDiseases block;
        SaveBlockReadInto(parser, block);
        return true;
    }
    default:
        return false;
    }
}
