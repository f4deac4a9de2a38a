// CWonderUpgrade: the shared null wonder upgrade.
#include "source/wonder_upgrade/wonderupgrade.h"

#include "qvn_core/guardedblock.h"

namespace {
CGuardedObject<CWonderUpgrade> NullWonderUpgrade;
}  // namespace

CWonderUpgrade& CWonderUpgrade::GetNull()
{
    return NullWonderUpgrade.Get();
}

CGuardedObjectBase& CWonderUpgrade::GetNullStore()
{
    return NullWonderUpgrade;
}
