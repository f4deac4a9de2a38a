// The single-instance test: a lock file that one running game holds.
#pragma once

// Locks the file (created when missing) for the rest of the process; locking it again from the same
// process succeeds. False only when another process holds the lock; a file that cannot be opened or
// locked for another reason does not stop the game.
bool LockInstanceFile(const char* path);
