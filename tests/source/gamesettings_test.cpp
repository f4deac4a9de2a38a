// Tests of the game's settings object: the program-wide instance, the user's language it gives the engine,
// the game's keys of the settings file and opening a file in the user's editor.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "korvathlib/graphics/graphicsdevice.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "source/gamerules.h"
#include "source/gamesettings.h"
#include "tests/support/logcapture.h"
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

    // Fresh settings read from the text as settings.txt.
    CGameSettings& LoadText(const std::string& text)
    {
        m_User.WriteFile("settings.txt", text);
        CGameSettings::SetInstance(new CGameSettings);
        CGameSettings::Instance()->Load("settings.txt");
        return *CGameSettings::Instance();
    }
    std::string SaveText()
    {
        CGameSettings::Instance()->Save();
        return m_User.ReadFile("settings.txt");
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

TEST_F(GameSettingsTest, AnotherInstanceReplacesTheFirstAndTheLanguageHasItsCode)
{
    auto* first = new CGameSettings;
    CGameSettings::SetInstance(first);
    CGameSettings::SetInstance(first);
    EXPECT_EQ(CGameSettings::Instance(), first) << "installing the same object again keeps it";
    EXPECT_EQ(first->GetLanguageCode(), "en");
    first->GetGuiSettings().m_Language = LANGUAGE_FRENCH;
    EXPECT_EQ(CGameSettings::Instance()->GetLanguageCode(), "fr");
    auto* second = new CGameSettings;
    CGameSettings::SetInstance(second);
    EXPECT_EQ(CGameSettings::Instance(), second);
    EXPECT_EQ(CSystemSettings::GetInstalled(), second);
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

TEST_F(GameSettingsTest, ValuesAreReadWithinTheirLimitsAndNamesFallBack)
{
    struct SCase
    {
        const char* text;
        float speed, tilt;
        int32_t difficulty, autosave;
    };
    const SCase cases[] = {
        {"", 50.0f, 100.0f, DIFFICULTY_NORMAL, AUTOSAVE_YEARLY},
        {"camera_speed = 200.0 camera_tilt = 1.0", 95.0f, 5.0f, DIFFICULTY_NORMAL, AUTOSAVE_YEARLY},
        {"camera_speed = 1 camera_tilt = 500", 5.0f, 100.0f, DIFFICULTY_NORMAL, AUTOSAVE_YEARLY},
        {"camera_speed = 30.5 camera_tilt = 60", 30.5f, 60.0f, DIFFICULTY_NORMAL, AUTOSAVE_YEARLY},
        {"difficulty = \"VERY_HARD\" autosave = \"FIFTY_YEAR\"", 50.0f, 100.0f, DIFFICULTY_VERY_HARD,
         AUTOSAVE_FIFTY_YEAR},
        {"difficulty = \"NIGHTMARE\" autosave = \"DAILY\"", 50.0f, 100.0f, DIFFICULTY_NORMAL, AUTOSAVE_HALFYEAR},
        {"difficulty = \"EASY\" difficulty = \"\" autosave = NEVER autosave = \"\"", 50.0f, 100.0f, DIFFICULTY_EASY,
         AUTOSAVE_NEVER},
        {"difficulty = { HARD } camera_speed = fast", 50.0f, 100.0f, DIFFICULTY_NORMAL, AUTOSAVE_YEARLY},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        CGameSettings& settings = LoadText(c.text);
        EXPECT_EQ(settings.GetCameraSpeed(), c.speed);
        EXPECT_EQ(settings.GetCameraTilt(), c.tilt);
        EXPECT_EQ(settings.GetDifficulty(), c.difficulty);
        EXPECT_EQ(settings.GetAutosaveInterval(), c.autosave);
    }
}

TEST_F(GameSettingsTest, EnumerationNamesAndTheirValues)
{
    const char* const difficulties[] = {"VERY_EASY", "EASY", "NORMAL", "HARD", "VERY_HARD"};
    for (int32_t value = 0; value < 5; ++value) {
        EXPECT_STREQ(DifficultyToText(value), difficulties[value]);
        EXPECT_EQ(TextToDifficulty(difficulties[value]), value);
    }
    const char* const intervals[] = {"NEVER",    "MONTHLY",          "HALFYEAR",   "YEARLY",      "FIVE_YEAR",
                                     "TEN_YEAR", "TWENTY_FIVE_YEAR", "FIFTY_YEAR", "HUNDRED_YEAR"};
    for (int32_t value = 0; value < 9; ++value) {
        EXPECT_STREQ(AutosaveIntervalToText(value), intervals[value]);
        EXPECT_EQ(TextToAutosaveInterval(intervals[value]), value);
    }
    for (int32_t outside : {-1, 9, 1000}) {
        EXPECT_STREQ(DifficultyToText(outside), "");
        EXPECT_STREQ(AutosaveIntervalToText(outside), "");
    }
    EXPECT_EQ(TextToDifficulty("normal"), DIFFICULTY_NORMAL);
    EXPECT_EQ(TextToAutosaveInterval("yearly"), AUTOSAVE_HALFYEAR);

    // A value outside the table is written as an empty name, which reading leaves alone.
    CGameSettings& settings = LoadText("");
    settings.SetDifficulty(17);
    const std::string written = SaveText();
    EXPECT_NE(written.find("difficulty=\"\""), std::string::npos) << written;
    EXPECT_EQ(LoadText(written).GetDifficulty(), DIFFICULTY_NORMAL);
}

TEST_F(GameSettingsTest, ALocalhostServerAddressKeepsTheAddressHeldBefore)
{
    CGameSettings& settings = LoadText("");
    EXPECT_EQ(settings.m_ServerAddress, "");
    m_User.WriteFile("settings.txt", "serveradress = \"games.example.org\"\n");
    settings.Load("settings.txt");
    EXPECT_EQ(settings.m_ServerAddress, "games.example.org");
    m_User.WriteFile("settings.txt", "serveradress = \"localhost\"\n");
    settings.Load("settings.txt");
    EXPECT_EQ(settings.m_ServerAddress, "games.example.org");
    m_User.WriteFile("settings.txt", "serveradress = \"\"\n");
    settings.Load("settings.txt");
    EXPECT_EQ(settings.m_ServerAddress, "");
}

TEST_F(GameSettingsTest, BloomIsNeverDrawnAndWrittenBackOff)
{
    CGameSettings& settings = LoadText("mapRenderingOptions = { draw_bloom = yes draw_trees = no draw_sky = maybe }\n");
    EXPECT_FALSE(settings.m_MapRenderingOptions.m_Bloom);
    EXPECT_FALSE(settings.m_MapRenderingOptions.m_Trees);
    EXPECT_TRUE(settings.m_MapRenderingOptions.m_Sky);
    settings.m_MapRenderingOptions.m_Bloom = true;
    const std::string written = SaveText();
    EXPECT_NE(written.find("\tdraw_bloom=no\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\tdraw_trees=no\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("draw_bloom=yes"), std::string::npos) << written;
}

TEST_F(GameSettingsTest, EmptyListsWriteNoKey)
{
    CGameSettings& settings = LoadText("");
    settings.m_Outliner.clear();
    std::string written = SaveText();
    for (const char* key : {"favorite_ips", "outliner=", "disabled_alerts", "last_dlcs", "last_mods", "custom_mapmodes",
                            "shown_legal_documents", "game_rules", "alt_start_game_rules", "disabled_hints"})
        EXPECT_EQ(written.find(key), std::string::npos) << key << "\n" << written;
    // The defaults write the outliner's eight categories, and no counter still at its start.
    CGameSettings::SetInstance(new CGameSettings);
    written = SaveText();
    EXPECT_NE(written.find("outliner={1 2 3 4 5 6 7 9}"), std::string::npos) << written;
    for (const char* key :
         {"ngc", "most_years_since_start", "announcement_seen", "dlc_sale_seen", "text_editor", "last_event_shown",
          "autosave_to_cloud", "main_menu_tab_open", "dismissed", "radialstaytime"})
        EXPECT_EQ(written.find(key), std::string::npos) << key << "\n" << written;
}

// Every key the game writes comes back as written; a second write is the same text.
TEST_F(GameSettingsTest, AWrittenFileReadsBackTheSame)
{
    CGameSettings& settings = LoadText("");
    settings.m_MapRenderingOptions.m_Water = false;
    settings.SetCameraSpeed(33.0f);
    settings.SetCameraTilt(44.0f);
    settings.m_CenteredZoomIn = false;
    settings.m_LastPlayer = "Aldwin";
    settings.m_LastHost = "10.0.0.2";
    settings.m_FavoriteAddresses = {"10.0.0.3", "host two"};
    settings.m_ServerAddress = "games.example.org";
    settings.SetAutosaveInterval(AUTOSAVE_TEN_YEAR);
    settings.SetDifficulty(DIFFICULTY_HARD);
    settings.m_Outliner = {4, 2};
    settings.m_OutlinerOpen = true;
    settings.m_WindowMoveTime = 0.5f;
    settings.m_WikipediaLinksDisabled = true;
    settings.m_NudgeAllowed = true;
    settings.m_WelcomeScreenDisabled = true;
    settings.m_ShownPrivacyVersion = "3";
    settings.m_ShownLegalDocuments = {"eula_2", "privacy_3"};
    settings.m_HintsEnabled = false;
    settings.m_Ironman = true;
    settings.m_MultiplayerDayLead = 3;
    settings.m_CompressAutosaves = true;
    settings.m_DisabledHints = {0, 1, 1};
    settings.m_DisabledAlerts = {12, 7};
    settings.m_AutosavesToKeep = 4;
    settings.m_AutosaveToCloud = true;
    settings.m_LastDlcs = {"dlc/dlc001.dlc"};
    settings.m_LastMods = {"mod/a b.mod"};
    settings.m_LowResolutionTextures = true;
    settings.m_PowerOfTwoTextures = true;
    settings.m_CustomMapModes = {3};
    settings.m_LastUsedId = "player-1";
    settings.m_ContextMusic = false;
    settings.m_DeathSound = false;
    settings.m_ProvinceEmbellishment = false;
    settings.m_TransparentWastelands = false;
    settings.m_WastelandAdjacencyColoring = false;
    settings.m_MainMenuTabOpen = false;
    settings.m_LastEventShown = "feast";
    settings.m_AnnouncementSeen = 2;
    settings.m_AnnouncementReshow = 3;
    settings.m_SubscriptionHighlights = 4;
    settings.m_EventUpcomingVersion = 5;
    settings.m_EventActiveVersion = 6;
    settings.m_FirstEventUpcoming = "a";
    settings.m_FirstEventActive = "b";
    settings.m_DlcSaleSeen = 7;
    settings.m_RichPresence = false;
    settings.m_TextEditor = "/usr/bin/gedit";
    settings.m_TextEditorPostfix = " +$";
    settings.m_DismissedRtt2 = settings.m_DismissedSplash = settings.m_DismissedSds = true;
    settings.m_DismissedSgs1 = settings.m_DismissedSgs2 = true;
    settings.m_MostYearsSinceStart = 120;
    settings.m_BannerCounter = 0;
    const std::string written = SaveText();

    CGameSettings& read = LoadText(written);
    EXPECT_EQ(SaveText(), written);
    EXPECT_FALSE(read.m_MapRenderingOptions.m_Water);
    EXPECT_EQ(read.GetCameraSpeed(), 33.0f);
    EXPECT_EQ(read.m_FavoriteAddresses, (std::vector<CString>{"10.0.0.3", "host two"}));
    EXPECT_EQ(read.GetAutosaveInterval(), AUTOSAVE_TEN_YEAR);
    EXPECT_EQ(read.GetDifficulty(), DIFFICULTY_HARD);
    EXPECT_EQ(read.m_Outliner, (std::vector<int32_t>{4, 2}));
    EXPECT_EQ(read.m_DisabledHints, (std::vector<uint8_t>{0, 1, 1}));
    EXPECT_TRUE(read.m_TextureChoiceMade);
    EXPECT_TRUE(read.m_DismissedRtt2);
    EXPECT_EQ(read.m_TextEditorPostfix, " +$");
    EXPECT_EQ(read.m_BannerCounter, 0);
    EXPECT_EQ(read.m_MostYearsSinceStart, 120);
}

// The program entry reads the file twice: no list grows by it.
TEST_F(GameSettingsTest, ReadingTheFileTwiceAddsNothingTwice)
{
    const std::string text = "favorite_ips = { a b } outliner = { 3 1 } disabled_alerts = { 5 } last_dlcs = { d } "
                             "last_mods = { m } custom_mapmodes = { 2 } shown_legal_documents = { eula } "
                             "disabled_hints = { 1 0 1x } game_rules = { raiding = off } "
                             "alt_start_game_rules = { gender = all }\n";
    CGameSettings& settings = LoadText(text);
    settings.Load("settings.txt");
    EXPECT_EQ(settings.m_FavoriteAddresses, (std::vector<CString>{"a", "b"}));
    EXPECT_EQ(settings.m_Outliner, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(settings.m_DisabledAlerts, std::vector<int32_t>{5});
    EXPECT_EQ(settings.m_LastDlcs, std::vector<CString>{"d"});
    EXPECT_EQ(settings.m_LastMods, std::vector<CString>{"m"});
    EXPECT_EQ(settings.m_CustomMapModes, std::vector<int32_t>{2});
    EXPECT_EQ(settings.m_ShownLegalDocuments, std::vector<CString>{"eula"});
    EXPECT_EQ(settings.m_DisabledHints, (std::vector<uint8_t>{1, 0, 1}));
    EXPECT_EQ(settings.GetGameRuleChoices().size(), 1u);
    EXPECT_EQ(settings.GetAltStartGameRuleChoices().size(), 1u);
}

TEST_F(GameSettingsTest, RandomWorldRuleChoicesAreReadBack)
{
    m_Content.WriteFile("common/game_rules/a.txt",
                        "raiding = { option = { name = restricted } option = { name = off } }\n"
                        "gender = { option = { name = default } option = { name = all } }\n");
    CGameRuleDatabase::Instance().Load();
    CGameSettings& settings = LoadText("game_rules = { raiding = off raiding = restricted gender = all }\n"
                                       "alt_start_game_rules = { raiding = off }\n");
    const int32_t raiding = int32_t(GetOrAddTokenId("raiding"));
    EXPECT_EQ(settings.GetGameRules().GetOption(raiding), int32_t(GetOrAddTokenId("restricted")));
    EXPECT_EQ(settings.GetGameRules().GetOption(int32_t(GetOrAddTokenId("gender"))), int32_t(GetOrAddTokenId("all")));
    EXPECT_EQ(settings.GetAltStartGameRules().GetOption(raiding), int32_t(GetOrAddTokenId("off")));
    const std::string written = SaveText();
    EXPECT_NE(written.find("alt_start_game_rules=\n{\n\traiding=\"off\"\n}"), std::string::npos) << written;
    m_Content.WriteFile("common/game_rules/a.txt", "");
    CGameRuleDatabase::Instance().Load();
}

TEST_F(GameSettingsTest, AlertsAreDisabledOnceAndEnabledByTheirFirstEntry)
{
    CGameSettings& settings = LoadText("disabled_alerts = { 4 9 4 }\n");
    settings.SetAlertDisabled(9, false);
    settings.SetAlertDisabled(11, false);
    EXPECT_EQ(settings.m_DisabledAlerts, (std::vector<int32_t>{4, 9, 4, 11}));
    settings.SetAlertDisabled(4, true);
    settings.SetAlertDisabled(30, true);
    EXPECT_EQ(settings.m_DisabledAlerts, (std::vector<int32_t>{9, 4, 11}));
}

class CPowerOfTwoDevice : public CGraphicsDevice
{
public:
    bool RequiresPowerOfTwoTextures() const override { return true; }
};

TEST_F(GameSettingsTest, TheTextureSizeIsDecidedOnceAndSaved)
{
    CGameSettings& settings = LoadText("");
    settings.DecideTextureSize(CPowerOfTwoDevice());
    EXPECT_TRUE(settings.m_PowerOfTwoTextures);
    EXPECT_NE(m_User.ReadFile("settings.txt").find("force_pow2_textures=yes"), std::string::npos);
    settings.DecideTextureSize(CGraphicsDevice());
    EXPECT_TRUE(settings.m_PowerOfTwoTextures);
    // A choice read from the file is not made again.
    CGameSettings& read = LoadText("force_pow2_textures = no\n");
    read.DecideTextureSize(CPowerOfTwoDevice());
    EXPECT_FALSE(read.m_PowerOfTwoTextures);
}

// The editor is a script that writes its arguments, one per line, next to itself.
TEST_F(GameSettingsTest, AScriptFileOpensInTheEditorAtItsLineWithoutAShell)
{
    const std::string editor = m_Home.WriteFile("editor", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; "
                                                          "done > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
    ASSERT_EQ(chmod(editor.c_str(), 0700), 0);
    const std::string name = "events/a b;touch pwned$(touch pwned).txt";
    m_Content.WriteFile(name, "x = 1\n");
    CGameSettings& settings = LoadText("");
    settings.m_TextEditor = editor;
    settings.m_TextEditorPostfix = " --line=$ $";

    settings.OpenInTextEditor("events/missing.txt", 3);
    settings.OpenInTextEditor("", 3);
    settings.OpenInTextEditor(name, 42);
    const std::string arguments = m_Home / "editor.args";
    for (int waited = 0; waited < 500 && !std::filesystem::exists(arguments); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(m_Home.ReadFile("editor.args"), m_Content.Path() + "/" + name + "\n--line=42\n$\n");
    EXPECT_FALSE(std::filesystem::exists(m_Content / "events/pwned"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

// A bad value of the game's keys costs that key only, and a file of nothing but game keys is a settings file.
TEST_F(GameSettingsTest, ABadGameValueFallsBackToItsOwnDefault)
{
    CGameSettings& settings = LoadText("hints = no ironman = yes\n");
    m_User.WriteFile("settings.txt", "hints = maybe ironman = yes camera_speed = fast outliner = broken "
                                     "lastplayer = { x } mp_max_day_lead = soon difficulty = { HARD } "
                                     "windowmovetime = 0.4\n");
    CLogCapture log;
    settings.Load("settings.txt");
    EXPECT_TRUE(settings.m_HintsEnabled);
    EXPECT_TRUE(settings.m_Ironman);
    EXPECT_EQ(settings.GetCameraSpeed(), 50.0f);
    EXPECT_EQ(settings.m_Outliner, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 9}));
    EXPECT_EQ(settings.m_LastPlayer, "");
    EXPECT_EQ(settings.m_MultiplayerDayLead, 7);
    EXPECT_EQ(settings.GetDifficulty(), DIFFICULTY_NORMAL);
    EXPECT_EQ(settings.m_WindowMoveTime, 0.4f);
    std::vector<std::string> bad;
    for (const auto& line : log.Lines()) {
        if (line.text.rfind("Bad value in settings.txt: ", 0) == 0)
            bad.push_back(line.text.substr(27, line.text.find(' ', 27) - 27));
    }
    EXPECT_EQ(bad, (std::vector<std::string>{"hints", "camera_speed", "outliner", "lastplayer", "mp_max_day_lead",
                                             "difficulty"}));
    EXPECT_FALSE(std::filesystem::exists(m_User / "settings.txt.bak"));
}

}  // namespace
