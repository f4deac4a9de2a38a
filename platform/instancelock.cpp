// The single-instance lock: a POSIX record lock, which the system drops when the process ends however
// it ends.
#include "platform/instancelock.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

bool LockInstanceFile(const char* path)
{
    const int file = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        return true;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // The descriptor stays open while the process runs: closing any descriptor of the file would drop
    // the process's lock.
    if (fcntl(file, F_SETLK, &lock) == 0)
        return true;
    if (errno != EACCES && errno != EAGAIN)
        return true;
    close(file);
    return false;
}
