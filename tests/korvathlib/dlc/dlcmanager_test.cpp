// Tests of the expansion and mod registry: scanning descriptors and the metadata file, the content lists,
// and mounting in dependency order.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "korvathlib/dlc/dlccategory.h"
#include "korvathlib/dlc/dlcinfo.h"
#include "korvathlib/dlc/dlcmanager.h"
#include "qvn_core/bytebuffer.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {
class CDLCManagerTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
    }

    void Write(const std::string& path, const std::string& text) { m_Content.WriteFile(path, text); }

    // A mod folder mod/<folder> with one file common/which.txt naming it.
    void WriteMod(const std::string& file, const std::string& name, const std::string& extra = "")
    {
        const std::string folder = file.substr(0, file.find('.'));
        Write("mod/" + file, "name = \"" + name + "\"\npath = \"mod/" + folder + "\"\n" + extra);
        Write("mod/" + folder + "/common/which.txt", name);
    }

    static std::string Read(const char* path)
    {
        CByteBuffer buffer;
        CVirtualFileSystem::ReadWholeFile(path, buffer);
        return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
    }

    static std::vector<std::string> Texts(const CLogCapture& capture)
    {
        std::vector<std::string> texts;
        for (const auto& line : capture.Lines())
            texts.push_back(line.text);
        return texts;
    }

    CDLCManager m_Manager;
};

TEST_F(CDLCManagerTest, ScanAcceptsDescriptorsByTheirIdentity)
{
    Write("dlc/a_first.dlc", "name = Songs path = dlc/songs steam_id = 11");
    Write("dlc/b_same_name.dlc", "name = Songs path = dlc/other steam_id = 12");
    Write("dlc/c_no_store.dlc", "name = Plain archive = dlc/plain.zip");
    Write("dlc/d_zero_id.dlc", "name = Zero path = dlc/zero steam_id = 0");
    Write("dlc/e_gamersgate.dlc", "name = Arms archive = dlc/arms.zip gamersgate_id = 4");
    Write("mod/f_store.mod", "name = Store path = mod/store steam_id = 5");
    Write("mod/g_nameless.mod", "path = mod/nameless");
    Write("mod/h_empty.mod", "name = Empty");
    Write("mod/i_archive.mod", "name = Packed archive = mod/packed.zip");
    CLogCapture capture;
    m_Manager.ScanDescriptors();
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{"Incorrect DLC descriptor: \"c_no_store.dlc\"\n",
                                                        "Incorrect DLC descriptor: \"d_zero_id.dlc\"\n",
                                                        "Incorrect MOD descriptor: \"g_nameless.mod\"\n",
                                                        "Incorrect MOD descriptor: \"h_empty.mod\"\n"}));
    EXPECT_EQ(m_Manager.GetExpansionNames(), (std::vector<CString>{"Arms", "Songs"}));
    EXPECT_EQ(m_Manager.FindExpansion("Songs")->GetPath(), "dlc/songs");
    EXPECT_EQ(m_Manager.FindExpansion("Songs")->GetDescriptorPath(), "dlc/a_first.dlc");
    EXPECT_EQ(m_Manager.FindExpansion("Songs")->GetBaseFolder(), m_Content.Path());
    EXPECT_EQ(m_Manager.GetModNames(), (std::vector<CString>{"Packed", "Store"}));
    EXPECT_EQ(m_Manager.FindMod("Store")->GetOrigin(), DLC_ORIGIN_LOCAL);
    EXPECT_EQ(m_Manager.FindMod("Absent"), nullptr);
}

// A descriptor of many megabytes (a long comment, say) is read in one go, not a byte per system call.
TEST_F(CDLCManagerTest, LargeDescriptorsAreReadQuickly)
{
    const std::string filler = "# " + std::string(8 << 20, 'x') + "\n";
    Write("dlc/big.dlc", filler + "name = Big path = dlc/big qvn_id = b1\n");
    Write("mod/big.mod", filler + "name = \"Big Mod\" path = mod/big\n");
    const auto start = std::chrono::steady_clock::now();
    m_Manager.ScanDescriptors();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0);
    ASSERT_NE(m_Manager.FindExpansion("Big"), nullptr);
    EXPECT_EQ(m_Manager.FindExpansion("Big")->GetBaseFolder(), m_Content.Path());
    ASSERT_NE(m_Manager.FindMod("Big Mod"), nullptr);
    EXPECT_EQ(m_Manager.FindMod("Big Mod")->GetPath(), "mod/big");
}

