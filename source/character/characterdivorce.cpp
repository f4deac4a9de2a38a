// Divorce: the end of a marriage on both sides.
#include "source/character/character.h"

void CCharacter::Divorce(CCharacter& first, CCharacter& second, bool message)
{
    if (!first.IsValid() || !second.IsValid())
        return;
    BreakMarriageTies(first, second, true, message);
    first.RemoveSpouse(second);
    second.RemoveSpouse(first);
    first.AddFormerSpouse(second);
    second.AddFormerSpouse(first);
    first.RemoveConsort(second);
    second.RemoveConsort(first);
}
