// The court-population registry: marks of characters whose court links may have changed.
#include "source/character/courtpopulationregistry.h"

#include "source/character/character.h"

void CCourtPopulationRegistry::MarkCharacter(const CCharacter& character)
{
    if (character.IsValid())
        CCharacter::NoteEmployerChange();
}

CCourtPopulationRegistry& GetCourtPopulationRegistry()
{
    static CCourtPopulationRegistry registry;
    return registry;
}
