// CExpansionRecommendation: one entry of dlc_metadata/dlc_recommendations: an expansion the front end recommends.
#pragma once

#include "source/directorysettings/folderdatabase.h"

class CExpansionRecommendation : public CPendingScriptEntry
{
public:
    CExpansionRecommendation(int32_t index, const CString& name) : CPendingScriptEntry(index, name) {}
};

class CGuardedObjectBase;

// The shared null expansion recommendation that failed look-ups return, in read-only memory: index -1, no name, never
// valid.
CExpansionRecommendation& GetNullExpansionRecommendation();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullExpansionRecommendationStore();
