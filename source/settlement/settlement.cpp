// The shared null holding.
#include "source/settlement/settlement.h"

namespace {

class CNullSettlement : public CSettlement
{
public:
    CNullSettlement() : CSettlement(HOLDING_NONE) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CSettlement& GetNullSettlement()
{
    static CNullSettlement null;
    return null;
}
