// COffmapStatus: its block and the shared null offmap status.
#include "source/offmap_history/offmapstatus.h"

#include "korvathlib/parser/parser.h"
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

int32_t COffmapStatus::ReadMember(CParser& parser, int32_t)
{
    parser.SkipValue();
    return 0;
}
