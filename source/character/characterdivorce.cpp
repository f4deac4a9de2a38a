// CCharacter: the end of a marriage.
#include "source/character/character.h"
#include "source/character/charrulerdata.h"

void CCharacter::DivorceWithOnAction(CCharacter& first, CCharacter& second)
{
    if (!second.IsValid())
        return;
    BreakMarriageTies(first, second, true, true);
    first.RemoveSpouse(second);
    second.RemoveSpouse(first);
    for (CCharacter* side : {&first, &second}) {
        if (CCharRulerData* ruler = side->GetRulerData(); ruler != nullptr)
            ruler->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
    }
}
