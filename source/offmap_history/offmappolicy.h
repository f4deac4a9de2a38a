// COffmapPolicy: a policy an offmap power can follow, from common/offmap_powers/policies.
#pragma once

#include "source/offmap_history/offmaprecord.h"

class COffmapPolicy : public COffmapRecord
{
public:
    explicit COffmapPolicy(const CString& key) : COffmapRecord(key) {}
};

class CGuardedObjectBase;

// The shared null offmap policy that failed look-ups return, in read-only memory; never valid.
COffmapPolicy& GetNullOffmapPolicy();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullOffmapPolicyStore();
