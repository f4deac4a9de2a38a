// CPortraitProperty: one entry of interface/portrait_properties: a property that portraits show.
#pragma once

#include "source/directorysettings/folderdatabase.h"

class CPortraitProperty : public CPendingScriptEntry
{
public:
    CPortraitProperty(int32_t index, const CString& name) : CPendingScriptEntry(index, name) {}
};

class CGuardedObjectBase;

// The shared null portrait property that failed look-ups return, in read-only memory: index -1, no name, never valid.
CPortraitProperty& GetNullPortraitProperty();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullPortraitPropertyStore();
