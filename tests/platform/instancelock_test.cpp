// Tests of the single-instance lock across processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
        const bool locked = LockInstanceFile(path.c_str());
        (void)!write(ready[1], &locked, 1);
        usleep(300000);
        _exit(0);
    }
    bool holderLocked = false;
    ASSERT_EQ(read(ready[0], &holderLocked, 1), 1);
    EXPECT_TRUE(holderLocked);
    EXPECT_FALSE(LockInstanceFile(path.c_str()));
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_TRUE(LockInstanceFile(path.c_str()));
    EXPECT_TRUE(LockInstanceFile(path.c_str()));
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(LockInstanceFile((folder / "missing/vlm.lock").c_str()));
}
