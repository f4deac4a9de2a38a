// COffmapPower: a power outside the map, kept in the world state's record pool.
#pragma once

#include "source/gamestate/poolrecord.h"

class CGuardedObjectBase;

class COffmapPower : public CPoolRecord
{
public:
    // The shared null offmap power that failed look-ups return, in read-only memory; never valid.
    static COffmapPower& GetNull();
    // Where it lives; the start-up makes it before any database loads.
    static CGuardedObjectBase& GetNullStore();
    // The power's work of each day.
    void UpdateDaily();
};
