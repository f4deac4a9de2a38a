// CWonderUpgradeType: one entry of common/wonder_upgrades: a kind of upgrade a wonder can get.
#pragma once

#include "source/directorysettings/folderdatabase.h"

class CWonderUpgradeType : public CPendingScriptEntry
{
public:
    CWonderUpgradeType(int32_t index, const CString& name) : CPendingScriptEntry(index, name) {}
};

class CGuardedObjectBase;

// The shared null wonder upgrade type that failed look-ups return, in read-only memory: index -1, no name, never valid.
CWonderUpgradeType& GetNullWonderUpgradeType();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullWonderUpgradeTypeStore();
