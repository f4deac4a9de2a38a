// CFocusType: the weight of a focus for a character.
#include "source/focus/focustype.h"

#include "source/character/character.h"
#include "source/script/scope.h"
#include "source/title/landedtitle.h"

CFixedPoint CFocusType::GetWeight(CCharacter& character) const
{
    const CScope scope(character, GetNullTitle());
    if (m_Potential.GetChildCount() > 0 && !m_Potential.Evaluate(scope))
        return CFixedPoint();
    return m_Weight.ComputeFactor(scope);
}
