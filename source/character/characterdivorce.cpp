// CCharacter: the end of a marriage, the court a divorced character goes to, and the families and rulers a
// character counts as allied through marriages, pacts and the wars it leads.
#include <algorithm>
#include <memory>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character_manager/charactermanager.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/war/war.h"

namespace {

bool IsDivorceAlive(const CCharacter& character)
{
    return character.IsValid() && character.IsLivingNotDying();
}

void EraseFirstDivorceEntry(std::vector<CCharacter*>& list, const CCharacter& character)
{
    auto found = std::find(list.begin(), list.end(), &character);
    if (found != list.end())
        list.erase(found);
}

void MarkDivorceModifiersDirty(CCharacter& character)
{
    if (CCharRulerData* ruler = character.GetRulerData(); ruler != nullptr)
        ruler->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
}

bool IsListedAlly(const std::vector<CCharacter*>& allies, const CCharacter& character)
{
    return std::find(allies.begin(), allies.end(), &character) != allies.end();
}

// Blood kin and their kin marriages through which a betrothal ties two families.
bool IsBetrothalTieKind(int32_t kind)
{
    return (kind >= 0 && kind <= 25) || kind == 31 || kind == 32 || (kind >= 40 && kind <= 44) ||
           (kind >= 46 && kind <= 52) || kind == 54 || kind == 55;
}

// The narrower set for spouses: kin marriages of siblings, parents and children do not tie.
bool IsSpouseTieKind(int32_t kind)
{
    return (kind >= 0 && kind <= 25) || kind == 43 || kind == 44 || kind == 46 || kind == 47 || kind == 51 ||
           kind == 52 || kind == 54 || kind == 55;
}

// The partner, when valid, and its close family join the candidates.
void AddPartnerAllies(const CCharacter& character, CCharacter& partner, std::vector<CCharacter*>& allies)
{
    const auto add = [&](CCharacter& candidate) {
        if (character.HasNonAggressionPactWith(candidate) && !IsListedAlly(allies, candidate))
            allies.push_back(&candidate);
    };
    if (IsDivorceAlive(partner))
        add(partner);
    std::vector<CCharacter*> family;
    partner.GetCloseFamily(family, true, true, true, true, true);
    for (CCharacter* relative : family)
        add(*relative);
}

void AddMarriageAllies(const CCharacter& character, const CCharacter& member, std::vector<CCharacter*>& allies)
{
    for (CCharacter* spouse : member.GetSpouses())
        AddPartnerAllies(character, *spouse, allies);
    if (member.GetBetrothed().IsValid())
        AddPartnerAllies(character, member.GetBetrothed(), allies);
}

}  // namespace

void CCharacter::Divorce(CCharacter& character, CCharacter& spouse, bool message)
{
    // A spouse already dead left no ties to break.
    if (IsDivorceAlive(character) && IsDivorceAlive(spouse) && character.IsSpouse(spouse))
        BreakMarriageTies(character, spouse, true, message);
    EraseFirstDivorceEntry(character.m_Spouses, spouse);
    EraseFirstDivorceEntry(spouse.m_Spouses, character);
    if (CCharRulerData* ruler = character.GetRulerData(); ruler != nullptr)
        EraseFirstDivorceEntry(ruler->m_Consorts, spouse);
    if (CCharRulerData* ruler = spouse.GetRulerData(); ruler != nullptr)
        EraseFirstDivorceEntry(ruler->m_Consorts, character);
}

void CCharacter::DivorceWithOnAction(CCharacter& character, CCharacter& spouse)
{
    if (!spouse.IsValid())
        return;
    Divorce(character, spouse, true);
    MarkDivorceModifiersDirty(character);
    MarkDivorceModifiersDirty(spouse);
    OnAction::Fire("on_divorce", spouse, nullptr, nullptr);
    LeaveCourtAfterDivorce(character, spouse);
    LeaveCourtAfterDivorce(spouse, character);
}

