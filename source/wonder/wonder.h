// CWonder: a wonder built in a province, kept in the world state's record pool.
#pragma once

#include "source/gamestate/poolrecord.h"

class CGuardedObjectBase;

class CWonder : public CPoolRecord
{
public:
    // The shared null wonder that failed look-ups return, in read-only memory; never valid.
    static CWonder& GetNull();
    // Where it lives; the start-up makes it before any database loads.
    static CGuardedObjectBase& GetNullStore();
};
