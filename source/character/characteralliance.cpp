// CCharacter: who may ally with whom, the end of an alliance or pact when its marriage ties are gone, and
// broken betrothals with the ties their unions made.
#include <vector>

#include "korvathlib/base/valueformat.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/gamestate/currentgamestate.h"
#include "source/localizationhelpers.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

// Blood kin from parents and children to uncles, aunts, nephews and nieces, also when married to each
// other (siblings married to each other excepted).
bool IsAllianceKinKind(int32_t kind)
{
    return (kind >= 0 && kind <= 25) || kind == 43 || kind == 44 || kind == 46 || kind == 47 || kind == 51 ||
           kind == 52 || kind == 54 || kind == 55;
}

void AppendAllianceRequirement(CString* tooltip, bool met, const CString& text)
{
    if (tooltip == nullptr)
        return;
    *tooltip += FormatRequirementMark(met, "\xA7!");
    *tooltip += text;
    *tooltip += "\n";
}

bool IsLivingBetrothed(const CCharacter& character)
{
    return character.IsValid() && character.IsLivingNotDying();
}

void PostAllianceMessage(const char* type, CMessageVariables& variables, CCharacter& first, CCharacter& second)
{
    CCharacter* recipients[] = {&first, &second};
    CMessageHandler::Instance().PostMessage(type, variables, recipients, &first, &second, nullptr, 0, nullptr);
}

}  // namespace

bool CCharacter::CanFormAllianceWith(const CCharacter& other, CString* tooltip, bool countPacts) const
{
    if (GetWarWith(other) != nullptr)
        return false;
    bool kin = IsAllianceKinKind(GetRelationKind(other, true)) || &GetFather() == &other || &GetMother() == &other ||
               &other.GetFather() == this || &other.GetMother() == this;
    if (countPacts && !kin) {
        const CDiplomaticRelation& relation = GetRelationWith(other);
        kin = relation.IsValid() && (relation.Has(DIPLO_NON_AGGRESSION_PACT) || relation.Has(DIPLO_ALLIANCE));
    }
    if (tooltip != nullptr)
        AppendAllianceRequirement(
            tooltip, kin,
            LocalizeWithVar("HAS_CLOSE_RELATIVE_OR_NON_AGGRESSION_PACT_WITH", "NAME", other.GetDisplayName()));
    const bool linked = &other != this && (IsVassalOf(other, false) || other.IsVassalOf(*this, false));
    if (tooltip != nullptr)
        AppendAllianceRequirement(tooltip, !linked,
                                  LocalizeWithVar("NOT_LIEGE_OR_VASSAL_OF", "NAME", other.GetDisplayName()));
    const CLandedTitle& first = other.GetPrimaryTitle();
    if (first.IsValid() && first.HasFlag(TITLE_FLAG_LANDLESS)) {
        AppendAllianceRequirement(tooltip, false, LocalizeKnownKey("FORM_ALLIANCE_NOT_LANDLESS"));
        return false;
    }
    return kin && !linked;
}

void DissolveAllianceOrPact(CCharacter& first, CCharacter& second, bool message)
{
    CDiplomaticRelation& relation = first.GetRelationWith(second);
    const bool alliance = (relation.Has(DIPLO_ALLIANCE) || !(relation.m_TempAlliance < CCharacter::Today())) &&
                          relation.IsValid() && !first.CanFormAllianceWith(second, nullptr, false);
    if (message && first.IsLanded() && second.IsLanded()) {
        CMessageVariables variables;
        variables.Add("FIRST", first.GetNameWithDynasty(GetNullTitle()))
            .Add("SECOND", second.GetNameWithDynasty(GetNullTitle()));
        PostAllianceMessage(alliance ? "ALLIANCE_DISSOLVED" : "NON_AGG_PACT_DISSOLVED", variables, first, second);
    }
    if (!alliance)
        return;
    relation.SetFlag(DIPLO_ALLIANCE, false);
    CCharacter& one = relation.GetFirst();
    CCharacter& two = relation.GetSecond();
    CMessageVariables variables;
    variables.Add("CHAR", one.GetTitledFirstName(one.GetPrimaryTitle(), true, false))
        .Add("ALLY", two.GetTitledFirstName(two.GetPrimaryTitle(), true, false));
    PostAllianceMessage("ALLIANCE_BROKEN", variables, one, two);
}

void CCharacter::BreakBetrothal(bool message, bool dissolve)
{
    if (m_RulerData == nullptr)
        return;
    CCharacter& betrothed = *m_RulerData->m_Betrothed;
    if (!IsLivingBetrothed(betrothed))
        return;
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->IsGameRunning())
        betrothed.GetRelationWith(*this).SetFlag2(DIPLO2_BETROTHAL_FROM_FAVOR, false);
    BreakMarriageTies(*this, betrothed, dissolve, message);
    if (CCharRulerData* other = betrothed.GetRulerData(); other != nullptr && other->m_Betrothed == this)
        other->m_Betrothed = &GetNullCharacter();
    m_RulerData->m_Betrothed = &GetNullCharacter();
}

CCharacter& CCharacter::RemoveTieFromRelatives(CCharacter& character, CCharacter& partner, bool dissolve, bool message)
{
    std::vector<CCharacter*> family;
    character.GetCloseFamily(family, true, true, true, true, false);
    for (CCharacter* relative : family) {
        if (relative == &partner)
            continue;
        CDiplomaticRelation& relation = relative->GetRelationWith(partner);
        if (!relation.IsValid() || !relation.HasMarriageTie(character.GetId(), partner.GetId()))
            continue;
        relation.RemoveMarriageTie(character.GetId(), partner.GetId());
        if (dissolve && relation.GetMarriageTies().empty() && !relation.Has(DIPLO_ALLIANCE))
            DissolveAllianceOrPact(partner, *relative, message);
        return *relative;
    }
    return character;
}

void CCharacter::BreakMarriageTies(CCharacter& character, CCharacter& partner, bool dissolve, bool message)
{
    if (dissolve) {
        const CDiplomaticRelation& own = character.GetRelationWith(partner);
        if (own.GetMarriageTies().empty() && !own.Has(DIPLO_ALLIANCE))
            DissolveAllianceOrPact(character, partner, message);
    }
    CCharacter& a = RemoveTieFromRelatives(character, partner, dissolve, message);
    CCharacter& b = RemoveTieFromRelatives(partner, character, dissolve, message);
    if (&a == &character || &b == &partner || &a == &b)
        return;
    CDiplomaticRelation& relation = a.GetRelationWith(b);
    if (!relation.IsValid())
        return;
    relation.RemoveMarriageTie(character.GetId(), partner.GetId());
    if (!dissolve || relation.Has(DIPLO_ALLIANCE))
        return;
    if (a.IsSpouse(b) || (a.GetRulerData() != nullptr && a.GetRulerData()->m_Betrothed == &b))
        return;
    if (relation.GetMarriageTies().empty())
        DissolveAllianceOrPact(a, b, message);
}