TEST_F(CDLCManagerTest, MetadataFile)
{
    Write(
        "dlc_metadata/dlc_info.txt",
        "categories = { story = { show_header = no frame = 2 } music = { } }\n"
        "dlcs = { songs = { name = Songs icon = songs.dds category = music steam_id = 77 recommendations = { arms } }\n"
        "         early = { name = Early category = later } }\n"
        "default_category = story\n"
        "dlcs = { arms = { name = Arms required_dlc = { songs } show_example_image = yes } }\n"
        "categories = { later = { } }\n"
        "colour = red\n");
    Write("dlc/songs.dlc", "name = Songs path = dlc/songs qvn_id = s1");
    CLogCapture capture;
    m_Manager.ScanDescriptors();
    EXPECT_EQ(capture.Lines().size(), 1u);
    ASSERT_EQ(m_Manager.GetInfos().size(), 3u);
    const CDLCInfo* songs = m_Manager.FindByName("songs");
    ASSERT_NE(songs, nullptr);
    EXPECT_EQ(songs->GetIndex(), 0);
    EXPECT_EQ(songs->GetIcon(), "songs.dds");
    EXPECT_EQ(songs->GetSteamId(), 77);
    EXPECT_EQ(songs->GetCategory(), m_Manager.FindCategory("music"));
    EXPECT_EQ(songs->GetRecommendations(), (std::vector<CString>{"arms"}));
    EXPECT_EQ(songs->GetDescriptor(), m_Manager.FindExpansion("Songs"));
    EXPECT_EQ(m_Manager.FindExpansion("Songs")->GetInfo(), songs);
    // A category named before it is read is not found.
    EXPECT_EQ(m_Manager.FindByName("early")->GetCategory(), nullptr);
    const CDLCInfo* arms = m_Manager.FindInfoByName("Arms");
    ASSERT_NE(arms, nullptr);
    EXPECT_EQ(arms->GetIndex(), 2);
    EXPECT_EQ(arms->GetKey(), "arms");
    EXPECT_TRUE(arms->ShowsExampleImage());
    EXPECT_EQ(arms->GetRequiredExpansions(), (std::vector<CString>{"songs"}));
    EXPECT_EQ(arms->GetDescriptor(), nullptr);
    EXPECT_EQ(m_Manager.GetDefaultCategory(), m_Manager.FindCategory("story"));
    EXPECT_FALSE(m_Manager.FindCategory("story")->ShowsHeader());
    EXPECT_EQ(m_Manager.FindCategory("story")->GetFrame(), 2);
    EXPECT_EQ(m_Manager.GetCategories().size(), 3u);

    // A rescan starts the lists afresh; without the file they stay empty.
    std::filesystem::remove(m_Content / "dlc_metadata/dlc_info.txt");
    m_Manager.ScanDescriptors();
    EXPECT_TRUE(m_Manager.GetInfos().empty());
    EXPECT_TRUE(m_Manager.GetCategories().empty());
    EXPECT_EQ(m_Manager.FindExpansion("Songs")->GetInfo(), nullptr);
}

TEST_F(CDLCManagerTest, LaterMountedContentWinsAndDependenciesAreMountedFirst)
{
    struct SCase
    {
        const char* dependenciesOfA;
        const char* dependenciesOfB;
        const char* winner;
    };
    const SCase cases[] = {
        {"", "", "A"},
        {"dependencies = { B }", "", "A"},
        {"", "dependencies = { A }", "B"},
        // By name, not by path.
        {"dependencies = { \"mod/b.mod\" }", "", "A"},
    };
    for (const SCase& test : cases) {
        CVirtualFileSystem::Shutdown();
        ASSERT_TRUE(CVirtualFileSystem::Init(TestProgramPath().c_str()));
        MountAll();
        WriteMod("a.mod", "A", test.dependenciesOfA);
        WriteMod("b.mod", "B", test.dependenciesOfB);
        CDLCManager manager;
        manager.ScanDescriptors();
        EnableMods(manager, {" mod/a.mod ", "mod/b.mod", "mod/a.mod"});
        EXPECT_EQ(manager.GetEnabledMods(), (std::vector<CString>{"mod/a.mod", "mod/b.mod"}));
        manager.MountEnabled();
        EXPECT_EQ(Read("common/which.txt"), test.winner) << test.dependenciesOfA << test.dependenciesOfB;
    }
}

