// Taking a consort.
#include "source/character/character.h"
#include "source/character/charrulerdata.h"

void TakeConsort(CCharacter& lord, CCharacter& consort, bool)
{
    if (!consort.GetSpouses().empty())
        consort.Divorce(*consort.GetSpouses().back(), true);
    lord.AddConsort(consort);
}
