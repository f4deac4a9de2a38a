// Tests of the search path, the user directory and its sub-folder, path safety and the folder listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "korvathlib/base/log/logchannel.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/virtualfilesystem.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {
std::string ReadVirtual(const char* path)
{
    CByteBuffer buffer;
    CVirtualFileSystem::ReadWholeFile(path, buffer);
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}

std::vector<std::string> Sorted(const std::vector<CString>& names)
{
    std::vector<std::string> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

std::vector<std::string> Texts(const CLogCapture& capture)
{
    std::vector<std::string> texts;
    for (const auto& line : capture.Lines())
        texts.push_back(line.text);
    return texts;
}
}  // namespace

TEST_F(CVirtualFileSystemTest, LaterMountsAreSearchedFirstAndTheUserDirectoryBeforeAll)
{
    m_Base.WriteFile("a.txt", "base");
    m_Content.WriteFile("a.txt", "content");
    m_User.WriteFile("a.txt", "user");
    m_Base.WriteFile("b.txt", "base");
    m_Content.WriteFile("b.txt", "content");
    m_Base.WriteFile("c.txt", "base");

    const auto& snapshot = CVirtualFileSystem::MountSearchPaths({m_Base.Path(), m_Content.Path()}, true);
    ASSERT_EQ(snapshot.size(), 3u);
    EXPECT_EQ(snapshot[0], m_Content.Path());
    EXPECT_EQ(snapshot[1], m_Base.Path());
    EXPECT_EQ(snapshot[2], CVirtualFileSystem::GetBaseDir());
    ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));
    // The user directory is searched but never part of the snapshot.
    EXPECT_EQ(CVirtualFileSystem::GetSearchPathSnapshot().size(), 3u);

    EXPECT_EQ(ReadVirtual("a.txt"), "user");
    EXPECT_EQ(ReadVirtual("b.txt"), "content");
    EXPECT_EQ(ReadVirtual("c.txt"), "base");
    EXPECT_EQ(CVirtualFileSystem::GetWriteDir(), m_User.Path());
}