TEST_F(CDLCManagerTest, ModsWinOverExpansionsAndExcludedExpansionsStayUnmounted)
{
    Write("dlc/songs.dlc", "name = Songs path = dlc/songs qvn_id = s1");
    Write("dlc/songs/common/which.txt", "Songs");
    Write("dlc/songs/common/songs_only.txt", "");
    Write("dlc/arms.dlc", "name = Arms path = dlc/arms qvn_id = a1");
    Write("dlc/arms/common/arms_only.txt", "");
    WriteMod("a.mod", "A");
    m_Manager.ScanDescriptors();
    ExcludeExpansions(m_Manager, {" dlc/arms.dlc", "dlc/arms.dlc"});
    EXPECT_EQ(m_Manager.GetExclusions(), (std::vector<CString>{"dlc/arms.dlc", "dlc/arms.dlc"}));
    m_Manager.EnableMod("mod/a.mod");
    m_Manager.MountEnabled();
    EXPECT_EQ(Read("common/which.txt"), "A");
    EXPECT_TRUE(CVirtualFileSystem::Exists("common/songs_only.txt"));
    EXPECT_FALSE(CVirtualFileSystem::Exists("common/arms_only.txt"));
    EXPECT_TRUE(m_Manager.IsExpansionActive("Songs"));
    EXPECT_FALSE(m_Manager.IsExpansionActive("Arms"));
    EXPECT_FALSE(m_Manager.IsExpansionActive("Absent"));
    EXPECT_NE(m_Manager.FindExpansion("Arms"), nullptr);
    EXPECT_EQ(m_Manager.GetExpansionNames(), (std::vector<CString>{"Arms", "Songs"}));
}

TEST_F(CDLCManagerTest, ADependencyCycleIsLoggedAndBroken)
{
    WriteMod("a.mod", "A", "dependencies = { B }");
    WriteMod("b.mod", "B", "dependencies = { C }");
    WriteMod("c.mod", "C", "dependencies = { A C }");
    m_Manager.ScanDescriptors();
    EnableMods(m_Manager, {"mod/a.mod", "mod/b.mod", "mod/c.mod"});
    CLogCapture capture;
    m_Manager.MountEnabled();
    EXPECT_EQ(Texts(capture),
              (std::vector<std::string>{
                  "Dependency cycle: \"C\" depends on \"A\", which depends on it; that dependency is ignored.\n",
                  "Dependency cycle: \"C\" depends on \"C\", which depends on it; that dependency is ignored.\n"}));
    // A depends on B depends on C: C is mounted first and A last.
    EXPECT_EQ(Read("common/which.txt"), "A");
}

