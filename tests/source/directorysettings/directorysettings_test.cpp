// Tests of the content folder table, the folder overrides of a mod file and the listing of a folder's files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "source/directorysettings/directorysettings.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {
class CDirectorySettingsTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
        CDirectorySettings::Create();
        for (const char* file : {"00_traits.txt", "01_more.txt", "A.txt", "notes.csv"})
            m_Content.WriteFile(std::string("common/traits/") + file, "");
    }

    static CDirectorySettings& Settings() { return *CDirectorySettings::Instance(); }

    static std::vector<std::string> List(int32_t folder, const char* extension = ".txt")
    {
        std::vector<CString> files;
        const bool found = ListDirectoryFiles(files, folder, extension);
        EXPECT_EQ(found, !files.empty());
        return std::vector<std::string>(files.begin(), files.end());
    }

    static std::vector<std::string> Texts(const CLogCapture& capture)
    {
        std::vector<std::string> texts;
        for (const auto& line : capture.Lines())
            texts.push_back(line.text);
        return texts;
    }
};

TEST_F(CDirectorySettingsTest, FolderTable)
{
    const std::pair<int32_t, const char*> samples[] = {
        {FOLDER_COMMON, "common"},
        {FOLDER_HISTORY_CHARACTERS, "history/characters"},
        {17, "common/traits"},
        {47, "common/defines"},
        {58, "localisation/customizable_localisation"},
        {64, "common/offmap_powers"},
        {66, "common/offmap_powers/statuses"},
        {73, "common/succession_voting"},
        {78, "cache"},
        {83, "dlc_metadata/suggested_characters"},
    };
    for (const auto& [folder, path] : samples)
        EXPECT_EQ(Settings().GetBasePath(folder), path) << folder;
    EXPECT_EQ(CONTENT_FOLDER_COUNT, 84);
    std::set<CString> paths;
    for (int32_t folder = 0; folder < CONTENT_FOLDER_COUNT; ++folder) {
        const CString path = Settings().GetBasePath(folder);
        EXPECT_TRUE(paths.insert(path).second) << path;
        EXPECT_NE(path.back(), '/');
        EXPECT_EQ(path.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ\\"), CString::npos) << path;
    }
    EXPECT_EQ(Settings().GetBasePath(84), "");
    EXPECT_EQ(Settings().GetBasePath(-1), "");
}

TEST_F(CDirectorySettingsTest, WithoutAModTheBaseFilesAreListed)
{
    EXPECT_EQ(
        List(FOLDER_COMMON_TRAITS),
        (std::vector<std::string>{"common/traits/00_traits.txt", "common/traits/01_more.txt", "common/traits/A.txt"}));
    EXPECT_EQ(List(FOLDER_COMMON_TRAITS, ".csv"), (std::vector<std::string>{"common/traits/notes.csv"}));
    EXPECT_TRUE(List(FOLDER_COMMON_RELIGIONS).empty());
    EXPECT_TRUE(List(84).empty());
    EXPECT_EQ(Settings().GetModPath(FOLDER_COMMON_TRAITS), "");
    EXPECT_EQ(Settings().GetModName(), "");
}

TEST_F(CDirectorySettingsTest, ExtendListsUnshadowedBaseFilesThenTheModFiles)
{
    m_Content.WriteFile("mod/north.mod", "name = \"Northern Roads\"\nextend = common/traits\ntags = { a b }\n");
    for (const char* file : {"00_traits.txt", "zz_new.txt", "a.txt"})
        m_Content.WriteFile(std::string("mod/north/common/traits/") + file, "");
    CLogCapture capture;
    ASSERT_TRUE(Settings().LoadMod("north"));
    EXPECT_EQ(Texts(capture), (std::vector<std::string>{"Loading mod north\n"}));
    EXPECT_EQ(Settings().GetModName(), "Northern Roads");
    EXPECT_EQ(Settings().GetMode(FOLDER_COMMON_TRAITS), FOLDER_MODE_EXTEND);
    EXPECT_EQ(Settings().GetModPath(FOLDER_COMMON_TRAITS), "mod/north/common/traits");
    EXPECT_EQ(Settings().GetModPath(FOLDER_COMMON_RELIGIONS), "common/religions");
    // Names compare case-sensitively: the mod's a.txt does not hide A.txt.
    EXPECT_EQ(List(FOLDER_COMMON_TRAITS),
              (std::vector<std::string>{"common/traits/01_more.txt", "common/traits/A.txt",
                                        "mod/north/common/traits/00_traits.txt", "mod/north/common/traits/a.txt",
                                        "mod/north/common/traits/zz_new.txt"}));
}

TEST_F(CDirectorySettingsTest, ReplaceListsOnlyTheModFolder)
{
    m_Content.WriteFile("mod/south.mod", "replace = Common/Traits\nreplace = common/offmap_powers\n");
    ASSERT_TRUE(Settings().LoadMod("south"));
    EXPECT_TRUE(List(FOLDER_COMMON_TRAITS).empty());
    m_Content.WriteFile("mod/south/common/traits/only.txt", "");
    EXPECT_EQ(List(FOLDER_COMMON_TRAITS), (std::vector<std::string>{"mod/south/common/traits/only.txt"}));
    EXPECT_EQ(Settings().GetMode(FOLDER_COMMON_OFFMAP_POWERS), FOLDER_MODE_REPLACE);
    EXPECT_EQ(Settings().GetMode(FOLDER_COMMON_OFFMAP_POWERS_POLICIES), FOLDER_MODE_BASE);
    EXPECT_EQ(Settings().GetMode(FOLDER_COMMON_OFFMAP_POWERS_STATUSES), FOLDER_MODE_BASE);
}

TEST_F(CDirectorySettingsTest, TheLaterKeyForAFolderDecides)
{
    m_Content.WriteFile("mod/twice.mod", "replace = common/traits\nextend = common/traits\n");
    ASSERT_TRUE(Settings().LoadMod("twice"));
    EXPECT_EQ(Settings().GetMode(FOLDER_COMMON_TRAITS), FOLDER_MODE_EXTEND);
}

TEST_F(CDirectorySettingsTest, UnknownFoldersFailTheLoadButKeepTheKnownOverrides)
{
    m_Content.WriteFile("mod/bad.mod", "name = bad\nreplace = common/traits/\nextend = common\\traits\n"
                                       "replace = common/religions\n");
    CLogCapture capture;
    EXPECT_FALSE(Settings().LoadMod("bad"));
    EXPECT_EQ(Texts(capture),
              (std::vector<std::string>{"Loading mod bad\n",
                                        "Error in modfile. Token \"common/traits/\" is not recognised.\n",
                                        "Error in modfile. Token \"common\\traits\" is not recognised.\n"}));
    EXPECT_EQ(capture.Lines()[1].channel, LOG_KORVATH_ERROR);
    EXPECT_EQ(Settings().GetModName(), "");
    EXPECT_EQ(Settings().GetMode(FOLDER_COMMON_RELIGIONS), FOLDER_MODE_REPLACE);
    EXPECT_EQ(Settings().GetModPath(FOLDER_COMMON_RELIGIONS), "mod/bad/common/religions");
}

TEST_F(CDirectorySettingsTest, AMissingModFileChangesNothingButTheModPaths)
{
    CLogCapture capture;
    EXPECT_FALSE(Settings().LoadMod("absent"));
    EXPECT_EQ(Texts(capture),
              (std::vector<std::string>{"Loading mod absent\n", "Modfile mod/absent.mod couldn't be opened.\n"}));
    EXPECT_EQ(Settings().GetModPath(FOLDER_COMMON_TRAITS), "common/traits");
    EXPECT_EQ(List(FOLDER_COMMON_TRAITS).size(), 3u);
}

TEST_F(CDirectorySettingsTest, ModOptionOfTheCommandLine)
{
    m_Content.WriteFile("mod/east.mod", "extend = common/traits\n");
    struct SCase
    {
        const char* commandLine;
        const char* loaded;
        std::vector<std::string> lines;
    };
    const SCase cases[] = {
        {"-skiplauncher", "", {}},
        {"-skiplauncher -mod  east \t", "east", {"Loading mod east\n", "\tMod: east\n"}},
        {"-mod west",
         "",
         {"Loading mod west\n", "Modfile mod/west.mod couldn't be opened.\n", "\tFailed to load mod: west\n"}},
    };
    for (const SCase& test : cases) {
        CDirectorySettings::Create();
        CLogCapture capture;
        EXPECT_EQ(ApplyModOption(test.commandLine), test.loaded) << test.commandLine;
        EXPECT_EQ(Texts(capture), test.lines) << test.commandLine;
    }
}
}  // namespace
