// Replacing a file through a flushed temporary and one rename.
#include "platform/atomicfilereplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

void SyncPath(const std::string& path, int flags)
{
    const int descriptor = open(path.c_str(), flags);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

bool ReplaceFileAtomically(const std::string& source, const std::string& target)
{
    SyncPath(source, O_RDONLY);
    if (std::rename(source.c_str(), target.c_str()) != 0)
        return false;
    const size_t slash = target.find_last_of('/');
    SyncPath(slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1), O_RDONLY | O_DIRECTORY);
    return true;
}
