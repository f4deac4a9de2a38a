// CArtifactSpawn: the shared null artifact spawn.
#include "source/artifact/artifactspawn.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullArtifactSpawn : public CArtifactSpawn
{
public:
    CNullArtifactSpawn() : CArtifactSpawn(-1, CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullArtifactSpawn> NullArtifactSpawn;
}  // namespace

CArtifactSpawn& GetNullArtifactSpawn()
{
    return NullArtifactSpawn.Get();
}

CGuardedObjectBase& GetNullArtifactSpawnStore()
{
    return NullArtifactSpawn;
}
