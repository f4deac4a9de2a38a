// CWonderUpgradeType: the shared null wonder upgrade type.
#include "source/wonder_upgrade/wonderupgradetype.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullWonderUpgradeType : public CWonderUpgradeType
{
public:
    CNullWonderUpgradeType() : CWonderUpgradeType(-1, CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullWonderUpgradeType> NullWonderUpgradeType;
}  // namespace

CWonderUpgradeType& GetNullWonderUpgradeType()
{
    return NullWonderUpgradeType.Get();
}

CGuardedObjectBase& GetNullWonderUpgradeTypeStore()
{
    return NullWonderUpgradeType;
}
