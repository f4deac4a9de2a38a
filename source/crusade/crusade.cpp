// CCrusade: a new crusade of a religion.
#include "source/crusade/crusade.h"

#include "source/character/character.h"

CCrusade::CCrusade(CReligionInstance& religion) : m_Religion(&religion), m_TargetCharacter(&GetNullCharacter())
{
}
