// COffmapPower: the shared null power and the power's own work.
#include "source/offmap_history/offmappower.h"

#include "qvn_core/guardedblock.h"
#include "source/gamestate/historynode.h"

namespace {
CGuardedObject<COffmapPower> NullOffmapPower;
}  // namespace

COffmapPower& COffmapPower::GetNull()
{
    return NullOffmapPower.Get();
}

CGuardedObjectBase& COffmapPower::GetNullStore()
{
    return NullOffmapPower;
}

void COffmapPower::UpdateDaily()
{
}

void COffmapPower::AddHistoryEntry(CHistoryNode& entry)
{
    InsertHistorySorted(m_History, entry);
}
