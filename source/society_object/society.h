// CSociety: a society of the running campaign, kept in the world state's record pool.
#pragma once

#include "source/gamestate/poolrecord.h"

class CSociety : public CPoolRecord
{
public:
    // The society's work of each month.
    void UpdateMonthly();
};
