// Tests of packing a mod for the workshop, installing a downloaded one and removing it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "korvathlib/dlc/dlcmanager.h"
#include "korvathlib/dlc/modpackage.h"
#include "korvathlib/memoryfile.h"
#include "platform/steamremotestorage.h"
#include "platform/workshopitem.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/ziparchive.h"
#include "tests/support/buffertext.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"
#include "tests/support/vfsfixture.h"

namespace {
class CModInstallationTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
        m_Content.WriteFile("mod/roads/common/traits/x.txt", "trait = roads");
        m_Content.WriteFile("mod/roads/gfx/a/b/c/d/g.dds", "five levels");
        m_Content.WriteFile("mod/roads/gfx/a/b/c/d/e/f.dds", "six levels");
    }

    // The archive of the local mod folder mod/roads as the publishing window asks for it.
    std::string Package(const char* archiveName = "mod/roads.zip")
    {
        CDLCDescriptor descriptor;
        ReadRecord("name = \"Old Roads\" path = mod/roads tags = { Map }", descriptor, false);
        descriptor.SetName("Northern Roads");
        descriptor.SetArchive(archiveName);
        CByteBuffer bytes;
        CMemoryFile output(&bytes, true, FILE_MODE_BINARY, false);
        EXPECT_TRUE(CreateModPackage(output, descriptor));
        return Text(bytes);
    }

    // An item whose downloaded content is the bytes.
    CWorkshopItem Item(const std::string& content, const std::string& localFileName = "mod/abc.zip")
    {
        CWorkshopItem item;
        item.m_Owner = &m_Storage;
        item.m_ContentHandle = m_Storage.OfferLocalContent(m_Downloads.WriteFile(std::to_string(++m_Count), content));
        item.m_LocalFileName = localFileName;
        item.m_Size = int32_t(content.size());
        return item;
    }

    static std::vector<std::string> Members(const std::string& archiveBytes)
    {
        auto* buffer = new CByteBuffer;
        buffer->Append(archiveBytes.data(), int32_t(archiveBytes.size()));
        CMemoryFile file(buffer, false, FILE_MODE_BINARY, true);
        CZipArchive archive(&file, nullptr, 65536);
        std::vector<CString> names;
        archive.ListMembers(names);
        return std::vector<std::string>(names.begin(), names.end());
    }

    static std::string Member(const std::string& archiveBytes, const char* name)
    {
        auto* buffer = new CByteBuffer;
        buffer->Append(archiveBytes.data(), int32_t(archiveBytes.size()));
        CMemoryFile file(buffer, false, FILE_MODE_BINARY, true);
        CZipArchive archive(&file, nullptr, 65536);
        CByteBuffer content;
        CMemoryFile destination(&content, true, FILE_MODE_BINARY, false);
        EXPECT_TRUE(ExtractToMemory(archive, destination, name));
        return Text(content);
    }

    CTempDir m_Downloads;
    CSteamRemoteStorage m_Storage;
    CDLCManager m_Manager;
    int m_Count = 0;
};

TEST_F(CModInstallationTest, PackageHoldsTheFilesByRelativePathAndTheDescriptorWithoutItsPath)
{
    CLogCapture capture;
    const std::string archive = Package();
    EXPECT_EQ(Members(archive),
              (std::vector<std::string>{"common/traits/x.txt", "gfx/a/b/c/d/g.dds", "descriptor.mod"}));
    EXPECT_EQ(Member(archive, "common/traits/x.txt"), "trait = roads");
    EXPECT_EQ(Member(archive, "descriptor.mod"),
              "name=\"Northern Roads\"\narchive=\"mod/roads.zip\"\ntags={\"Map\"}\n");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "Reached max depth when enumerating files recursive: mod/roads/gfx/a/b/c/d/e\n");
}

