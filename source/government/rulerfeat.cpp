// CRulerFeat: the shared null ruler feat.
#include "source/government/rulerfeat.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullRulerFeat : public CRulerFeat
{
public:
    CNullRulerFeat() : CRulerFeat(-1, CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullRulerFeat> NullRulerFeat;
}  // namespace

CRulerFeat& GetNullRulerFeat()
{
    return NullRulerFeat.Get();
}

CGuardedObjectBase& GetNullRulerFeatStore()
{
    return NullRulerFeat;
}
