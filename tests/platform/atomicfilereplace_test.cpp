// Tests of replacing a file by a newly written one.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/atomicfilereplace.h"
#include "tests/support/tempdir.h"

TEST(AtomicFileReplace, TheNewFileTakesTheOldOnesPlace)
{
    CTempDir folder;
    folder.WriteFile("settings.txt", "old");
    folder.WriteFile("settings.txt.tmp", "new");
    ASSERT_TRUE(ReplaceFileAtomically(folder / "settings.txt.tmp", folder / "settings.txt"));
    EXPECT_EQ(folder.ReadFile("settings.txt"), "new");
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.txt.tmp"));
}

TEST(AtomicFileReplace, AFailedRenameLeavesTheTarget)
{
    CTempDir folder;
    folder.WriteFile("target/inside", "kept");
    folder.WriteFile("source", "new");
    EXPECT_FALSE(ReplaceFileAtomically(folder / "source", folder / "target"));
    EXPECT_EQ(folder.ReadFile("target/inside"), "kept");
    EXPECT_FALSE(ReplaceFileAtomically(folder / "missing", folder / "other"));
}
