// CWonder: the shared null wonder.
#include "source/wonder/wonder.h"

#include "qvn_core/guardedblock.h"

namespace {
CGuardedObject<CWonder> NullWonder;
}  // namespace

CWonder& CWonder::GetNull()
{
    return NullWonder.Get();
}

CGuardedObjectBase& CWonder::GetNullStore()
{
    return NullWonder;
}
