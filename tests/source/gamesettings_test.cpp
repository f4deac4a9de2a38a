// Tests of the game's settings object: the program-wide instance and the user's language it gives the engine.
#include <gtest/gtest.h>

#include "korvathlib/localize.h"
#include "source/gamesettings.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

class GameSettingsTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
    }
    void TearDown() override
    {
        CGameSettings::SetInstance(nullptr);
        CVirtualFileSystemTest::TearDown();
    }
};

namespace {

TEST_F(GameSettingsTest, TheInstanceIsCreatedWithTheDefaultsAndGivesTheUsersForm)
{
    CGameSettings* settings = CGameSettings::Instance();
    EXPECT_EQ(CGameSettings::Instance(), settings);
    EXPECT_EQ(CSystemSettings::GetInstalled(), settings);
    EXPECT_EQ(settings->GetTextForm().m_Language, LANGUAGE_ENGLISH);
    EXPECT_EQ(settings->m_MusicVolume, 100.0f);
    CGameSettings::SetInstance(nullptr);
    EXPECT_EQ(CSystemSettings::GetInstalled(), nullptr);
}

TEST_F(GameSettingsTest, TextsFollowTheLoadedLanguage)
{
    CInstalledTextDatabase database("HELLO;Hello;Bonjour;Hallo;\n");
    database->AddEntries(CTable("HELLO;Hello;Bonjour;Hallo;\n", LANGUAGE_GERMAN), LANGUAGE_GERMAN, true);
    m_User.WriteFile("settings.txt", "gui = { language = l_german has_set_language = yes }\nmusic_volume = 20\n");
    CGameSettings::Instance()->Load("settings.txt");
    EXPECT_EQ(CGameSettings::Instance()->GetTextForm().m_Language, LANGUAGE_GERMAN);
    EXPECT_EQ(Localize("HELLO"), "Hallo");
    CGameSettings::Instance()->Save();
    CGameSettings::SetInstance(new CGameSettings);
    EXPECT_EQ(Localize("HELLO"), "Hello");
    CGameSettings::Instance()->Load("settings.txt");
    EXPECT_EQ(CGameSettings::Instance()->m_MusicVolume, 20.0f);
    EXPECT_TRUE(CGameSettings::Instance()->GetGuiSettings().m_HasSetLanguage);
    EXPECT_EQ(Localize("HELLO"), "Hallo");
}

TEST_F(GameSettingsTest, TheLastContentListsAreKept)
{
    CGameSettings* settings = CGameSettings::Instance();
    settings->m_LastDlcs = {"dlc/dlc001.dlc"};
    settings->m_LastMods = {"mod/a b.mod", "mod/c.mod"};
    settings->Save();
    EXPECT_NE(m_User.ReadFile("settings.txt").find("last_mods={\"mod/a b.mod\" \"mod/c.mod\"}"), std::string::npos);
    CGameSettings::SetInstance(new CGameSettings);
    CGameSettings::Instance()->Load("settings.txt");
    EXPECT_EQ(CGameSettings::Instance()->m_LastDlcs, std::vector<CString>{"dlc/dlc001.dlc"});
    EXPECT_EQ(CGameSettings::Instance()->m_LastMods, (std::vector<CString>{"mod/a b.mod", "mod/c.mod"}));

    m_User.WriteFile("settings.txt", "last_dlcs = broken\nmusic_volume = 20\n");
    CGameSettings::Instance()->Load("settings.txt");
    EXPECT_TRUE(CGameSettings::Instance()->m_LastDlcs.empty());
    // The broken list costs only itself.
    EXPECT_EQ(CGameSettings::Instance()->m_MusicVolume, 20.0f);
}

}  // namespace
