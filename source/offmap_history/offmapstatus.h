// COffmapStatus: a status an offmap power can be in, from common/offmap_powers/statuses.
#pragma once

#include "source/offmap_history/offmaprecord.h"

class COffmapStatus : public COffmapRecord
{
public:
    explicit COffmapStatus(const CString& key) : COffmapRecord(key) {}
};

class CGuardedObjectBase;

// The shared null offmap status that failed look-ups return, in read-only memory; never valid.
COffmapStatus& GetNullOffmapStatus();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullOffmapStatusStore();
