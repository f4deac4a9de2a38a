// CObjective: an ambition or plot a character pursues, kept in its realm block until it ends.
#pragma once

#include <cstdint>

class CCharacter;

class CObjective
{
public:
    CObjective() = default;
    CObjective(const CObjective&) = delete;
    CObjective& operator=(const CObjective&) = delete;
    virtual ~CObjective() = default;

    // Ends the objective for its owner: the owner's list lets go of it (and so destroys it). The reason
    // says why (0: the owner died); silent posts nothing.
    virtual void End(CCharacter& owner, int32_t reason, bool silent);
};
