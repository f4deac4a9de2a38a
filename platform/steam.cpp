// Steam's start-up call on a platform without a Steam client.
#include "platform/steam.h"

bool StartSteam()
{
    return false;
}
