// Tests of the single-instance lock across processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/instancelock.h"
#include "tests/support/tempdir.h"

TEST(InstanceLockTest, OneProcessHoldsTheLock)
{
    CTempDir folder;
    const std::string path = folder / "vlm.lock";
    // Another process holds it for a moment, then ends: the lock goes with it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        std::string error;
        const bool locked = LockInstanceFile(path.c_str(), error) == INSTANCE_LOCK_TAKEN;
        (void)!write(ready[1], &locked, 1);
        usleep(300000);
        _exit(0);
    }
    bool holderLocked = false;
    ASSERT_EQ(read(ready[0], &holderLocked, 1), 1);
    EXPECT_TRUE(holderLocked);
    std::string error;
    EXPECT_EQ(LockInstanceFile(path.c_str(), error), INSTANCE_LOCK_HELD);
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_EQ(LockInstanceFile(path.c_str(), error), INSTANCE_LOCK_TAKEN);
    EXPECT_EQ(LockInstanceFile(path.c_str(), error), INSTANCE_LOCK_TAKEN);
    close(ready[0]);
    close(ready[1]);
}

// A lock file that cannot be opened must not let two games share a user directory: it is a failure
// with its reason, not a lock taken.
TEST(InstanceLockTest, AFileThatCannotBeOpenedIsAFailure)
{
    CTempDir folder;
    std::filesystem::create_directory(folder / "vlm.lock");
    const std::string paths[] = {folder / "missing/vlm.lock", folder / "vlm.lock"};
    for (const std::string& path : paths) {
        std::string error;
        EXPECT_EQ(LockInstanceFile(path.c_str(), error), INSTANCE_LOCK_FAILED) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}
