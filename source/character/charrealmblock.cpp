// Creation of a character's realm block with its demesne.
#include "source/character/charrealmblock.h"

#include "source/ai/realmai.h"
#include "source/character/character.h"
#include "source/demesne/demesne.h"
#include "source/objective/faction.h"
#include "source/objective/objective.h"

CCharRealmBlock::CCharRealmBlock(CCharacter& owner)
    : m_Demesne(std::make_unique<CDemesne>(owner)), m_PreferredAuthority(&owner), m_Overlord(&GetNullCharacter()),
      m_ThirdLink(&GetNullCharacter()), m_Owner(&owner)
{
}

CCharRealmBlock::~CCharRealmBlock() = default;
