// CWonderUpgrade: an upgrade built on a wonder, kept in the world state's record pool.
#pragma once

#include "source/gamestate/poolrecord.h"

class CGuardedObjectBase;

class CWonderUpgrade : public CPoolRecord
{
public:
    // The shared null wonder upgrade that failed look-ups return, in read-only memory; never valid.
    static CWonderUpgrade& GetNull();
    // Where it lives; the start-up makes it before any database loads.
    static CGuardedObjectBase& GetNullStore();
};
