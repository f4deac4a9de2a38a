// The marriage rules of a character: how many wives it may have.
#include "source/character/character.h"
#include "source/religion/religion.h"

int32_t CCharacter::GetMaxWives() const
{
    return IsFemale() ? 1 : m_Religion->GetMaxWives();
}
