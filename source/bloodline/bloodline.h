// CBloodline: a bloodline founded during the campaign, kept in the world state's record pool.
#pragma once

#include "source/gamestate/poolrecord.h"

class CGuardedObjectBase;

class CBloodline : public CPoolRecord
{
public:
    // The shared null bloodline that failed look-ups return, in read-only memory; never valid.
    static CBloodline& GetNull();
    // Where it lives; the start-up makes it before any database loads.
    static CGuardedObjectBase& GetNullStore();
};
