// Opening links through xdg-open, started directly so that no shell ever reads the link.
#include "platform/openlink.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

bool OpenLinkInBrowser(const char* url)
{
    char program[] = "xdg-open";
    char* const arguments[] = {program, const_cast<char*>(url), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0)
        return false;
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}