TEST_F(CVirtualFileSystemTest, ExistsNeedsANonEmptyPathOnTheSearchPath)
{
    MountAll();
    m_Content.WriteFile("common/x.txt", "");
    EXPECT_TRUE(CVirtualFileSystem::Exists("common/x.txt"));
    EXPECT_TRUE(CVirtualFileSystem::Exists("common"));
    EXPECT_FALSE(CVirtualFileSystem::Exists("common/y.txt"));
    EXPECT_FALSE(CVirtualFileSystem::Exists(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(CVirtualFileSystem::Exists(""));
}

TEST_F(CVirtualFileSystemTest, UserDirectoryByPrecedence)
{
    const std::string defaultDir = m_Home / "Documents/Quorvane/Vellmar";
    const std::string named = m_Home / "named dir";
    struct
    {
        const char* option;
        const char* userDirText;
        std::string expected;
    } cases[] = {
        {"", nullptr, defaultDir},
        {"", "  \n\t ", defaultDir},
        {"", "", defaultDir},
        {"", "  named dir\r\n", named},
        {"/option/dir", "named dir\n", "/option/dir"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(m_Base / "userdir.txt");
        if (c.userDirText != nullptr)
            m_Base.WriteFile("userdir.txt", c.userDirText);
        CVirtualFileSystem::Shutdown();
        ASSERT_TRUE(CVirtualFileSystem::Init(TestProgramPath().c_str()));
        CVirtualFileSystem::MountSearchPaths({m_Base.Path()}, false);
        // A relative name in userdir.txt is taken from the working folder.
        const auto workingFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_Home.Path());
        CString chosen;
        const bool chosenOk = CVirtualFileSystem::ChooseUserDir(c.option, chosen);
        std::filesystem::current_path(workingFolder);
        EXPECT_TRUE(chosenOk) << c.option;
        EXPECT_EQ(chosen, c.expected) << c.option << " / " << (c.userDirText ? c.userDirText : "(none)");
        if (c.expected != "/option/dir") {
            EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
        }
    }
    EXPECT_FALSE(std::filesystem::exists("/option/dir"));
}

TEST_F(CVirtualFileSystemTest, UserDirFileTextIsCutAt511BytesAndTrimmed)
{
    const std::string text = "  " + std::string(600, 'd');
    EXPECT_EQ(CVirtualFileSystem::ParseUserDirText(text.data(), int32_t(text.size())), std::string(509, 'd'));
    const char withNul[] = " a\0b";
    EXPECT_EQ(CVirtualFileSystem::ParseUserDirText(withNul, 4), "a");
    EXPECT_EQ(CVirtualFileSystem::ParseUserDirText("x", -3), "");
}

TEST_F(CVirtualFileSystemTest, UserDirFileNamingADirectoryWithoutParentFails)
{
    const std::string missing = m_Home / "no/such/parent";
    m_Base.WriteFile("userdir.txt", missing + "\n");
    CVirtualFileSystem::MountSearchPaths({m_Base.Path()}, false);
    testing::internal::CaptureStderr();
    CString chosen;
    EXPECT_FALSE(CVirtualFileSystem::ChooseUserDir("", chosen));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Could not create or read directory: " + missing + "\n");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(CVirtualFileSystemTest, StartUpReportsAFileSystemThatDoesNotStart)
{
    // PhysFS is already running here, so starting it again fails.
    testing::internal::CaptureStderr();
    CString userDir;
    EXPECT_FALSE(CVirtualFileSystem::StartUp(TestProgramPath().c_str(), "", "", userDir));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not start the file system: "), std::string::npos);
}

TEST_F(CVirtualFileSystemTest, StartUpMountsAndSetsTheUserDirectory)
{
    CVirtualFileSystem::Shutdown();
    m_Content.WriteFile("userdir.txt", m_User.Path());
    CString userDir;
    ASSERT_TRUE(CVirtualFileSystem::StartUp(TestProgramPath().c_str(), m_Content.Path(), "", userDir));
    EXPECT_EQ(userDir, m_User.Path());
    EXPECT_EQ(CVirtualFileSystem::GetWriteDir(), m_User.Path());
    const auto& snapshot = CVirtualFileSystem::GetSearchPathSnapshot();
    ASSERT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(snapshot[0], m_Content.Path());
}

TEST_F(CVirtualFileSystemTest, InitWithAFolderNameWritesIntoThatProductFolder)
{
    CVirtualFileSystem::Shutdown();
    ASSERT_TRUE(CVirtualFileSystem::Init(TestProgramPath().c_str(), "Other"));
    EXPECT_EQ(CVirtualFileSystem::GetWriteDir(), m_Home / "Documents/Quorvane/Other");
    CVFSFile("out.txt", FILE_MODE_BINARY, true).WriteString("x");
    EXPECT_EQ(m_Home.ReadFile("Documents/Quorvane/Other/out.txt"), "x");
}

TEST_F(CVirtualFileSystemTest, SubFolderTakesWritesAndDeletes)
{
    MountAll();
    CVirtualFileSystem::CreateFolders("mods_a_b/", true);
    ASSERT_TRUE(CVirtualFileSystem::SetUserSubFolder("mods_a_b"));
    EXPECT_EQ(CVirtualFileSystem::GetWriteDir(), m_User / "mods_a_b");
    EXPECT_EQ(CVirtualFileSystem::GetUserSubFolder(), "mods_a_b/");

    CVFSFile("settings.txt", FILE_MODE_BINARY, true).WriteString("sub");
    EXPECT_EQ(m_User.ReadFile("mods_a_b/settings.txt"), "sub");
    EXPECT_EQ(ReadVirtual("settings.txt"), "sub");
    CVFSFile("outside.txt", FILE_MODE_BINARY, true, "", true).WriteString("top");
    EXPECT_EQ(m_User.ReadFile("outside.txt"), "top");

    DeleteUserFile("settings.txt");
    EXPECT_FALSE(std::filesystem::exists(m_User / "mods_a_b/settings.txt"));
}

TEST_F(CVirtualFileSystemTest, UnsafeNamesAreRefusedWithALogLine)
{
    MountAll();
    CLogCapture capture;
    for (const char* name : {"../up", "/abs", "a/b", "a\\b", "..", ".", "", "c:x"}) {
        EXPECT_FALSE(CVirtualFileSystem::SetUserSubFolder(name)) << name;
        EXPECT_EQ(capture.Lines().back().text, "Invalid user sub-folder refused: " + std::string(name) + "\n");
        EXPECT_EQ(capture.Lines().back().channel, LOG_KORVATH_ERROR);
    }
    EXPECT_TRUE(CVirtualFileSystem::GetUserSubFolder().empty());
    EXPECT_EQ(CVirtualFileSystem::GetWriteDir(), m_User.Path());

    for (const char* folder : {"../common", "/etc", "history/../../x", "C:\\x", "a\\..\\..\\b"}) {
        EXPECT_FALSE(CVirtualFileSystem::AddReplacePath(folder, m_Content.Path())) << folder;
        EXPECT_EQ(capture.Lines().back().text, "Invalid replace path refused: " + std::string(folder) + "\n");
    }
    EXPECT_TRUE(CVirtualFileSystem::AddReplacePath("history\\characters", m_Content.Path()));

    m_User.WriteFile("save games/a.vlm", "a");
    CVirtualFileSystem::RenameUserFile("save games/a.vlm", "../../stolen.vlm");
    EXPECT_EQ(capture.Lines().back().text, "Invalid rename target refused: ../../stolen.vlm\n");
    EXPECT_TRUE(std::filesystem::exists(m_User / "save games/a.vlm"));
}

TEST_F(CVirtualFileSystemTest, CreateFoldersLeavesTheLastComponent)
{
    MountAll();
    CVirtualFileSystem::CreateFolders("save games/autosave.vlm", false);
    EXPECT_TRUE(std::filesystem::is_directory(m_User / "save games"));
    EXPECT_FALSE(std::filesystem::exists(m_User / "save games/autosave.vlm"));
    CVirtualFileSystem::CreateFolders("a/b/", false);
    EXPECT_TRUE(std::filesystem::is_directory(m_User / "a/b"));
}

TEST_F(CVirtualFileSystemTest, RenameKeepsTheFolderAndTouchesOnlyUserFiles)
{
    MountAll();
    m_User.WriteFile("save games/autosave.vlm", "1");
    CVirtualFileSystem::RenameUserFile("save games/autosave.vlm", "old_autosave.vlm");
    EXPECT_EQ(m_User.ReadFile("save games/old_autosave.vlm"), "1");
    EXPECT_FALSE(std::filesystem::exists(m_User / "save games/autosave.vlm"));

    m_Content.WriteFile("save games/content.vlm", "c");
    CVirtualFileSystem::RenameUserFile("save games/content.vlm", "moved.vlm");
    EXPECT_TRUE(std::filesystem::exists(m_Content / "save games/content.vlm"));
    EXPECT_FALSE(std::filesystem::exists(m_Content / "save games/moved.vlm"));
}

TEST_F(CVirtualFileSystemTest, ListFilesByDepthAndExtension)
{
    m_Base.WriteFile("common/a.txt", "");
    m_Base.WriteFile("common/b.lua", "");
    m_Content.WriteFile("common/c.txt", "");
    m_Base.WriteFile("common/sub/d.txt", "");
    m_Base.WriteFile("common/sub/deeper/e.txt", "");
    m_Base.WriteFile("common/sub/deeper/deepest/f.txt", "");
    m_Base.WriteFile("common/.txt", "");
    m_Base.WriteFile("common/TXT.TXT", "");
    MountAll();

    struct
    {
        const char* extension;
        int32_t maxDepth;
        std::vector<std::string> expected;
        int32_t depthLogLines;
    } cases[] = {
        {".txt", 0, {".txt", "a.txt", "c.txt"}, 0},
        {nullptr, 0, {".txt", "TXT.TXT", "a.txt", "b.lua", "c.txt"}, 0},
        {".txt", 1, {".txt", "a.txt", "c.txt", "sub/d.txt"}, 1},
        {".txt", 2, {".txt", "a.txt", "c.txt", "sub/d.txt", "sub/deeper/e.txt"}, 1},
        {".txt", -1, {".txt", "a.txt", "c.txt", "sub/d.txt", "sub/deeper/deepest/f.txt", "sub/deeper/e.txt"}, 0},
    };
    for (const auto& c : cases) {
        CLogCapture capture;
        std::vector<CString> files{"stale"};
        CVirtualFileSystem::ListFiles("common", files, c.extension, c.maxDepth);
        EXPECT_EQ(Sorted(files), c.expected) << c.maxDepth;
        ASSERT_EQ(int32_t(capture.Lines().size()), c.depthLogLines) << c.maxDepth;
        if (c.depthLogLines > 0) {
            EXPECT_EQ(capture.Lines()[0].text, "Reached max depth when enumerating files recursive: common/sub" +
                                                   std::string(c.maxDepth == 2 ? "/deeper/deepest" : "/deeper") + "\n");
        }
    }

    std::vector<CString> filtered;
    CVirtualFileSystem::ListFilesRecursive("common", filtered, ".txt", "a", "pre/", 0, 0);
    EXPECT_EQ(Sorted(filtered), std::vector<std::string>{"pre/a.txt"});
}

TEST_F(CVirtualFileSystemTest, ListDirectoriesMergesTheSearchPath)
{
    m_Base.WriteFile("gfx/flags/x.tga", "");
    m_Content.WriteFile("gfx/models/y", "");
    m_Content.WriteFile("gfx/file.txt", "");
    m_User.WriteFile("gfx/flags/z.tga", "");
    MountAll();
    std::vector<CString> folders;
    CVirtualFileSystem::ListDirectories("gfx", folders);
    EXPECT_EQ(Sorted(folders), (std::vector<std::string>{"flags", "models"}));
}

TEST_F(CVirtualFileSystemTest, NonAsciiNamesAreLoggedAndLeftOut)
{
    m_Base.WriteFile("common/ok.txt", "");
    m_Base.WriteFile("common/caf\xc3\xa9.txt", "");
    m_Base.WriteFile("common/d\xc3\xa9j\xc3\xa0/x.txt", "");
    MountAll();
    CLogCapture capture;
    std::vector<CString> files;
    CVirtualFileSystem::ListFiles("common", files, ".txt", -1);
    EXPECT_EQ(Sorted(files), std::vector<std::string>{"ok.txt"});
    std::vector<CString> folders;
    CVirtualFileSystem::ListDirectories("common", folders);
    EXPECT_TRUE(folders.empty());
    std::vector<std::string> texts = Texts(capture);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Invalid directoryname found: d\xc3\xa9j\xc3\xa0\n",
                                               "Invalid filename found: caf\xc3\xa9.txt\n",
                                               "Invalid filename found: d\xc3\xa9j\xc3\xa0\n"}));
}

