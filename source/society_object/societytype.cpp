// CSocietyType: the shared null society type.
#include "source/society_object/societytype.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullSocietyType : public CSocietyType
{
public:
    CNullSocietyType() : CSocietyType(CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullSocietyType> NullSocietyType;
}  // namespace

CSocietyType& GetNullSocietyType()
{
    return NullSocietyType.Get();
}

CGuardedObjectBase& GetNullSocietyTypeStore()
{
    return NullSocietyType;
}
