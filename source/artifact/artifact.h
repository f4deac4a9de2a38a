// CArtifact: an artifact that a character owns, kept in the world state's record pool.
#pragma once

#include "source/gamestate/poolrecord.h"

class CArtifact : public CPoolRecord
{
};
