// CCharacter: tributary bonds, favours and pact re-checks kept in the relation records a character shares:
// who pays whom, how the bonds pass on or end at succession and at vassalisation, and who owes favours.
#include <algorithm>
#include <vector>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/demesne/demesne.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/title/landedtitle.h"
#include "source/tributary/tributarytype.h"

namespace {

// The suzerain of an active bond: the party that is not the tributary.
CCharacter& BondSuzerain(const CDiplomaticRelation& relation)
{
    if (!relation.GetTributary().IsActive())
        return GetNullCharacter();
    return relation.GetOther(relation.GetTributary().GetTributary());
}

CCharacter& BondTributary(const CDiplomaticRelation& relation)
{
    return relation.GetTributary().IsActive() ? relation.GetTributary().GetTributary() : GetNullCharacter();
}

// Valid and living at today's date, the dying mark aside.
bool TributaryPartyLives(const CCharacter& character)
{
    return character.IsValid() && character.IsLivingNotDying();
}

void PostTributaryMessage(const char* key, const CMessageVariables& variables, CCharacter& recipient, CCharacter& main,
                          CCharacter& second, bool replace)
{
    CMessageHandler& messages = CMessageHandler::Instance();
    if (replace) {
        CCharacter* recipients[] = {&recipient};
        messages.PostMessage(key, variables, recipients, &main, &second, nullptr, 0, nullptr);
    } else {
        messages.PostCharacterMessage(key, variables, &recipient, &main, &second, nullptr, 0, nullptr);
    }
}

CMessageVariables BondVariables(CCharacter& tributary, CCharacter& suzerain, const CCharacter& departing)
{
    CMessageVariables variables;
    variables.Add("TRIBUTARY", tributary.GetDisplayName());
    variables.Add("SUZERAIN", suzerain.GetDisplayName());
    variables.Add("DEAD_CHAR", departing.GetDisplayName());
    return variables;
}

}  // namespace

void CCharacter::GetTributaryPartners(std::vector<CCharacter*>& partners, bool tributariesOnly) const
{
    if (!IsValid() || !IsLivingNotDying() || m_RulerData == nullptr)
        return;
    for (const SRelationEntry& entry : m_RulerData->m_Relations) {
        const CDiplomaticRelation& relation = *entry.relation;
        if (!relation.GetTributary().IsActive())
            continue;
        CCharacter& tributary = BondTributary(relation);
        if (&tributary != this)
            partners.push_back(&tributary);
        else if (!tributariesOnly)
            partners.push_back(&BondSuzerain(relation));
    }
}

bool CCharacter::IsTributaryOf(const CCharacter& other, CDiplomaticRelation** relation) const
{
    if (!IsValid() || !IsLivingNotDying() || this == &other)
        return false;
    CDiplomaticRelation& found = GetRelationWith(other);
    if (relation != nullptr)
        *relation = &found;
    return found.IsValid() && &BondTributary(found) == this;
}

CCharacter& CCharacter::GetSuzerain(CString* type) const
{
    if (!IsValid() || !IsLivingNotDying() || m_RulerData == nullptr)
        return GetNullCharacter();
    for (const SRelationEntry& entry : m_RulerData->m_Relations) {
        const CDiplomaticRelation& relation = *entry.relation;
        if (&BondTributary(relation) == this) {
            if (type != nullptr)
                *type = relation.GetTributary().m_Type;
            return BondSuzerain(relation);
        }
    }
    return GetNullCharacter();
}

