// The single-instance lock: a POSIX record lock, which the system drops when the process ends however
// it ends.
#include "platform/instancelock.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

EInstanceLock LockInstanceFile(const char* path, std::string& error)
{
    const int file = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        error = std::strerror(errno);
        return INSTANCE_LOCK_FAILED;
    }
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // The descriptor stays open while the process runs: closing any descriptor of the file would drop
    // the process's lock.
    if (fcntl(file, F_SETLK, &lock) == 0)
        return INSTANCE_LOCK_TAKEN;
    const int reason = errno;
    close(file);
    if (reason == EACCES || reason == EAGAIN)
        return INSTANCE_LOCK_HELD;
    error = std::strerror(reason);
    return INSTANCE_LOCK_FAILED;
}
