// CCharacter: the death of a character, its first half: the death recorded, the people who care told, the
// script's reaction, the council left, the titles passed on and the wars left. The estate follows.
#include <algorithm>
#include <memory>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/character.h"
#include "source/character/characterdeathcontext.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_death/deathreason.h"
#include "source/character_death/deathreasondatabase.h"
#include "source/crusade/crusade.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/recordpools.h"
#include "source/messagehandler/messagehandler.h"
#include "source/offmap_history/offmappower.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/script/scope.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/titlechangebatch.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "source/war/casusbellitype.h"
#include "source/war/war.h"

namespace {

bool DeathWarIsLive(const CCurrentGameState& state, const CWar* war)
{
    return std::any_of(state.GetActiveWars().begin(), state.GetActiveWars().end(),
                       [war](const std::unique_ptr<CWar>& running) { return running.get() == war; });
}

bool DeathListHas(const std::vector<CCharacter*>& list, const CCharacter& character)
{
    return std::find(list.begin(), list.end(), &character) != list.end();
}

void DeathAppendOnce(std::vector<CCharacter*>& list, CCharacter& character)
{
    if (character.IsValid() && !DeathListHas(list, character))
        list.push_back(&character);
}

std::vector<CWar*> CopyDeathWarList(const CCurrentGameState& state)
{
    std::vector<CWar*> wars;
    for (const std::unique_ptr<CWar>& war : state.GetActiveWars())
        wars.push_back(war.get());
    return wars;
}

// Each war the dead leads a side of runs the leader-death effect of its casus belli, from the last war to
// the first; a mere participant triggers nothing.
void RunLeaderDeathEffects(CCharacter& dead, CCurrentGameState& state)
{
    const std::vector<CWar*> wars = CopyDeathWarList(state);
    for (auto it = wars.rbegin(); it != wars.rend(); ++it) {
        CWar* war = *it;
        if (!DeathWarIsLive(state, war) || war->IsEnding())
            continue;
        int32_t effect = 0;
        if (&war->GetFirstAttacker() == &dead)
            effect = KW_on_attacker_leader_death;
        else if (&war->GetFirstDefender() == &dead)
            effect = KW_on_defender_leader_death;
        if (effect == 0 || war->GetCasusBelliType() == nullptr)
            continue;
        CScope scope(war->GetFirstAttacker(), GetNullTitle());
        scope.SetFrom(std::make_shared<CScope>(war->GetFirstDefender(), GetNullTitle()));
        war->GetCasusBelliType()->ExecuteEffect(effect, scope);
    }
}

// Whom "CHAR_DEATH" goes to: the dead, its living parents, its children, the holders of the titles whose
// lines it stands in, its spouses, consorts, lovers and the one it is consort of, and the killer unless
// the dead died in its dungeon.
std::vector<CCharacter*> GetDeathMessageRecipients(CCharacter& dead, CCharacter& killer, int32_t reason)
{
    std::vector<CCharacter*> recipients{&dead};
    if (dead.GetFather().IsValid() && dead.GetFather().IsLivingNotDying())
        recipients.push_back(&dead.GetFather());
    if (dead.GetMother().IsValid() && dead.GetMother().IsLivingNotDying())
        recipients.push_back(&dead.GetMother());
    for (CCharacter* child : dead.GetChildren())
        recipients.push_back(child);
    if (const CCharRulerData* ruler = dead.GetRulerData()) {
        for (const std::vector<CLandedTitle*>* lines : {&ruler->m_HeirTitles, &ruler->m_TitleLinks}) {
            for (const CLandedTitle* title : *lines)
                DeathAppendOnce(recipients, title->GetHolder());
        }
    }
    for (CCharacter* spouse : dead.GetSpouses())
        recipients.push_back(spouse);
    if (const CCharRulerData* ruler = dead.GetRulerData()) {
        for (CCharacter* consort : ruler->m_Consorts)
            recipients.push_back(consort);
        for (CCharacter* lover : ruler->m_Lovers)
            recipients.push_back(lover);
        if (ruler->m_ConsortOf != nullptr && ruler->m_ConsortOf->IsValid())
            recipients.push_back(ruler->m_ConsortOf);
    }
    if (killer.IsValid() && reason != KW_death_dungeon)
        DeathAppendOnce(recipients, killer);
    return recipients;
}

void PostCharDeathMessage(CCharacter& dead, CCharacter& killer, int32_t reason)
{
    CCharacter& local = CCurrentGameState::GetLocalCharacter();
    if (&local == &dead)
        return;
    CMessageVariables variables;
    variables.Add("NAME", dead.GetTitledName(dead.GetNamingTitle(), false));
    variables.Add("AGE", dead.GetAge());
    variables.Add("RELATION", dead.GetRelationTypeName(local, false));
    variables.Add("CAUSE", ComposeDeathText(dead, CDeathReasonDatabase::Instance().FindById(dead.GetDeathCause())));
    const std::vector<CCharacter*> recipients = GetDeathMessageRecipients(dead, killer, reason);
    CMessageHandler::Instance().PostMessage("CHAR_DEATH", variables, recipients, &dead, &GetNullCharacter(),
                                            &GetNullCharacter(), 0, nullptr);
}

// The dead is its religion's head, or one of the title's autocephalous heads.
bool WasReligiousHead(const CCharacter& dead, const CLandedTitle& headTitle)
{
    return headTitle.IsValid() && &headTitle.GetHolder() == &dead;
}

// The first power of the type in the world's pool; null when none.
COffmapPower* DeathFindOffmapPowerByType(CCurrentGameState& state, int32_t type)
{
    COffmapPower* found = nullptr;
    state.GetRecordPools().GetOffmapPowers().ForEach([&found, type](COffmapPower& power) {
        if (found == nullptr && power.IsValid() && power.GetTypeId() == type)
            found = &power;
    });
    return found;
}

// The first title the dead holds for an off-map power decides: when it names a power type that exists, the
// power's next ruler is made now, before anything else of the death changes the world.
void PrepareOffmapSuccessor(CCharacter& dead, CCurrentGameState* state, SDeathContext& death)
{
    const CCharRulerData* ruler = dead.GetRulerData();
    if (state == nullptr || ruler == nullptr)
        return;
    for (const CMinorTitle* title : ruler->m_MinorTitles) {
        if (!title->IsOffmapHolder())
            continue;
        if (title->GetOffmapPower() != 0) {
            if (COffmapPower* power = DeathFindOffmapPowerByType(*state, title->GetOffmapPower())) {
                death.offmapPower = power;
                death.offmapSuccessor = &power->CreateSuccessorRuler(dead);
            }
        }
        return;
    }
}

}  // namespace

