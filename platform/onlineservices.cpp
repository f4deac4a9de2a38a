// The online services' start-up on a platform without them.
#include "platform/onlineservices.h"

bool StartOnlineServices(const char*, const char*)
{
    return false;
}
