// CCourtPopulationRegistry: the one place told of every character whose employer or host may have changed,
// so that the counts of courts are made again.
#pragma once

class CCharacter;

class CCourtPopulationRegistry
{
public:
    // Notes that the character's court links may have changed; nothing for an invalid character.
    void MarkCharacter(const CCharacter& character);
};

// The program's registry.
CCourtPopulationRegistry& GetCourtPopulationRegistry();
