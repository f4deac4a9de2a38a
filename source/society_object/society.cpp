// CSociety: the shared null society and the society's own work.
#include "source/society_object/society.h"

#include "qvn_core/guardedblock.h"
#include "source/society_object/societytype.h"

namespace {
CGuardedObject<CSociety> NullSociety;
}  // namespace

CSociety& CSociety::GetNull()
{
    return NullSociety.Get();
}

CGuardedObjectBase& CSociety::GetNullStore()
{
    return NullSociety;
}

void CSociety::UpdateMonthly()
{
}

const CSocietyType& CSociety::GetType() const
{
    return m_Type != nullptr ? *m_Type : GetNullSocietyType();
}