void CCharacter::InheritTributaryBonds(CCharacter& departing, CCharacter& explicitHeir, CCharacter& previousTopLiege,
                                       CCharacter& primaryHeir, bool replace)
{
    std::vector<CCharacter*> partners;
    departing.GetTributaryPartners(partners, false);

    if (replace) {
        for (CCharacter* partner : partners) {
            if (partner == &departing)
                continue;
            CDiplomaticRelation& next = partner->GetOrCreateRelationWith(explicitHeir, true);
            CDiplomaticRelation& old = partner->GetRelationWith(departing);
            CCharacter& tributary = &BondTributary(old) == &departing ? explicitHeir : *partner;
            if (next.IsValid())
                next.AccessTributary().Set(tributary.GetId(), old.GetTributary().m_Type);
            CMessageVariables variables = BondVariables(BondTributary(next), BondSuzerain(next), departing);
            variables.Add("INHERITOR", explicitHeir.GetDisplayName());
            PostTributaryMessage("TRIBUTARY_TRANSFER_INHERITANCE", variables, BondSuzerain(next), BondTributary(next),
                                 departing, true);
            if (next.IsValid() && next.GetTributary().IsActive())
                next.AccessTributary().m_IncomeTributePercentage = old.GetTributary().m_IncomeTributePercentage;
        }
    } else if (primaryHeir.IsValid()) {
        for (CCharacter* partner : partners) {
            if (partner == &departing || partner == &primaryHeir)
                continue;
            CDiplomaticRelation& next = partner->GetOrCreateRelationWith(primaryHeir, true);
            if (next.IsValid() && &BondSuzerain(next) == partner && &BondTributary(next) == &primaryHeir)
                continue;
            CDiplomaticRelation& old = partner->GetRelationWith(departing);
            const CString type = old.GetTributary().m_Type;
            const CTributaryType& kind = FindTributaryType(type);
            CCharacter& oldTributary = BondTributary(old);
            CCharacter& oldSuzerain = BondSuzerain(old);
            const bool departingPaid = &oldTributary == &departing;
            CMessageVariables variables = BondVariables(oldTributary, oldSuzerain, departing);
            if (departingPaid && kind.BreaksAtTributaryDeath()) {
                PostTributaryMessage("TRIBUTARY_LOST_TRIBUTARY_DEATH", variables, oldSuzerain, oldTributary, departing,
                                     false);
                if (next.IsValid())
                    next.AccessTributary().Clear();
                continue;
            }
            if (&oldSuzerain == &departing && kind.BreaksAtSuzerainDeath()) {
                PostTributaryMessage("TRIBUTARY_LOST_SUZERAIN_DEATH", variables, primaryHeir, oldTributary, departing,
                                     false);
                if (next.IsValid())
                    next.AccessTributary().Clear();
                continue;
            }
            CCharacter& topLiege = primaryHeir.GetTopLiege(false);
            if (departingPaid && &topLiege.GetPrimaryTitle() != &previousTopLiege.GetPrimaryTitle() &&
                kind.BreaksOnRealmChange()) {
                variables.Add("INHERITOR", primaryHeir.GetDisplayName());
                variables.Add("NEW_TOP_LIEGE", topLiege.GetDisplayName());
                PostTributaryMessage("TRIBUTARY_LOST_OUT_OF_REALM", variables, oldSuzerain, oldTributary, departing,
                                     false);
                if (next.IsValid())
                    next.AccessTributary().Clear();
                continue;
            }
            if (next.IsValid()) {
                next.AccessTributary().Set(departingPaid ? primaryHeir.GetId() : partner->GetId(), type);
                next.AccessTributary().m_IncomeTributePercentage = old.GetTributary().m_IncomeTributePercentage;
            }
            CMessageVariables passed = BondVariables(BondTributary(next), BondSuzerain(next), departing);
            passed.Add("INHERITOR", primaryHeir.GetDisplayName());
            PostTributaryMessage("TRIBUTARY_TRANSFER_INHERITANCE", passed, BondSuzerain(next), BondTributary(next),
                                 departing, false);
        }
    }

    for (CCharacter* partner : partners) {
        CDiplomaticRelation& old = partner->GetRelationWith(departing);
        if (old.IsValid())
            old.AccessTributary().Clear();
    }
}

