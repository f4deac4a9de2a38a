// COffmapPower: the power's own work.
#include "source/offmap_history/offmappower.h"

void COffmapPower::UpdateDaily()
{
}
