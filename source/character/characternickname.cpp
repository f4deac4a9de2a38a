// CCharacter: the nickname a character is known by.
#include "source/character/character.h"
#include "source/nickname/nickname.h"

void CCharacter::GiveNickname(const CNickname& nickname)
{
    m_Nickname = nickname.IsValid() ? &nickname : &GetNullNickname();
}

void CCharacter::RemoveNickname(const CNickname& nickname)
{
    if (m_Nickname == &nickname)
        m_Nickname = &GetNullNickname();
}
