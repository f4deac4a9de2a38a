// CGameIdler: the common base of the game's states.
#include "source/orvelidler/gameidler.h"

CGameIdler::~CGameIdler() = default;
