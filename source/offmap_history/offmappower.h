// COffmapPower: a power outside the map, kept in the world state's record pool.
#pragma once

#include "source/gamestate/poolrecord.h"

class COffmapPower : public CPoolRecord
{
public:
    // The power's work of each day.
    void UpdateDaily();
};
