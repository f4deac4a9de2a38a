// CCharacter: keeping a ruler landed when it is about to lose its last holding.
#include <vector>

#include "source/character/character.h"

// Nothing is taken back yet: a nomad's clan holding and a vassal's barony or county stay where they are.
bool CCharacter::KeepLandAsNomad(const std::vector<CCharacter*>*, CCharacter&, CLandedTitle*)
{
    return false;
}
