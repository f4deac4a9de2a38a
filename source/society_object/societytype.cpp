// CSocietyType: the shared null society type.
#include "source/society_object/societytype.h"

#include "korvathlib/parser/parser.h"
#include "qvn_core/guardedblock.h"

int32_t CSocietyType::ReadMember(CParser& parser, int32_t)
{
    parser.SkipValue();
    return 0;
}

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
