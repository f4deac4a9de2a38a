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
