// Opening links through xdg-open, started directly so that no shell ever reads the link.
#include "platform/openlink.h"

#include "platform/spawnprogram.h"

bool OpenLinkInBrowser(const char* url)
{
    return SpawnDetached({"xdg-open", url});
}
