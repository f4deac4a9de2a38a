// COffmapPowerType: the shared null offmap power type.
#include "source/offmap_history/offmappowertype.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullOffmapPowerType : public COffmapPowerType
{
public:
    CNullOffmapPowerType() : COffmapPowerType(CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullOffmapPowerType> NullOffmapPowerType;
}  // namespace

COffmapPowerType& GetNullOffmapPowerType()
{
    return NullOffmapPowerType.Get();
}

CGuardedObjectBase& GetNullOffmapPowerTypeStore()
{
    return NullOffmapPowerType;
}
