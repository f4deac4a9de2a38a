// COpinionQuery: one question of how much a character likes another, with the identity and trait terms
// that follow from who the two are.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CCharacter;

class COpinionQuery
{
public:
    COpinionQuery(const CCharacter& observer, const CCharacter& judged);

    // The observer whose opinion is asked and the character it judges.
    const CCharacter* from;
    const CCharacter* toward;
    // Hidden things are judged from this character's side; the null character judges nothing hidden.
    const CCharacter* viewer;
    // Each term appends its line when present; absent, no text is built at all.
    CString* explanation = nullptr;
    // Treat toward as from's liege for the vassal terms.
    bool asLiege = false;
    // The caller knows the two are spouses or parent and child.
    bool closeKin = false;

    // The trait terms, then dynasty, religion penalties, the modifier kinds toward's totals carry and the
    // church terms. The ambition flag is shared by every term of one opinion.
    int32_t GetIdentityOpinion(uint8_t& ambition) const;
    // The trait terms alone.
    int32_t GetTraitOpinion(uint8_t& ambition, bool church) const;
};

// "HIDDEN_COLON_VALUE" with VALUE set to the value text.
CString LocalizeHiddenValue(const CString& value);
