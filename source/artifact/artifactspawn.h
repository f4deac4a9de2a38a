// CArtifactSpawn: one entry of common/artifact_spawns: where and when an artifact type may appear.
#pragma once

#include "source/directorysettings/folderdatabase.h"

class CArtifactSpawn : public CPendingScriptEntry
{
public:
    CArtifactSpawn(int32_t index, const CString& name) : CPendingScriptEntry(index, name) {}
};

class CGuardedObjectBase;

// The shared null artifact spawn that failed look-ups return, in read-only memory: index -1, no name, never valid.
CArtifactSpawn& GetNullArtifactSpawn();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullArtifactSpawnStore();
