// CWonderType: one entry of common/wonders: a kind of wonder with its stages.
#pragma once

#include "source/directorysettings/folderdatabase.h"

class CWonderType : public CPendingScriptEntry
{
public:
    CWonderType(int32_t index, const CString& name) : CPendingScriptEntry(index, name) {}
};

class CGuardedObjectBase;

// The shared null wonder type that failed look-ups return, in read-only memory: index -1, no name, never valid.
CWonderType& GetNullWonderType();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullWonderTypeStore();
