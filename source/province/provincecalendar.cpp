// CProvince: the monthly and yearly steps. Their work (levies, revolt risk, growth) joins them as those
// rules are built; until then each run is noted in the work record.
#include "source/gamestate/workrecord.h"
#include "source/province/province.h"

void CProvince::MonthlyUpdate()
{
    WorkRecord::Note("province_monthly", m_Id);
}

void CProvince::YearlyUpdate()
{
    WorkRecord::Note("province_yearly", m_Id);
}
