// CCharacter: the court a character lives at.
#include "source/character/character.h"

void CCharacter::AddToCourt(CCharacter& character, CCharacter& host)
{
    if (!character.IsValid())
        return;
    character.SetHost(host);
}
