// CLandedTitle: the monthly and yearly steps. Their work (de jure drift, laws) joins them as those rules
// are built; until then each run is noted in the work record.
#include "source/gamestate/workrecord.h"
#include "source/title/landedtitle.h"

void CLandedTitle::MonthlyUpdate()
{
    WorkRecord::Note("title_monthly", GetId());
}

void CLandedTitle::YearlyUpdate()
{
    WorkRecord::Note("title_yearly", GetId());
}