int32_t CCharacter::EndTributaryBondsOnVassalization(CCharacter& newLiege)
{
    if (m_RulerData == nullptr)
        return 0;
    int32_t ended = 0;
    // Copies of the shares: the messages never touch the store, but a bond's end must not move it either.
    const std::vector<SRelationEntry> relations = m_RulerData->m_Relations;
    for (const SRelationEntry& entry : relations) {
        CDiplomaticRelation& relation = *entry.relation;
        if (&BondTributary(relation) != this)
            continue;
        CCharacter& suzerain = BondSuzerain(relation);
        relation.AccessTributary().Clear();
        CMessageVariables variables;
        variables.Add("SUZERAIN", suzerain.GetDisplayName());
        variables.Add("TRIBUTARY", GetDisplayName());
        variables.Add("CHAR", GetDisplayName());
        variables.Add("LIEGE", newLiege.GetDisplayName());
        CCharacter* recipients[] = {&suzerain};
        CMessageHandler::Instance().PostMessage("TRIBUTARY_LOST_VASSALIZED", variables, recipients, this, nullptr,
                                                nullptr, 0, nullptr);
        ++ended;
    }
    return ended;
}

namespace {

// The other parties of the character's relations whose favour mark stands on the character's side
// (theyOwe: the others owe it a favour) or on the other side.
void CollectFavorPartners(const CCharacter& character, bool theyOwe, std::vector<CCharacter*>& partners)
{
    partners.clear();
    const CCharRulerData* ruler = character.GetRulerData();
    if (ruler == nullptr)
        return;
    for (const SRelationEntry& entry : ruler->m_Relations) {
        const CDiplomaticRelation& relation = *entry.relation;
        if (&relation.GetFirst() == &relation.GetSecond())
            continue;
        const bool first = &relation.GetFirst() == &character;
        const uint8_t mark = first == theyOwe ? DIPLO_FIRST_FAVOR_STATUS : DIPLO_SECOND_FAVOR_STATUS;
        if (relation.Has(mark))
            partners.push_back(&relation.GetOther(character));
    }
}

}  // namespace

void CCharacter::GetFavorDebtors(const CCharacter& character, std::vector<CCharacter*>& debtors)
{
    CollectFavorPartners(character, true, debtors);
}

void CCharacter::GetFavorCreditors(const CCharacter& character, std::vector<CCharacter*>& creditors)
{
    CollectFavorPartners(character, false, creditors);
}

bool CCharacter::IsBeingRepaidFavor() const
{
    if (m_RulerData == nullptr)
        return false;
    return std::any_of(m_RulerData->m_Relations.begin(), m_RulerData->m_Relations.end(),
                       [this](const SRelationEntry& entry) {
                           return entry.relation->IsFavorInUseBy(entry.relation->GetOther(*this));
                       });
}

void CCharacter::RunPactRechecks()
{
    if (m_RulerData == nullptr)
        return;
    const std::vector<CCharacter*> queued = std::move(m_RulerData->m_PactRecheck);
    m_RulerData->m_PactRecheck.clear();
    for (CCharacter* other : queued) {
        CDiplomaticRelation& relation = GetRelationWith(*other);
        if (relation.IsValid())
            relation.RecomputePactFlags();
    }
}

void CCharacter::TakeTributeBondsFromTitles()
{
    for (const CLandedTitle* title : GetDemesne().GetTitles()) {
        for (const CLandedTitle* suzerainTitle : title->GetTributeSuzerains()) {
            CCharacter& suzerain = suzerainTitle->GetHolder();
            if (!suzerain.IsValid() || &suzerain == this)
                continue;
            CDiplomaticRelation& relation = suzerain.GetOrCreateRelationWith(*this, false);
            if (!relation.IsValid())
                continue;
            relation.AccessTributary().Set(GetId(), GetKeywordText(title->GetTributeType(*suzerainTitle)));
            const CFixedPoint64 share = title->GetTributePercentage(*suzerainTitle);
            // The history gives shares as fractions of 1; the bond keeps whole percent.
            if (share.GetRaw() >= 0)
                relation.AccessTributary().m_IncomeTributePercentage =
                    int32_t(share.GetRaw() * 100 / CFixedPoint64::Scale);
        }
    }
}