void CCharacter::LeaveCourtAfterDivorce(CCharacter& character, CCharacter& former)
{
    if (character.IsValid() && former.IsValid())
        character.GetRelationWith(former).SetFlag2(DIPLO2_MATRILINEAL_UNION, false);
    MarkDivorceModifiersDirty(character);
    if (character.IsLanded())
        return;
    const CCharacter& latest = character.GetLatestSpouse(false);
    if (!character.m_Spouses.empty() && IsDivorceAlive(latest))
        return;
    std::vector<CCharacter*> candidates = {&character.GetFather(), &character.GetMother()};
    candidates.insert(candidates.end(), character.m_Children.begin(), character.m_Children.end());
    for (CCharacter* parent : {&character.GetFather(), &character.GetMother()}) {
        if (parent->IsValid())
            candidates.insert(candidates.end(), parent->GetChildren().begin(), parent->GetChildren().end());
    }
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    for (CCharacter* candidate : candidates) {
        if (candidate == &character || !IsDivorceAlive(*candidate) || !candidate->IsLanded())
            continue;
        if (state != nullptr)
            state->GetCharacterManager().MoveToCourt(character, *candidate, character, false, false, false, true, true);
        return;
    }
}

bool CCharacter::IsMarriedIntoFamilyOf(const CCharacter& character, const CCharacter& other, CCharacter*& married,
                                       CCharacter*& partner)
{
    CCharacter& betrothed = character.GetBetrothed();
    CCharacter& self = const_cast<CCharacter&>(character);
    if (betrothed.IsValid() && IsBetrothalTieKind(betrothed.GetRelationKind(other, true))) {
        married = &self;
        partner = &betrothed;
        return IsDivorceAlive(character) && IsDivorceAlive(betrothed);
    }
    for (CCharacter* spouse : character.GetSpouses()) {
        if (!IsSpouseTieKind(spouse->GetRelationKind(other, true)))
            continue;
        married = &self;
        partner = spouse;
        return IsDivorceAlive(character) && IsDivorceAlive(*spouse);
    }
    return false;
}

bool CCharacter::FindMarriageTie(const CCharacter& first, const CCharacter& second, CCharacter*& married,
                                 CCharacter*& partner)
{
    if (IsMarriedIntoFamilyOf(first, second, married, partner) ||
        IsMarriedIntoFamilyOf(second, first, partner, married))
        return true;
    std::vector<CCharacter*> family;
    first.GetCloseFamily(family, true, true, true, false, false);
    for (const CCharacter* relative : family) {
        if (IsMarriedIntoFamilyOf(*relative, second, married, partner))
            return true;
    }
    family.clear();
    second.GetCloseFamily(family, true, true, true, false, false);
    for (const CCharacter* relative : family) {
        if (IsMarriedIntoFamilyOf(*relative, first, married, partner))
            return true;
    }
    return false;
}

void CCharacter::GetAllies(const CCharacter& character, std::vector<CCharacter*>& allies)
{
    allies.reserve(allies.size() + 64);
    std::vector<CCharacter*> family;
    character.GetCloseFamily(family, true, true, true, true, true);
    for (CCharacter* member : family) {
        AddMarriageAllies(character, *member, allies);
        if (character.HasNonAggressionPactWith(*member) && !IsListedAlly(allies, *member))
            allies.push_back(member);
    }
    AddMarriageAllies(character, character, allies);
    const CCharRulerData* ruler = character.GetRulerData();
    if (ruler == nullptr)
        return;
    for (const SRelationEntry& entry : ruler->m_Relations) {
        if (!entry.relation || !entry.relation->IsValid() || !entry.relation->Has(DIPLO_ALLIANCE))
            continue;
        CCharacter& other = entry.relation->GetOther(character);
        if (!IsListedAlly(allies, other))
            allies.push_back(&other);
    }
}

void CCharacter::GetWarAllies(const CCharacter& character, std::vector<CCharacter*>& allies)
{
    const CCharRealmBlock* block = character.GetRealmBlock();
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (block == nullptr || (block->m_Flags & REALM_AT_WAR) == 0 || state == nullptr)
        return;
    for (const std::unique_ptr<CWar>& war : state->GetActiveWars()) {
        const std::vector<CCharacter*>& attackers = war->GetAttackers();
        const std::vector<CCharacter*>& defenders = war->GetDefenders();
        const std::vector<CCharacter*>* side = nullptr;
        if (!attackers.empty() && attackers.front() == &character)
            side = &attackers;
        else if (!defenders.empty() && defenders.front() == &character)
            side = &defenders;
        if (side == nullptr)
            continue;
        for (CCharacter* member : *side) {
            if (member != &character && !IsListedAlly(allies, *member))
                allies.push_back(member);
        }
    }
}
