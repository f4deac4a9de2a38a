// CTributaryType: the shared null tributary type.
#include "source/tributary/tributarytype.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullTributaryType : public CTributaryType
{
public:
    CNullTributaryType() : CTributaryType(-1, 0) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullTributaryType> NullTributaryType;
}  // namespace

CTributaryType& GetNullTributaryType()
{
    return NullTributaryType.Get();
}

CGuardedObjectBase& GetNullTributaryTypeStore()
{
    return NullTributaryType;
}
