// COffmapPolicy: the shared null offmap policy.
#include "source/offmap_history/offmappolicy.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullOffmapPolicy : public COffmapPolicy
{
public:
    CNullOffmapPolicy() : COffmapPolicy(CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullOffmapPolicy> NullOffmapPolicy;
}  // namespace

COffmapPolicy& GetNullOffmapPolicy()
{
    return NullOffmapPolicy.Get();
}

CGuardedObjectBase& GetNullOffmapPolicyStore()
{
    return NullOffmapPolicy;
}
