// Marrying two characters.
#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"

void Marry(CCharacter& first, CCharacter& second, bool, bool, bool)
{
    // Neither stays the consort of anyone.
    for (CCharacter* partner : {&first, &second}) {
        const CCharRulerData* ruler = partner->GetRulerData();
        if (ruler != nullptr && ruler->m_ConsortOf != nullptr && ruler->m_ConsortOf->IsValid())
            ruler->m_ConsortOf->RemoveConsort(*partner);
    }
    if (!first.IsSpouse(second))
        first.AddSpouse(second);
    if (!second.IsSpouse(first))
        second.AddSpouse(first);
}