void CCharacter::RetargetCrusades(CCharacter& newTarget)
{
    for (CReligionInstance* religion : ReligionDatabase::Instance().GetReligions()) {
        CCrusade* crusade = religion->GetCrusade();
        if (crusade == nullptr || !crusade->IsActive() || &crusade->GetTargetCharacter() != this)
            continue;
        crusade->SetTargetCharacter(newTarget);
        if (newTarget.IsValid() && OnAction::Exists("on_crusade_target_changes"))
            OnAction::Fire("on_crusade_target_changes", newTarget, nullptr, this);
    }
    UpdateCrusadeTargetMark();
    if (newTarget.IsValid())
        newTarget.UpdateCrusadeTargetMark();
}

void CCharacter::UnpledgeCrusades()
{
    for (CReligionInstance* religion : ReligionDatabase::Instance().GetReligions()) {
        CCrusade* crusade = religion->GetCrusade();
        if (crusade == nullptr || religion->GetIndex() != GetReligion().GetIndex())
            continue;
        if (crusade->RemoveParticipant(*this) && OnAction::Exists("on_unpledge_crusade_participation"))
            OnAction::Fire("on_unpledge_crusade_participation", *this, nullptr, nullptr);
        if (crusade->RemoveDefender(*this) && OnAction::Exists("on_unpledge_crusade_defense"))
            OnAction::Fire("on_unpledge_crusade_defense", *this, nullptr, nullptr);
    }
}

void CCharacter::OnDeath(const CString& reason)
{
    const int32_t id = reason.empty() ? int32_t(KW_death_natural) : int32_t(GetOrAddTokenId(reason));
    OnDeath(false, true, id, 0, true, true);
}

