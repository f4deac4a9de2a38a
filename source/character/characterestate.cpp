// CCharacter: the second half of a death: the inheritance of modifiers and wealth, the spouses, wards,
// relations, court, claims and command of the dead, its move to the dead, and the end of its ruler data.
#include <algorithm>
#include <memory>
#include <vector>

#include "source/character/character.h"
#include "source/character/characterdeathcontext.h"
#include "source/character/charclaim.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionrecord.h"
#include "source/character_manager/charactermanager.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/messagehandler/messagehandler.h"
#include "source/modifier/modifierentry.h"
#include "source/modifier/opinionmodifier.h"
#include "source/objective/faction.h"
#include "source/objective/objective.h"
#include "source/offmap_history/offmappower.h"
#include "source/title/landedtitle.h"

namespace {

// The living character who takes the dead's wealth: the heir, the new holder of the first title, the
// closest living relative, else the liege; null when none lives.
CCharacter* ChooseWealthReceiver(const CCharacter& dead, const SDeathContext& death)
{
    CCharacter* receiver = death.heir;
    if (!receiver->IsValid() && death.firstTitle->IsValid() && death.primaryHolder->IsValid())
        receiver = death.primaryHolder;
    if (!receiver->IsValid())
        receiver = &dead.GetClosestLivingRelative();
    if (!receiver->IsValid() && &dead.GetLiege() != &dead)
        receiver = &dead.GetLiege();
    if (!receiver->IsValid() || !receiver->IsLivingNotDying())
        return nullptr;
    return receiver;
}

bool EstateCharacterIsListed(const std::vector<CCharacter*>& list, const CCharacter& character)
{
    return std::find(list.begin(), list.end(), &character) != list.end();
}

// The opinions the dead held that pass on are held by the inheritor toward the same characters, with their
// expiry; a prepared invasion of the dead's realm turns on the inheritor.
void PassOnInheritedOpinions(const CCharacter& dead, CCharacter& inheritor)
{
    if (dead.GetRulerData() == nullptr)
        return;
    // Adding to the inheritor may touch records of the same characters: the dead's list is walked on a copy.
    const std::vector<SOpinionEntry> records = dead.GetRulerData()->m_OpinionRecords;
    for (const SOpinionEntry& entry : records) {
        CCharacter& other = *entry.other;
        if (&other == &inheritor || other.GetRulerData() == nullptr || entry.record == nullptr)
            continue;
        for (const std::unique_ptr<COpinionModifierInstance>& instance : entry.record->GetInstances()) {
            const COpinionModifier& modifier = instance->GetModifier();
            if (!modifier.Has(OPINION_INHERIT))
                continue;
            inheritor.AddOpinionModifierCount(other, modifier, instance->m_Date, CString(), 1);
            if (modifier.Has(OPINION_PREPARING_TO_INVADE_ME))
                CCharacter::RetargetPreparedInvasion(other, inheritor);
        }
    }
}

}  // namespace

void CCharacter::HandOverLedFactions(CCharacter& oldLiege)
{
    CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr)
        return;
    const std::vector<std::shared_ptr<CFaction>> led = std::move(block->m_LedFactions);
    block->m_LedFactions.clear();
    for (const std::shared_ptr<CFaction>& faction : led) {
        faction->RemoveMember(*this);
        CCharacter* successor = faction->FindSuccessorLeader(*this);
        if (successor == nullptr)
            continue;
        faction->RemoveMember(*successor);
        faction->SetLeader(*successor);
        successor->EnsureRealmBlock().m_LedFactions.push_back(faction);
        CMessageVariables variables;
        variables.Add("OLD_LEADER", GetDisplayName());
        variables.Add("NEW_LEADER", successor->GetDisplayName());
        variables.Add("LIEGE", oldLiege.GetDisplayName());
        CMessageHandler::Instance().PostCharacterMessage("FACTION_LEADERSHIP_CHANGE", variables, successor, successor,
                                                         this, nullptr, 0, nullptr);
    }
}

