// CCharacter: joining and leaving coalitions, the membership test and the revalidation of a character's
// coalitions.
#include <algorithm>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/coalition.h"
#include "source/character/diplomaticrelation.h"
#include "source/gamestate/currentgamestate.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/orvelidler/orvelidler.h"
#include "source/title/landedtitle.h"

namespace {

// The in-game view's refresh of the diplomacy screens after a coalition changed.
void RefreshCoalitionViews()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr || state->GetInterface() == nullptr)
        return;
    state->GetInterface()->RefreshById(26);
    state->GetInterface()->RefreshById(7);
}

void PostCoalitionMessage(const char* key, CCharacter& member, CCharacter& target, CLandedTitle& title)
{
    CMessageVariables variables;
    variables.Add("TARGET", target.GetNameWithDynasty(title));
    variables.Add("MEMBER", member.GetNameWithDynasty(member.GetPrimaryTitle()));
    CCharacter* recipients[] = {&CCurrentGameState::GetLocalCharacter()};
    CMessageHandler::Instance().PostMessage(key, variables, recipients, &member, &target, nullptr, 0, nullptr);
}

}  // namespace

void CCharacter::JoinCoalition(CLandedTitle& title, CCharacter& target, bool notify)
{
    if (!IsValid() || !target.IsValid() || this == &target)
        return;
    CCharRealmBlock* targetBlock = target.GetRealmBlock();
    CCoalition* coalition = targetBlock != nullptr ? targetBlock->m_CoalitionAgainstMe : nullptr;
    const bool founded = coalition == nullptr;
    if (founded) {
        CCurrentGameState* state = CCurrentGameState::AccessInstance();
        if (state == nullptr)
            return;
        coalition = &state->NewCoalition(title, target, *this);
        target.EnsureRealmBlock().m_CoalitionAgainstMe = coalition;
    }
    CCharRealmBlock& block = EnsureRealmBlock();
    if (std::find(block.m_MyCoalitions.begin(), block.m_MyCoalitions.end(), coalition) == block.m_MyCoalitions.end()) {
        block.m_MyCoalitions.push_back(coalition);
        if (!founded)
            coalition->AddMember(*this);
        CDiplomaticRelation& relation = target.GetOrCreateRelationWith(*this, false);
        if (relation.IsValid())
            relation.m_Coalition = coalition;
        if (notify)
            PostCoalitionMessage(founded ? "COALITION_STARTED" : "COALITION_JOINED", *this, target, title);
    } else {
        return;
    }
    RefreshCoalitionViews();
}

void CCharacter::LeaveCoalition(CCoalition& coalition, CCharacter& target, bool notify)
{
    bool wasMember = false;
    if (CCharRealmBlock* block = GetRealmBlock()) {
        auto found = std::find(block->m_MyCoalitions.begin(), block->m_MyCoalitions.end(), &coalition);
        wasMember = found != block->m_MyCoalitions.end();
        if (wasMember)
            block->m_MyCoalitions.erase(found);
    }
    coalition.RemoveMember(*this);
    if (coalition.GetMembers().empty()) {
        coalition.Detach();
        coalition.SetActive(false);
    }
    if (m_RulerData != nullptr && target.IsValid() && &target != this) {
        for (CDiplomaticRelation* relation : {&GetRelationWith(target), &target.GetRelationWith(*this)}) {
            if (relation->IsValid() && relation->m_Coalition == &coalition)
                relation->m_Coalition = nullptr;
        }
    }
    if (!wasMember)
        return;
    if (notify)
        PostCoalitionMessage(coalition.IsActive() ? "COALITION_LEFT" : "COALITION_DISSOLVED", *this, target,
                             coalition.GetTitle());
    RefreshCoalitionViews();
}

void CCharacter::LeaveCoalitionOf(CCoalition& coalition, bool notify)
{
    LeaveCoalition(coalition, coalition.GetTarget(), notify);
}

bool CCharacter::IsInCoalitionAgainst(const CCharacter& other) const
{
    const CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr)
        return false;
    return std::any_of(block->m_MyCoalitions.begin(), block->m_MyCoalitions.end(),
                       [&other](const CCoalition* coalition) { return &coalition->GetTarget() == &other; });
}

void CCharacter::RevalidateCoalitions()
{
    CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr)
        return;
    if (block->m_CoalitionAgainstMe != nullptr)
        block->m_CoalitionAgainstMe->Revalidate();
    // Revalidation may take entries out of the list while it is walked.
    for (size_t index = block->m_MyCoalitions.size(); index-- > 0;) {
        if (index < block->m_MyCoalitions.size())
            block->m_MyCoalitions[index]->Revalidate();
    }
}
