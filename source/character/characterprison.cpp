// CCharacter: imprisonment and release: the prisoner mark with its prison modifiers, and what the court,
// the guardians, the council, the relatives' realms, the messages and the scripts make of it.
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/liegeclimb.h"
#include "source/demesne/demesne.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/messagehandler/messagehandler.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/orvelidler/orvelidler.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"

namespace prisonrules {

// The kinds of prison a character modifier can express; imprisonment itself only ever adds the first.
constexpr const char* DungeonModifier = "the_dungeon";
constexpr const char* PrisonModifiers[] = {"the_dungeon", "house_arrest", "the_oubliette"};

bool CampaignRuns()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->IsCampaignStarted();
}

// Landed vassals of the whole realm below the ruler: the direct ones, then those further down.
void AddRealmVassals(const CCharacter& ruler, std::vector<CCharacter*>& recipients)
{
    const CDemesne& demesne = ruler.GetDemesne();
    for (const std::vector<CCharacter*>* list : {&demesne.GetDirectVassals(), &demesne.GetIndirectVassals()}) {
        for (CCharacter* vassal : *list) {
            if (vassal->GetPrimaryTitle().GetTier() > TITLE_TIER_BARONY)
                recipients.push_back(vassal);
        }
    }
}

// The prisoner, the other party, their lieges and their realms' landed vassals.
void PostPrisonMessage(const char* type, CCharacter& prisoner, CCharacter& actor)
{
    std::vector<CCharacter*> recipients;
    recipients.reserve(
        prisoner.GetDemesne().GetDirectVassals().size() + prisoner.GetDemesne().GetIndirectVassals().size() +
        actor.GetDemesne().GetDirectVassals().size() + actor.GetDemesne().GetIndirectVassals().size() + 4);
    recipients.push_back(&prisoner);
    if (&prisoner.GetLiege() != &prisoner)
        recipients.push_back(&prisoner.GetLiege());
    recipients.push_back(&actor);
    if (&actor.GetLiege() != &actor)
        recipients.push_back(&actor.GetLiege());
    AddRealmVassals(prisoner, recipients);
    AddRealmVassals(actor, recipients);
    CMessageVariables variables;
    variables.Add("VICTIM", prisoner.GetDisplayName()).Add("ACTOR", actor.GetDisplayName());
    CMessageHandler::Instance().PostMessage(type, variables, recipients, &prisoner, &actor, nullptr, 0, nullptr);
}

}  // namespace prisonrules

void CCharacter::Imprison(bool imprison, bool release)
{
    if (release)
        Release(false, false);
    else if (imprison)
        Imprison(*m_Host);
}

void CCharacter::Imprison(CCharacter& imprisoner)
{
    if (m_RulerData == nullptr)
        return;
    m_RulerData->m_Flags1 |= RULER1_PRISONER;
    ClearCommand();
    if (FindCharacterModifierByName(prisonrules::DungeonModifier) == nullptr)
        AddCharacterModifier(prisonrules::DungeonModifier, -1, false, false, false);

    // Held by its own liege the councillor loses the seat; held by anyone else it retires from it.
    if (GetJob().IsValid())
        RemoveJobTitle(true, false, &imprisoner != m_Liege ? 1 : 0);

    std::vector<CCharacter*> wards;
    GetWards(wards);
    for (CCharacter* ward : wards)
        ward->SetGuardian(GetNullCharacter());
    CCharacter& guardian = *m_RulerData->m_Guardian;
    // A guardian keeps its ward only when the imprisoner is its liege or stands above it through rising tiers.
    if (guardian.IsValid() && (&guardian == &imprisoner || !IsMetClimbingRisingTiers(guardian, imprisoner, 0)))
        SetGuardian(GetNullCharacter());

    if (&imprisoner != m_Host)
        AddToCourt(*this, imprisoner);
    m_RulerData->m_ImprisonmentDate = Today();
    m_Changed = 1;
    RefreshRelativesRealms(true, false);

    if (prisonrules::CampaignRuns())
        prisonrules::PostPrisonMessage("CHAR_IMPRISONED", *this, imprisoner);
    const CCharRealmBlock* block = GetRealmBlock();
    if (block != nullptr && (block->m_Flags & REALM_AT_WAR) != 0) {
        const CCurrentGameState* state = CCurrentGameState::AccessInstance();
        if (state != nullptr && state->GetInterface() != nullptr)
            state->GetInterface()->RefreshInterface();
    }
    OnAction::Fire("on_become_imprisoned_any_reason", *this, nullptr, &imprisoner);
}

void CCharacter::Release(bool banished, bool postMessage)
{
    if (!IsValid() || m_RulerData == nullptr || (m_RulerData->m_Flags1 & RULER1_PRISONER) == 0)
        return;
    m_RulerData->m_Flags1 &= uint8_t(~RULER1_PRISONER);
    for (const char* name : prisonrules::PrisonModifiers) {
        if (const CKeyedModifier* modifier = CStaticModifierDatabase::Instance().Find(name); modifier != nullptr)
            RemoveCharacterModifier(*modifier);
    }
    m_Changed = 1;
    RefreshRelativesRealms(true, false);
    if (postMessage && prisonrules::CampaignRuns())
        prisonrules::PostPrisonMessage(banished ? "CHAR_BANISHED" : "CHAR_RELEASED", *this, *m_Host);
    AddToCourt(*this, *m_Employer);
}
