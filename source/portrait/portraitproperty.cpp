// CPortraitProperty: the shared null portrait property.
#include "source/portrait/portraitproperty.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullPortraitProperty : public CPortraitProperty
{
public:
    CNullPortraitProperty() : CPortraitProperty(-1, CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullPortraitProperty> NullPortraitProperty;
}  // namespace

CPortraitProperty& GetNullPortraitProperty()
{
    return NullPortraitProperty.Get();
}

CGuardedObjectBase& GetNullPortraitPropertyStore()
{
    return NullPortraitProperty;
}
