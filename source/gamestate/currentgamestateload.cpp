// Loading a save into the world state.
#include "source/gamestate/currentgamestate.h"
