// CBloodlineType: the shared null bloodline type.
#include "source/bloodline/bloodlinetype.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullBloodlineType : public CBloodlineType
{
public:
    CNullBloodlineType() : CBloodlineType(CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullBloodlineType> NullBloodlineType;
}  // namespace

CBloodlineType& GetNullBloodlineType()
{
    return NullBloodlineType.Get();
}

CGuardedObjectBase& GetNullBloodlineTypeStore()
{
    return NullBloodlineType;
}