// The descriptor's path text stays below its folder, but a link on the way may lead anywhere: what the
// path resolves to decides. Links inside the folder keep working.
TEST_F(CDLCManagerTest, ContentThatLinksOutsideItsFolderIsRefused)
{
    CTempDir outside;
    outside.WriteFile("evil/common/which.txt", "Evil");
    outside.WriteFile("evil/common/evil_only.txt", "");
    Write("mod/real/common/which.txt", "Inner");
    std::filesystem::create_directory_symlink(outside / "evil", m_Content / "mod/evil");
    std::filesystem::create_directory_symlink(outside.Path(), m_Content / "mod/away");
    std::filesystem::create_directory_symlink(m_Content / "mod/real", m_Content / "mod/inner");
    outside.WriteFile("packed.zip", "an archive elsewhere");
    std::filesystem::create_symlink(outside / "packed.zip", m_Content / "mod/packed.zip");
    Write("mod/a_evil.mod", "name = Evil path = mod/evil");
    Write("mod/b_away.mod", "name = Away path = mod/away/evil");
    Write("mod/c_inner.mod", "name = Inner path = mod/inner");
    Write("mod/d_missing.mod", "name = Missing path = mod/missing");
    Write("mod/e_packed.mod", "name = Packed archive = mod/packed.zip");
    m_Manager.ScanDescriptors();
    EnableMods(m_Manager,
               {"mod/a_evil.mod", "mod/b_away.mod", "mod/c_inner.mod", "mod/d_missing.mod", "mod/e_packed.mod"});
    CLogCapture capture;
    m_Manager.MountEnabled();
    const std::string root = std::filesystem::canonical(m_Content.Path()).string();
    const std::string target = std::filesystem::canonical(outside / "evil").string();
    EXPECT_EQ(Texts(capture),
              (std::vector<std::string>{
                  "Mod \"Packed\" is refused: " + m_Content.Path() + "/mod/packed.zip leads to " +
                      std::filesystem::canonical(outside / "packed.zip").string() + ", outside " + root + "\n",
                  "Mod \"Missing\" is not mounted: " + m_Content.Path() + "/mod/missing does not exist\n",
                  "Mod \"Evil\" is refused: " + m_Content.Path() + "/mod/evil leads to " + target + ", outside " +
                      root + "\n",
                  "Mod \"Away\" is refused: " + m_Content.Path() + "/mod/away/evil leads to " + target + ", outside " +
                      root + "\n"}));
    EXPECT_EQ(Read("common/which.txt"), "Inner");
    EXPECT_FALSE(CVirtualFileSystem::Exists("common/evil_only.txt"));
}

// A mod= or exclude_dlc= that names no descriptor is logged and left out, so it is not saved either.
TEST_F(CDLCManagerTest, OptionsThatNameNothingAreLoggedAndLeftOut)
{
    Write("dlc/songs.dlc", "name = Songs path = dlc/songs qvn_id = s1");
    WriteMod("a.mod", "A");
    m_Manager.ScanDescriptors();
    CLogCapture capture;
    EnableMods(m_Manager, {"mod/a.mod", "mod/aa.mod", "mod/songs.dlc", "a.mod"});
    ExcludeExpansions(m_Manager, {"dlc/songs.dlc", "dlc/song.dlc", "mod/a.mod"});
    EXPECT_EQ(m_Manager.GetEnabledMods(), std::vector<CString>{"mod/a.mod"});
    EXPECT_EQ(m_Manager.GetExclusions(), std::vector<CString>{"dlc/songs.dlc"});
    EXPECT_EQ(Texts(capture),
              (std::vector<std::string>{"Mod not found: \"mod/aa.mod\" (mod=); ignored\n",
                                        "Mod not found: \"mod/songs.dlc\" (mod=); ignored\n",
                                        "Mod not found: \"a.mod\" (mod=); ignored\n",
                                        "Expansion not found: \"dlc/song.dlc\" (exclude_dlc=); ignored\n",
                                        "Expansion not found: \"mod/a.mod\" (exclude_dlc=); ignored\n"}));
}

TEST_F(CDLCManagerTest, UserDirectoryNameAndReplacePaths)
{
    const std::string base = m_Content.Path() + "/";
    Write("dlc/songs.dlc",
          "name = Songs path = dlc/songs qvn_id = s1 user_dir = songs replace_path = history/characters");
    Write("dlc/songs/history/characters/1.txt", "");
    Write("history/characters/0.txt", "");
    WriteMod("a.mod", "A", "user_dir = moda");
    WriteMod("b.mod", "B");
    CVirtualFileSystem::Shutdown();
    ASSERT_TRUE(CVirtualFileSystem::Init(TestProgramPath().c_str()));
    // A base folder given with a trailing separator.
    CVirtualFileSystem::MountSearchPaths({base}, false);
    ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));
    m_Manager.ScanDescriptors();
    EXPECT_EQ(m_Manager.GetUserDirectoryName(), "");
    m_Manager.EnableMod("mod/a.mod");
    m_Manager.EnableMod("mod/b.mod");
    m_Manager.MountEnabled();
    EXPECT_EQ(m_Manager.GetUserDirectoryName(), "songs_moda");
    std::vector<CString> files;
    CVirtualFileSystem::ListFiles("history/characters", files, ".txt", 0);
    EXPECT_EQ(files, (std::vector<CString>{"1.txt"}));
    const std::vector<CString>& searchPath = CVirtualFileSystem::GetSearchPathSnapshot();
    EXPECT_NE(std::find(searchPath.begin(), searchPath.end(), base + "dlc/songs"), searchPath.end());

    ASSERT_TRUE(UseContentUserDirectory(m_Manager));
    EXPECT_EQ(CVirtualFileSystem::GetUserSubFolder(), "songs_moda/");
    EXPECT_TRUE(std::filesystem::is_directory(m_User / "songs_moda"));
}

