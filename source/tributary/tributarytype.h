// CTributaryType: one entry of common/tributary_types, keyed by its token: a kind of tributary relation.
#pragma once

#include "source/directorysettings/folderdatabase.h"

class CTributaryType : public CPendingTokenEntry
{
public:
    CTributaryType(int32_t index, int32_t tokenId) : CPendingTokenEntry(index, tokenId) {}
};

class CGuardedObjectBase;

// The shared null tributary type that failed look-ups return, in read-only memory: index -1, no name, never valid.
CTributaryType& GetNullTributaryType();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullTributaryTypeStore();
