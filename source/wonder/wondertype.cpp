// CWonderType: the shared null wonder type.
#include "source/wonder/wondertype.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullWonderType : public CWonderType
{
public:
    CNullWonderType() : CWonderType(-1, CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullWonderType> NullWonderType;
}  // namespace

CWonderType& GetNullWonderType()
{
    return NullWonderType.Get();
}

CGuardedObjectBase& GetNullWonderTypeStore()
{
    return NullWonderType;
}
