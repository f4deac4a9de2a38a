// CBloodline: the shared null bloodline.
#include "source/bloodline/bloodline.h"

#include "qvn_core/guardedblock.h"

namespace {
CGuardedObject<CBloodline> NullBloodline;
}  // namespace

CBloodline& CBloodline::GetNull()
{
    return NullBloodline.Get();
}

CGuardedObjectBase& CBloodline::GetNullStore()
{
    return NullBloodline;
}