TEST_F(CDLCManagerTest, EnabledListSelection)
{
    WriteMod("a.mod", "A");
    WriteMod("b.mod", "B");
    WriteMod("c.mod", "C");
    m_Manager.ScanDescriptors();
    m_Manager.EnableMod("C:\\Games\\mod\\a.mod");
    m_Manager.EnableMod("mod/b.mod");
    m_Manager.EnableMod("c.mod");
    EXPECT_EQ(m_Manager.GetEnabledModNames(), (std::vector<CString>{"A", "B"}));
    EXPECT_EQ(m_Manager.GetDisabledModNames(), (std::vector<CString>{"C"}));
    EXPECT_EQ(m_Manager.GetEnabledModNamesExact(), (std::vector<CString>{"B"}));
    EXPECT_EQ(m_Manager.GetEnabledModsText(), "C:\\Games\\mod\\a.modmod/b.modc.mod");
    m_Manager.GetEnabledMods().clear();
    EXPECT_EQ(m_Manager.GetDisabledModNames(), (std::vector<CString>{"A", "B", "C"}));
}

TEST_F(CDLCManagerTest, ListContentMarksActiveContent)
{
    Write("dlc/songs.dlc", "name = Songs path = dlc/songs qvn_id = s1");
    Write("dlc/arms.dlc", "name = Arms path = dlc/arms qvn_id = a1");
    WriteMod("a.mod", "A");
    WriteMod("b.mod", "B");
    m_Manager.ScanDescriptors();
    const std::vector<CString> switchedOff = {"dlc/arms.dlc"};
    const std::vector<CString> switchedOn = {"mod/b.mod"};
    EXPECT_EQ(m_Manager.ListContent(&switchedOff, &switchedOn),
              "DLC:\nArms|dlc/arms.dlc\n*\nSongs|dlc/songs.dlc\nMod:\nA|mod/a.mod\n*\nB|mod/b.mod\n");
    EXPECT_EQ(m_Manager.ListContent(nullptr, nullptr),
              "DLC:\n*\nArms|dlc/arms.dlc\n*\nSongs|dlc/songs.dlc\nMod:\nA|mod/a.mod\nB|mod/b.mod\n");
}

TEST_F(CDLCManagerTest, RegisterModDescriptorDerivesTheOrigin)
{
    Write("mod/packed.mod", "name = Packed archive = mod/packed.zip");
    Write("mod/folder.mod", "name = Folder path = mod/folder");
    Write("mod/both.mod", "name = Both path = mod/both archive = mod/both.zip");
    CLogCapture capture;
    EXPECT_TRUE(m_Manager.RegisterModDescriptor("mod/packed.mod"));
    EXPECT_TRUE(m_Manager.RegisterModDescriptor("mod/folder.mod"));
    EXPECT_FALSE(m_Manager.RegisterModDescriptor("mod/both.mod"));
    EXPECT_FALSE(m_Manager.RegisterModDescriptor("mod/absent.mod"));
    EXPECT_EQ(m_Manager.FindMod("Packed")->GetOrigin(), DLC_ORIGIN_ARCHIVE);
    EXPECT_EQ(m_Manager.FindMod("Folder")->GetOrigin(), DLC_ORIGIN_LOCAL);
    EXPECT_EQ(m_Manager.FindMod("Both"), nullptr);
    EXPECT_EQ(capture.Lines().back().text, "Incorrect MOD descriptor: \"mod/absent.mod\"\n");
}

}  // namespace
