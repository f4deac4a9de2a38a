// CWonderUpgrade: an upgrade built on a wonder, kept in the world state's record pool.
#pragma once

#include "source/gamestate/poolrecord.h"

class CWonderUpgrade : public CPoolRecord
{
};