TEST_F(CModInstallationTest, PackagingAMissingOrEmptyFolderFails)
{
    std::filesystem::create_directories(m_Content / "mod/empty/common");
    struct SCase
    {
        const char* path;
        const char* line;
    };
    const SCase cases[] = {
        {"mod/absent", "Mod creation ERROR: Path not found: mod/absent\n"},
        {"", "Mod creation ERROR: Path not found: \n"},
        {"mod/empty", "Mod creation ERROR: There is no files in path: mod/empty\n"},
    };
    for (const SCase& test : cases) {
        CDLCDescriptor descriptor;
        descriptor.SetPath(test.path);
        CByteBuffer bytes;
        CMemoryFile output(&bytes, true, FILE_MODE_BINARY, false);
        CLogCapture capture;
        EXPECT_FALSE(CreateModPackage(output, descriptor)) << test.path;
        EXPECT_EQ(bytes.GetLength(), 0);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].text, test.line);
    }
}

TEST_F(CModInstallationTest, InstalledArchiveAndDescriptorAreRegisteredAndMounted)
{
    const std::string archive = Package("mod/abc.zip");
    const CDLCDescriptor* installed = nullptr;
    ASSERT_TRUE(m_Manager.InstallMod(Item(archive), &installed));
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->GetName(), "Northern Roads");
    EXPECT_EQ(installed->GetOrigin(), DLC_ORIGIN_ARCHIVE);
    EXPECT_EQ(installed->GetDescriptorPath(), "mod/abc.mod");
    EXPECT_EQ(m_User.ReadFile("mod/abc.zip"), archive);
    EXPECT_EQ(m_User.ReadFile("mod/abc.mod"), "name=\"Northern Roads\"\narchive=\"mod/abc.zip\"\ntags={\"Map\"}\n");
    EXPECT_FALSE(std::filesystem::exists(m_User / "mod/abc.zip.download"));

    m_Manager.EnableMod("mod/abc.mod");
    m_Manager.MountEnabled();
    CByteBuffer trait;
    CVirtualFileSystem::ReadWholeFile("common/traits/x.txt", trait);
    EXPECT_EQ(Text(trait), "trait = roads");
}

TEST_F(CModInstallationTest, AReinstallRewritesTheDescriptorOfAnArchiveModOnly)
{
    const std::string archive = Package("mod/abc.zip");
    ASSERT_TRUE(m_Manager.InstallMod(Item(archive)));
    m_User.WriteFile("mod/abc.mod", "name = \"Northern Roads\" archive = mod/abc.zip picture = mine.png");
    ASSERT_TRUE(m_Manager.InstallMod(Item(archive)));
    EXPECT_EQ(m_User.ReadFile("mod/abc.mod"), "name=\"Northern Roads\"\narchive=\"mod/abc.zip\"\ntags={\"Map\"}\n");

    // Registered by the scan, the mod is the user's own: its descriptor stays.
    m_User.WriteFile("mod/abc.mod", "name = \"Northern Roads\" archive = mod/abc.zip picture = mine.png");
    CDLCManager scanned;
    scanned.ScanDescriptors();
    ASSERT_TRUE(scanned.InstallMod(Item(archive)));
    EXPECT_EQ(m_User.ReadFile("mod/abc.mod"), "name = \"Northern Roads\" archive = mod/abc.zip picture = mine.png");
}

TEST_F(CModInstallationTest, AnArchiveWithoutDescriptor)
{
    CByteBuffer bytes;
    CMemoryFile file(&bytes, true, FILE_MODE_BINARY, false);
    {
        CZipArchive archive(&file);
        CByteBuffer content;
        CMemoryFile member(&content, true, FILE_MODE_BINARY, false);
        member.WriteString("x");
        AddMemoryMember(archive, member, "common/x.txt", 3);
        archive.Finish();
    }
    // Without a descriptor file to keep, the installation fails and leaves nothing behind.
    EXPECT_FALSE(m_Manager.InstallMod(Item(Text(bytes))));
    EXPECT_FALSE(m_Manager.InstallMod(Item("")));
    EXPECT_FALSE(std::filesystem::exists(m_User / "mod/abc.zip"));
    EXPECT_FALSE(std::filesystem::exists(m_User / "mod/abc.zip.download"));
    EXPECT_FALSE(std::filesystem::exists(m_User / "mod/abc.mod"));

    // With one, the archive is taken and no descriptor is registered.
    m_User.WriteFile("mod/abc.mod", "name = Kept archive = mod/abc.zip");
    const CDLCDescriptor unchanged;
    const CDLCDescriptor* installed = &unchanged;
    EXPECT_TRUE(m_Manager.InstallMod(Item(Text(bytes)), &installed));
    EXPECT_EQ(installed, nullptr);
    EXPECT_EQ(m_User.ReadFile("mod/abc.zip"), Text(bytes));
    EXPECT_EQ(m_User.ReadFile("mod/abc.mod"), "name = Kept archive = mod/abc.zip");
}