void CCharacter::HandOverEstate(const SDeathContext& death)
{
    CCharRulerData& ruler = *m_RulerData;
    CCharacter& heir = *death.heir;

    CCharacter& inheritor = heir.IsValid() ? heir : *death.primaryHolder;
    if (inheritor.IsValid() && &inheritor != this)
        PassOnInheritedOpinions(*this, inheritor);

    // Modifiers that pass on go to the heir, from the last to the first.
    if (heir.IsValid() && &heir != this) {
        std::vector<std::unique_ptr<CModifierEntry>>& own = ruler.m_DatedModifiers;
        for (size_t index = own.size(); index-- > 0;) {
            if (!own[index]->IsInherited())
                continue;
            heir.EnsureRulerData().m_DatedModifiers.push_back(std::move(own[index]));
            own[index] = std::move(own.back());
            own.pop_back();
            heir.EnsureRulerData().m_Flags2 |= RULER2_MODIFIERS_DIRTY;
        }
    }

    if (GetWealth() > CFixedPoint64()) {
        if (CCharacter* receiver = ChooseWealthReceiver(*this, death); receiver != nullptr && receiver != this)
            receiver->AddWealth(GetWealth());
    }

    for (CCharacter* spouse : std::vector<CCharacter*>(m_Spouses))
        spouse->OnSpouseDied(*this);
    for (CCharacter* former : std::vector<CCharacter*>(m_FormerSpouses)) {
        if (former != nullptr && former->IsValid())
            former->OnSpouseDied(*this);
    }
    ruler.m_Society = -1;

    HandOverLedFactions(*death.oldLiege);

    // The dead's own ambitions and plots end, the first each time; one that does not leave the list is
    // dropped all the same.
    if (CCharRealmBlock* block = GetRealmBlock()) {
        while (!block->m_Objectives.empty()) {
            const size_t before = block->m_Objectives.size();
            block->m_Objectives.front()->End(*this, 0, true);
            if (block->m_Objectives.size() >= before)
                block->m_Objectives.erase(block->m_Objectives.begin());
        }
    }

    std::vector<CCharacter*> wards;
    GetWards(wards);
    for (CCharacter* ward : wards) {
        if (CCharRulerData* wardData = ward->GetRulerData())
            wardData->m_Guardian = &GetNullCharacter();
    }

    if (ruler.m_Betrothed != nullptr && ruler.m_Betrothed->IsValid())
        BreakBetrothal(true, true);
    std::vector<uint32_t> others;
    for (const SRelationEntry& entry : ruler.m_Relations)
        others.push_back(entry.otherId);
    for (const uint32_t otherId : others) {
        CCharacter& other = Find(CPersistentId(CHARACTER_ID_TYPE, otherId));
        if (other.IsValid() && &other != this)
            other.RemoveRelationWith(*this);
    }
    ruler.m_Relations.clear();

    ruler.m_Guardian = &GetNullCharacter();
    m_Regent = &GetNullCharacter();
    if (!ruler.m_Lovers.empty())
        EndAllLoverRelations();
    if (!ruler.m_Consorts.empty() || (ruler.m_ConsortOf != nullptr && ruler.m_ConsortOf->IsValid()))
        ReleaseAllConsorts();
    if (HasValidJob())
        RemoveJobTitle(true, true, 2);
    RemoveAllMinorTitles(false, 0);
    ruler.m_Flags1 &= uint8_t(~RULER1_DEATH_PENDING);

    // The registry moves the living dead to its dead, after it lets go of any title it still holds.
    if (IsLivingNotDying()) {
        if (!GetDemesne().GetTitles().empty())
            OnBecomeUnlanded(nullptr, nullptr, false, nullptr);
        if (CCurrentGameState* state = CCurrentGameState::AccessInstance()) {
            CCharacterManager& manager = state->GetCharacterManager();
            if (EstateCharacterIsListed(manager.GetLivingCharacters(), *this))
                manager.MarkDead(*this);
        }
        m_DeathDate = Today();
    }

    RefreshRelativesRealms(true, true);
    m_Employer = this;
    NoteEmployerChange();
    m_Host = this;

    for (const std::unique_ptr<CCharClaim>& claim : ruler.m_Claims)
        claim->GetTitle().RemoveClaimant(*this);
    ruler.m_Claims.clear();

    // The off-map power the dead served is ruled by the successor made at the start of the death.
    if (death.offmapPower != nullptr && death.offmapPower->IsValid())
        death.offmapPower->SetRuler(*death.offmapSuccessor);

    ClearCommand();
    // Titles no one took stay with nobody rather than with a holder whose demesne is gone.
    for (CLandedTitle* title : std::vector<CLandedTitle*>(GetDemesne().GetTitles())) {
        CHolderChange change;
        change.oldHolderDeparted = true;
        title->ChangeHolder(GetNullCharacter(), change);
    }
    if (death.wasPlayer) {
        if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
            state->RemoveHumanCharacter(*this, false);
    }
    ReleaseRulerData();

    m_Spouses.shrink_to_fit();
    m_FormerSpouses.shrink_to_fit();
    m_Children.shrink_to_fit();
    m_Traits.shrink_to_fit();
    m_ImmortalAge = 0;
}
