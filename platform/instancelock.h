// The single-instance test: a lock file that one running game holds.
#pragma once

#include <string>

enum EInstanceLock
{
    // This process holds the lock (also when it already did).
    INSTANCE_LOCK_TAKEN,
    // Another process holds it.
    INSTANCE_LOCK_HELD,
    // The file could not be opened or locked.
    INSTANCE_LOCK_FAILED,
};

// Locks the file (created when missing) for the rest of the process; locking it again from the same
// process succeeds. On failure the reason is given in error.
EInstanceLock LockInstanceFile(const char* path, std::string& error);
