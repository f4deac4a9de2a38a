// CArtifactType: the shared null artifact type.
#include "source/artifact/artifacttype.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullArtifactType : public CArtifactType
{
public:
    CNullArtifactType() : CArtifactType(CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullArtifactType> NullArtifactType;
}  // namespace

CArtifactType& GetNullArtifactType()
{
    return NullArtifactType.Get();
}

CGuardedObjectBase& GetNullArtifactTypeStore()
{
    return NullArtifactType;
}
