// CScope: its objects.
#include "source/script/scope.h"

#include "source/character/character.h"
#include "source/title/landedtitle.h"

CScope::CScope() : m_Character(&GetNullCharacter()), m_Title(&GetNullTitle())
{
}

CScope::CScope(CCharacter& character, CLandedTitle& title) : m_Character(&character), m_Title(&title)
{
}
