// CBloodline: a bloodline founded during the campaign, kept in the world state's record pool.
#pragma once

#include "source/gamestate/poolrecord.h"

class CBloodline : public CPoolRecord
{
};
