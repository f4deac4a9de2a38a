// Tests of the local stand-in of the workshop manager: item contents read from files on disc.
#include <gtest/gtest.h>

#include <string>

#include "platform/steamremotestorage.h"
#include "tests/support/tempdir.h"

TEST(SteamRemoteStorageTest, OfferedContentIsReadInBlocks)
{
    CTempDir folder;
    CSteamRemoteStorage storage;
    EXPECT_FALSE(storage.IsCloudAvailable());
    const int64_t handle = storage.OfferLocalContent(folder.WriteFile("item.zip", "0123456789"));
    EXPECT_TRUE(storage.IsCloudAvailable());

    char block[8] = {};
    EXPECT_EQ(storage.ReadContent(handle, block, 4, 0), 4);
    EXPECT_EQ(std::string(block, 4), "0123");
    EXPECT_EQ(storage.ReadContent(handle, block, 8, 6), 4);
    EXPECT_EQ(std::string(block, 4), "6789");
    EXPECT_EQ(storage.ReadContent(handle, block, 8, 10), 0);
    EXPECT_EQ(storage.ReadContent(handle, block, 8, -1), 0);
    EXPECT_EQ(storage.ReadContent(handle + 1, block, 8, 0), 0);
    EXPECT_EQ(storage.ReadContent(-1, block, 8, 0), 0);
    EXPECT_EQ(storage.ReadContent(handle, block, CSteamRemoteStorage::MaxReadSize + 1, 0), 0);
    EXPECT_EQ(storage.ReadContent(storage.OfferLocalContent(folder / "absent.zip"), block, 8, 0), 0);
}

// This platform has no cloud storage: no cloud file is found, made, written or unsynchronised, and
// deleting a record the storage does not hold leaves it alone.
TEST(SteamRemoteStorageTest, NoCloudFileCanBeMadeOrWritten)
{
    CSteamRemoteStorage storage;
    EXPECT_EQ(storage.OpenFile("save games/a.vlm"), nullptr);
    EXPECT_EQ(storage.CreateFile("save games/a.vlm"), nullptr);
    EXPECT_FALSE(storage.StopSynchronising("save games/a.vlm"));

    CCloudFile file(&storage, "save games/sub/a.vlm", true);
    EXPECT_EQ(file.GetFileName(), "a.vlm");
    EXPECT_EQ(file.GetCloudPath(), "save games/sub/a.vlm");
    EXPECT_EQ(file.GetManager(), &storage);
    EXPECT_TRUE(file.IsPersisted());
    EXPECT_FALSE(file.Write("x", 1));
    storage.DeleteFile(&file);
    EXPECT_EQ(file.GetFileName(), "a.vlm");
    EXPECT_EQ(CCloudFile(nullptr, "plain.vlm", false).GetFileName(), "plain.vlm");
}
