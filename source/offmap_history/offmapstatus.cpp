// COffmapStatus: the shared null offmap status.
#include "source/offmap_history/offmapstatus.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullOffmapStatus : public COffmapStatus
{
public:
    CNullOffmapStatus() : COffmapStatus(CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullOffmapStatus> NullOffmapStatus;
}  // namespace

COffmapStatus& GetNullOffmapStatus()
{
    return NullOffmapStatus.Get();
}

CGuardedObjectBase& GetNullOffmapStatusStore()
{
    return NullOffmapStatus;
}
