// Tests of the cloud file record: what it keeps, and that nothing is read from a cloud on this platform.
#include <gtest/gtest.h>

#include <vector>

#include "platform/cloudfile.h"
#include "platform/steamremotestorage.h"

TEST(CloudFileTest, KeepsItsListingAndReadsNothingWithoutCloudStorage)
{
    CCloudFile file("autosave.vlm", "save games", 4096, 1700000000, true);
    EXPECT_EQ(file.GetName(), "autosave.vlm");
    EXPECT_EQ(file.GetFolder(), "save games");
    EXPECT_EQ(file.GetSize(), 4096);
    EXPECT_EQ(file.GetTimeStamp(), 1700000000);
    EXPECT_TRUE(file.IsPersisted());
    file.SetPersisted(false);
    EXPECT_FALSE(file.IsPersisted());

    std::vector<char> buffer(4096, 'x');
    EXPECT_EQ(file.Read(buffer.data(), int32_t(buffer.size())), 0);
    EXPECT_EQ(buffer[0], 'x');

    CSteamRemoteStorage storage;
    std::vector<CCloudFile*> files = {&file};
    storage.ListFiles("save games", ".vlm", files);
    EXPECT_TRUE(files.empty());
}