TEST_F(CVirtualFileSystemTest, ReplacedFolderListsOnlyTheModAndWhatIsSearchedBeforeIt)
{
    CTempDir modsFolder;
    const std::string mod =
        modsFolder.WriteFile("mod/history/characters/mod.txt", "").substr(0, modsFolder.Path().size() + 4);
    // A lower mod whose path starts with the replacing mod's path must not count as the mod.
    const std::string lowerMod =
        modsFolder.WriteFile("modextra/history/characters/extra.txt", "").substr(0, modsFolder.Path().size() + 9);
    modsFolder.WriteFile("mod/common/mod_common.txt", "");
    const std::string upperMod =
        modsFolder.WriteFile("upper/history/characters/upper.txt", "").substr(0, modsFolder.Path().size() + 6);
    m_Base.WriteFile("history/characters/base.txt", "");
    m_Base.WriteFile("common/base_common.txt", "");
    m_User.WriteFile("history/characters/user.txt", "");

    CVirtualFileSystem::MountSearchPaths({m_Base.Path()}, false);
    CVirtualFileSystem::MountSearchPaths({lowerMod}, false);
    CVirtualFileSystem::MountSearchPaths({mod}, false);
    CVirtualFileSystem::MountSearchPaths({upperMod}, false);
    ASSERT_TRUE(CVirtualFileSystem::AddReplacePath("history/characters", mod));
    ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));

    std::vector<CString> files;
    CVirtualFileSystem::ListFiles("history/characters", files, ".txt", 0);
    EXPECT_EQ(Sorted(files), (std::vector<std::string>{"mod.txt", "upper.txt"}));
    CVirtualFileSystem::ListFiles("common", files, ".txt", 0);
    EXPECT_EQ(Sorted(files), (std::vector<std::string>{"base_common.txt", "mod_common.txt"}));
    CVirtualFileSystem::ListFiles("history", files, ".txt", 1);
    EXPECT_EQ(Sorted(files), (std::vector<std::string>{"characters/mod.txt", "characters/upper.txt"}));
}

