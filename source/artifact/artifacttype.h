// CArtifactType: a kind of artifact of common/artifacts, with the modifier its owner gets.
#pragma once

#include "source/modifier/modifier.h"

class CArtifactType : public CKeyedModifier
{
public:
    explicit CArtifactType(const CString& key) : CKeyedModifier(key) {}

    virtual bool IsValid() const { return true; }
};

class CGuardedObjectBase;

// The shared null artifact type that failed look-ups return, in read-only memory; never valid.
CArtifactType& GetNullArtifactType();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullArtifactTypeStore();
