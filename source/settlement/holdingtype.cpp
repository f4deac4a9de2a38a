// CHoldingType: the shared null holding type (its number 9, no holding).
#include "source/settlement/holdingtype.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullHoldingType : public CHoldingType
{
public:
    CNullHoldingType() : CHoldingType(CString(), HOLDING_NONE) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullHoldingType> NullHoldingType;
}  // namespace

CHoldingType& GetNullHoldingType()
{
    return NullHoldingType.Get();
}

CGuardedObjectBase& GetNullHoldingTypeStore()
{
    return NullHoldingType;
}