void CCharacter::OnDeath(bool, bool sendMessages, int32_t deathReason, uint32_t killerId, bool, bool handleOffmapJob)
{
    if (!IsValid())
        return;
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (m_RulerData != nullptr)
        m_RulerData->m_CachedTopLiege = nullptr;
    SDeathContext death;
    death.oldLiege = m_Liege;
    CCharRulerData& ruler = EnsureRulerData();
    death.wasPlayer = (ruler.m_Flags2 & RULER2_HUMAN) != 0;
    if (handleOffmapJob)
        PrepareOffmapSuccessor(*this, state, death);

    // From here on title changes are queued and refreshed once, when the death is over.
    CTitleChangeBatch batch;
    ruler.m_Flags1 = uint8_t((ruler.m_Flags1 | RULER1_DEAD) & ~RULER1_DEATH_PENDING);
    SetPortraitPropertiesPending(true);
    if (deathReason == KW_death_natural && (ruler.m_Flags4 & RULER4_OFFMAP_RULER) != 0)
        deathReason = KW_death_offmap;
    SetDeathCause(deathReason, killerId);
    CCharacter& killer = killerId != 0 ? Find(CPersistentId(CHARACTER_ID_TYPE, killerId)) : GetNullCharacter();
    if (killer.IsValid()) {
        killer.SetFlag(CHARACTER_IMMUNE_TO_PRUNING, true);
        killer.AddToKillList(*this);
    }

    if (state != nullptr && GetRealmBlock() != nullptr && (GetRealmBlock()->m_Flags & REALM_AT_WAR) != 0)
        RunLeaderDeathEffects(*this, *state);

    ClearCommand();
    death.wasTopOfGovernmentGroup = IsTopOfGovernmentGroup(false, false);
    death.hadFamilyPalace = HasFamilyPalace();

    if (sendMessages && state != nullptr)
        PostCharDeathMessage(*this, killer, deathReason);

    if (state != nullptr && state->IsCampaignStarted() && OnAction::Exists("on_death"))
        OnAction::Fire("on_death", *this, nullptr, nullptr);

    CLandedTitle& headTitle = CTitleDatabase::Instance().GetReligiousHeadTitle(GetReligion());
    const bool wasHead = WasReligiousHead(*this, headTitle);
    CCharacter& local = CCurrentGameState::GetLocalCharacter();
    CString oldHeadName;
    const bool announceHead = sendMessages && wasHead && &local.GetReligion() == &GetReligion();
    if (announceHead)
        oldHeadName = GetTitledFirstName(headTitle, true, true);

    if (HasValidJob())
        RemoveJobTitle(false, this != &local, 2);
    RemoveAllMinorTitles(true, 2);

    death.titlesBefore = GetDemesne().GetTitles();
    if (!death.titlesBefore.empty())
        death.firstTitle = death.titlesBefore.front();
    else if (!m_OwnTitles.empty())
        death.firstTitle = m_OwnTitles.front();
    else
        death.firstTitle = &GetNullTitle();
    death.primaryTitle = &GetHighestNonViceroyaltyTitle();
    if (death.firstTitle->IsValid() && death.firstTitle->HasFlag(TITLE_FLAG_DYNASTY_TITLE_NAMES) &&
        GetDynasty().IsValid())
        SetFlag(CHARACTER_DYNASTY_NAMED_TITLE, true);

    CPersistentId primaryHeirId;
    death.heir = &PassOnTitles(GetNullCharacter(), false, &primaryHeirId, &death.receivers, false);
    death.primaryHeir = primaryHeirId.GetId() != 0 ? &Find(primaryHeirId) : &GetNullCharacter();
    death.primaryHolder = &death.primaryTitle->GetHolder();
    death.sendMessages = sendMessages;

    if (death.firstTitle->GetTier() >= TITLE_TIER_KINGDOM) {
        if (CCharRulerData* mother = m_Mother->GetRulerData())
            mother->m_Flags4 |= RULER4_LOW;
        for (CCharacter* child : m_Children) {
            if (CCharRulerData* data = child->GetRulerData())
                data->m_Flags4 |= RULER4_LOW;
        }
    }
    if (!m_Spouses.empty()) {
        if (CCharRulerData* spouse = m_Spouses.back()->GetRulerData())
            spouse->m_Flags4 |= RULER4_LOW;
    }

    if (announceHead && death.primaryHeir->IsValid()) {
        CMessageVariables variables;
        variables.Add("REL_HEAD_TITLE", headTitle.GetName());
        variables.Add("OLD_REL_HEAD", oldHeadName);
        variables.Add("NEW_REL_HEAD", death.primaryHeir->GetTitledFirstName(headTitle, true, true));
        CMessageHandler::Instance().PostCharacterMessage("REL_HEAD_SUCCESSION", variables, &local, this,
                                                         death.primaryHeir, nullptr, 0, nullptr);
    }

    // The crusades aimed at the dead turn on the new holder of its primary title, and its own pledges end.
    if (death.primaryHolder->IsValid() && death.primaryHolder != this && GetRealmBlock() != nullptr &&
        (GetRealmBlock()->m_Flags2 & REALM2_CRUSADE_TARGET) != 0)
        RetargetCrusades(*death.primaryHolder);
    UnpledgeCrusades();

    if (state != nullptr) {
        for (CWar* war : CopyDeathWarList(*state)) {
            if (!DeathWarIsLive(*state, war))
                continue;
            if (DeathListHas(war->GetDefenders(), *this))
                war->RemoveDefender(*this);
            else if (DeathListHas(war->GetAttackers(), *this))
                war->RemoveAttacker(*this);
        }
    }

    HandOverEstate(death);
}
