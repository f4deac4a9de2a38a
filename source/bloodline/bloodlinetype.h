// CBloodlineType: a kind of bloodline of common/bloodlines, with the modifier its members get.
#pragma once

#include "source/modifier/modifier.h"

class CBloodlineType : public CKeyedModifier
{
public:
    explicit CBloodlineType(const CString& key) : CKeyedModifier(key) {}

    virtual bool IsValid() const { return true; }
};

class CGuardedObjectBase;

// The shared null bloodline type that failed look-ups return, in read-only memory; never valid.
CBloodlineType& GetNullBloodlineType();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullBloodlineTypeStore();
