// CCharacter: the opinion of another character as windows and localised texts show it: the value with its
// explanation expanded, the coloured number and the tooltip with its heading.
#include <memory>

#include "korvathlib/localizationscopecontext.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/opinionquery.h"
#include "source/gamestate/currentgamestate.h"
#include "source/script/scope.h"
#include "source/title/landedtitle.h"
#include "source/tooltiptext.h"

namespace {

// Green above 0, red below, yellow at 0.
CString OpinionTextColour(int32_t value)
{
    CString colour(1, COLOR_ESCAPE);
    colour += value > 0 ? "G" : value < 0 ? "R" : "Y";
    return colour;
}

CString OpinionTextNumber(int32_t value)
{
    return OpinionTextColour(value) + ToString(value) + COLOR_ESCAPE + "W";
}

// The heading key's text with its variables; the key itself when no text defines it.
CString OpinionTextHeading(const char* key, std::initializer_list<std::pair<const char*, CString>> variables)
{
    if (!HasLocalization(key))
        return key;
    CLocalizedText text = GetLocalizedText(key);
    for (const auto& [name, value] : variables)
        text.AddVariable(name, value);
    return Localize(text);
}

}  // namespace

int32_t CCharacter::GetOpinionValue(const CCharacter& other, CString* explanation, bool asLiege, bool closeKin,
                                    bool) const
{
    COpinionQuery query(*this, other);
    query.viewer = &CCurrentGameState::GetLocalCharacter();
    query.explanation = explanation;
    query.asLiege = asLiege;
    query.closeKin = closeKin;
    const int32_t value = GetOpinionOf(query);
    if (explanation == nullptr)
        return value;
    // The lines may name both: ROOT is this character, FROM the other.
    auto from = std::make_shared<CScope>();
    from->ResetToCharacter(const_cast<CCharacter*>(&other));
    CScope root;
    root.ResetToCharacter(const_cast<CCharacter*>(this));
    root.SetFrom(from);
    CLocalizationScopeContext context;
    context.SetScope(root);
    const CString lines = *explanation;
    context.Expand(*explanation, lines);
    return value;
}

CString CCharacter::GetOpinionText(const CCharacter& other, CString* explanation) const
{
    if (&other == this)
        return CString();
    return OpinionTextNumber(GetOpinionValue(other, explanation, false, false, false));
}

void CCharacter::GetOpinionTooltip(CTooltipText& tooltip, const CCharacter& other, bool ofLiege, bool longForm,
                                   bool asLiege) const
{
    tooltip = CTooltipText();
    if (&other == this)
        return;
    const int32_t value = GetOpinionValue(other, &tooltip.m_Description, asLiege, false, false);
    CString heading;
    if (longForm) {
        heading = OpinionTextHeading("CHAR_OPINION_OF_CHAR",
                                     {{"CHAR1", GetTitledFirstName(GetNamingTitle(), true, true)},
                                      {"CHAR2", other.GetTitledFirstName(other.GetNamingTitle(), true, true)}});
    } else {
        const char* key = ofLiege ? "OPINION_OF_LIEGE" : asLiege ? "OPINION_OF_CHAR_AS_LIEGE" : "OPINION_OF_CHAR";
        heading = OpinionTextHeading(key, {{"CHAR", other.GetFirstName(other.GetPrimaryTitle(), nullptr)}});
    }
    tooltip.m_Text = heading + ": " + OpinionTextNumber(value);
}
