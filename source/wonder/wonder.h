// CWonder: a wonder built in a province, kept in the world state's record pool.
#pragma once

#include "source/gamestate/poolrecord.h"

class CWonder : public CPoolRecord
{
};
