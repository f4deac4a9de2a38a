// COffmapPolicy: its block and the shared null offmap policy.
#include "source/offmap_history/offmappolicy.h"

#include "korvathlib/parser/parser.h"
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

int32_t COffmapPolicy::ReadMember(CParser& parser, int32_t)
{
    parser.SkipValue();
    return 0;
}
