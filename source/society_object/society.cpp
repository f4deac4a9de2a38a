// CSociety: the society's own work.
#include "source/society_object/society.h"

void CSociety::UpdateMonthly()
{
}
