// COffmapPower: the shared null power and the power's own work.
#include "source/offmap_history/offmappower.h"

#include "qvn_core/guardedblock.h"

namespace {
CGuardedObject<COffmapPower> NullOffmapPower;
}  // namespace

COffmapPower& COffmapPower::GetNull()
{
    return NullOffmapPower.Get();
}

CGuardedObjectBase& COffmapPower::GetNullStore()
{
    return NullOffmapPower;
}

void COffmapPower::UpdateDaily()
{
}
