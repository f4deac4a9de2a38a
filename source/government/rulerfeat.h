// CRulerFeat: one entry of moss_tower/ruler_feats: a feat a ruler can accomplish.
#pragma once

#include "source/directorysettings/folderdatabase.h"

class CRulerFeat : public CPendingScriptEntry
{
public:
    CRulerFeat(int32_t index, const CString& name) : CPendingScriptEntry(index, name) {}
};

class CGuardedObjectBase;

// The shared null ruler feat that failed look-ups return, in read-only memory: index -1, no name, never valid.
CRulerFeat& GetNullRulerFeat();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullRulerFeatStore();
