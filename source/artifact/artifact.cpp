// CArtifact: the shared null artifact.
#include "source/artifact/artifact.h"

#include "qvn_core/guardedblock.h"

namespace {
CGuardedObject<CArtifact> NullArtifact;
}  // namespace

CArtifact& CArtifact::GetNull()
{
    return NullArtifact.Get();
}

CGuardedObjectBase& CArtifact::GetNullStore()
{
    return NullArtifact;
}