TEST_F(CVirtualFileSystemTest, TheModificationTimeIsTheFilesAndUnknownFilesHaveNone)
{
    MountAll();
    m_User.WriteFile("save games/a.vlm", "a");
    const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(5);
    std::filesystem::last_write_time(m_User / "save games/a.vlm", when);
    const int64_t expected =
        std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::file_clock::to_sys(std::filesystem::last_write_time(m_User / "save games/a.vlm"))
                .time_since_epoch())
            .count();
    EXPECT_EQ(CVirtualFileSystem::GetLastModTime("save games/a.vlm"), expected);
    EXPECT_EQ(CVirtualFileSystem::GetLastModTime("save games/none.vlm"), -1);
}

TEST_F(CVirtualFileSystemTest, AReadBufferKeepsReadingTheSameBytesAfterAReopen)
{
    MountAll();
    std::string bytes;
    for (int32_t i = 0; i < 5000; ++i)
        bytes += char('a' + i % 26);
    m_User.WriteFile("big.txt", bytes);
    CVFSFile file("big.txt");
    EXPECT_TRUE(file.SetBufferSize(1048576));
    std::string read(bytes.size(), '\0');
    ASSERT_TRUE(file.Read(read.data(), int32_t(read.size())));
    EXPECT_EQ(read, bytes);
    ASSERT_TRUE(file.Reopen(FILE_MODE_TEXT, false, ""));
    ASSERT_TRUE(file.Read(read.data(), 26));
    EXPECT_EQ(read.substr(0, 26), bytes.substr(0, 26));
}