TEST_F(CModInstallationTest, AFailedDownloadLosesNothing)
{
    const std::string archive = Package("mod/abc.zip");
    ASSERT_TRUE(m_Manager.InstallMod(Item(archive)));
    const std::string descriptor = m_User.ReadFile("mod/abc.mod");

    CWorkshopItem tooLong = Item("newer content");
    tooLong.m_Size = 100;
    CWorkshopItem noContent = Item("newer content");
    noContent.m_ContentHandle = -1;
    CWorkshopItem noStorage = Item("newer content");
    CSteamRemoteStorage empty;
    noStorage.m_Owner = &empty;
    for (const CWorkshopItem& item : {tooLong, noContent, noStorage}) {
        EXPECT_FALSE(m_Manager.InstallMod(item));
        EXPECT_EQ(m_User.ReadFile("mod/abc.zip"), archive);
        EXPECT_EQ(m_User.ReadFile("mod/abc.mod"), descriptor);
        EXPECT_FALSE(std::filesystem::exists(m_User / "mod/abc.zip.download"));
    }
}

TEST_F(CModInstallationTest, FileNamesOutsideTheUserDirectoryAreRefused)
{
    const std::string archive = Package("mod/abc.zip");
    for (const char* name : {"../abc.zip", "/tmp/abc.zip", "mod/../../abc.zip", ""}) {
        CLogCapture capture;
        EXPECT_FALSE(m_Manager.InstallMod(Item(archive, name))) << name;
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].text, "Mod install ERROR: Invalid file name: " + std::string(name) + "\n");
    }
}

TEST_F(CModInstallationTest, RemovalDeletesOnlyTheFilesAnInstallationWrote)
{
    ASSERT_TRUE(m_Manager.InstallMod(Item(Package("mod/abc.zip"))));
    // The user sub-folder does not move the installed files.
    ASSERT_TRUE(CVirtualFileSystem::SetUserSubFolder("extra"));
    CWorkshopItem item;
    item.m_Name = "Northern Roads";
    const CDLCDescriptor* removed = nullptr;
    ASSERT_TRUE(m_Manager.RemoveMod(item, &removed));
    EXPECT_EQ(removed, m_Manager.FindMod("Northern Roads"));
    EXPECT_FALSE(std::filesystem::exists(m_User / "mod/abc.zip"));
    EXPECT_FALSE(std::filesystem::exists(m_User / "mod/abc.mod"));

    m_User.WriteFile("keep.zip", "keep");
    m_User.WriteFile("mod/evil.mod", "name = Evil archive = keep.zip");
    m_User.WriteFile("mod/folder.mod", "name = Folder path = mod/folder");
    m_Content.WriteFile("mod/content.mod", "name = Content archive = mod/content.zip");
    m_User.WriteFile("mod/content.zip", "not from the content's installation");
    for (const char* path : {"mod/evil.mod", "mod/folder.mod", "mod/content.mod"})
        ASSERT_TRUE(m_Manager.RegisterModDescriptor(path)) << path;
    for (const char* name : {"Evil", "Folder", "Content", "Absent"}) {
        item.m_Name = name;
        EXPECT_FALSE(m_Manager.RemoveMod(item)) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(m_User / "keep.zip"));
    EXPECT_TRUE(std::filesystem::exists(m_User / "mod/evil.mod"));
    EXPECT_TRUE(std::filesystem::exists(m_User / "mod/folder.mod"));
    EXPECT_TRUE(std::filesystem::exists(m_User / "mod/content.zip"));
}

}  // namespace
