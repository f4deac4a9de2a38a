// CArtifact: an artifact that a character owns, kept in the world state's record pool.
#pragma once

#include "source/gamestate/poolrecord.h"

class CGuardedObjectBase;

class CArtifact : public CPoolRecord
{
public:
    // The shared null artifact that failed look-ups return, in read-only memory; never valid.
    static CArtifact& GetNull();
    // Where it lives; the start-up makes it before any database loads.
    static CGuardedObjectBase& GetNullStore();
};
