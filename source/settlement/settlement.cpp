// The shared null holding.
#include "source/settlement/settlement.h"

#include "qvn_core/guardedblock.h"

namespace {

class CNullSettlement : public CSettlement
{
public:
    CNullSettlement() : CSettlement(HOLDING_NONE) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullSettlement> NullSettlement;

}  // namespace

CSettlement& GetNullSettlement()
{
    return NullSettlement.Get();
}

CGuardedObjectBase& GetNullSettlementStore()
{
    return NullSettlement;
}
