// Tests of the game application's construction and of the localisation load: which files are read, the
// first load against a reload, and a content without any text.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/base/currenttaskcategory.h"
#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/localize.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/random.h"
#include "qvn_core/luainterface.h"
#include "source/defines/defines.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamesettings.h"
#include "source/loadingtaskpool.h"
#include "source/vl_application/gameapplication.h"
#include "tests/support/logcapture.h"
#include "tests/support/testmap.h"
#include "tests/support/vfsfixture.h"

namespace {
class GameApplicationTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
        CDirectorySettings::Create();
        CreateLuaState(GetLuaState());
    }
    void TearDown() override
    {
        CTextDatabase::SetInstance(nullptr);
        CGameSettings::SetInstance(nullptr);
        CVirtualFileSystemTest::TearDown();
    }

    static CString Text(const char* key)
    {
        CTextDatabaseLock lock;
        return LocalizeKnownKey(key);
    }
};

TEST_F(GameApplicationTest, ModFilesReplaceBaseFilesOfTheirNameAndFollowTheRest)
{
    m_Content.WriteFile("localisation/a.csv", "A;base a;\nSHARED;from base;");
    m_Content.WriteFile("localisation/b.csv", "B;base b;\n");
    m_Content.WriteFile("mod/north.mod", "extend = localisation\n");
    m_Content.WriteFile("mod/north/localisation/b.csv", "B;mod b;\n");
    m_Content.WriteFile("mod/north/localisation/c.csv", "SHARED;from mod;\nC;mod c;\n");
    ASSERT_TRUE(CDirectorySettings::Instance()->LoadMod("north"));

    CLogCapture capture;
    ASSERT_TRUE(LoadLocalisation(false));
    EXPECT_EQ(Text("A"), "base a");
    EXPECT_EQ(Text("B"), "mod b");
    EXPECT_EQ(Text("C"), "mod c");
    // The base file without a final line feed still ends its row; on a first load the first text stays.
    EXPECT_EQ(Text("SHARED"), "from base");
    EXPECT_EQ(capture.Lines().front().text, "Create table\n");

    ASSERT_TRUE(LoadLocalisation(true));
    EXPECT_EQ(Text("SHARED"), "from mod");
    EXPECT_EQ(Text("A"), "base a");
}

TEST_F(GameApplicationTest, TheSettingsLanguageIsRead)
{
    m_Content.WriteFile("localisation/a.csv", "K;English;French;\nONLY;English only;;\n");
    CGameSettings::Instance()->GetGuiSettings().m_Language = LANGUAGE_FRENCH;
    ASSERT_TRUE(LoadLocalisation(false));
    EXPECT_EQ(Text("K"), "French");
    EXPECT_EQ(Text("ONLY"), "English only");
}

TEST_F(GameApplicationTest, TheLoadingTaskLoadsTheTexts)
{
    m_Content.WriteFile("localisation/a.csv", "K;text;\n");
    LoadTextDBTask task;
    EXPECT_EQ(task.GetName(), "LoadTextDBTask");
    task.Run();
    EXPECT_EQ(Text("K"), "text");
}

TEST_F(GameApplicationTest, WithoutAnyTextTheProgramEnds)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The message names where the texts were looked for (the folders of the child process the death test
    // runs, so by their form).
    EXPECT_EXIT(LoadLocalisation(false), testing::ExitedWithCode(1),
                "The working directory doesn't seem to be correct. No localisation files were found in: "
                "/.*korvath-test-.*, /.*korvath-test-");
}

TEST_F(GameApplicationTest, ConstructionLoadsTheGameConstants)
{
    ResetDefines();
    m_Content.WriteFile("common/defines.lua", "NDefines = { NCharacter = { AGE_OF_ADULTHOOD_MALE = 21 } }\n");
    CGameApplication application(CPlatformFactory::Instance(), *CGameSettings::Instance());
    EXPECT_EQ(NDefines::NCharacter::AGE_OF_ADULTHOOD_MALE, 21);
    ResetDefines();
}

TEST_F(GameApplicationTest, InitializeReturnsOnceTheLoadingTasksHaveRun)
{
    m_Content.WriteFile("localisation/a.csv", "K;text;\n");
    testmap::WriteTestMap(m_Content);
    CreateLoadingTaskPool();
    GetLoadingTaskPool()->AddTask(new LoadTextDBTask);
    CGameApplication application(CPlatformFactory::Instance(), *CGameSettings::Instance());
    application.Initialize();
    EXPECT_EQ(Text("K"), "text");
    EXPECT_EQ(CurrentTaskCategory.load(), 1u);
    EXPECT_FALSE(IsSyncRandomDisabled());
    DeleteLoadingTaskPool();
}
}  // namespace
