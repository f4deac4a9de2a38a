// Tests of the whole start-up on the sample world and on empty content: the order of the setup log, the
// loading pool with and without workers, sound and music, and the first start's language screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "source/main/gamelogchannel.h"
#include "source/musicmanager/musicmanager.h"
#include "source/orvelgraphicalmap/gamegraphics.h"
#include "tests/source/vl_application/applicationfixture.h"
#include "tests/support/testmap.h"

namespace {
// The setup lines of the main thread, in the order of the start-up; the timings' numbers become "<s>".
// Lines of the tasks (the history runs, the graphical map) fall between them as the threads go, and are
// left out, and so are the title and religion loaders' lists of their records and the map's lists of its
// terrains, bounding boxes and neighbours, and the trait loader's list of its traits and opposites.
std::vector<std::string> MainSetupLines(const CLogCapture& capture)
{
    std::vector<std::string> lines;
    for (std::string text : capture.Texts(LOG_SETUP)) {
        if (text.starts_with("History loaded for War #") || text.starts_with("Initialising Graphical Map") ||
            text.find("Initialization data") != std::string::npos || text.starts_with("Minor Title #") ||
            text.starts_with("Job Title #") || text.starts_with("Job Action #") ||
            text.starts_with("Religious Title #") || text.starts_with("Culture Group #") ||
            text.starts_with("Terrain #") || text.starts_with("Bounding Box of ") ||
            text.starts_with("Adjacencies for ") || text.starts_with("Religion Group #") ||
            text.starts_with("Male names for religion ") || text.starts_with("Female names for religion ") ||
            text.starts_with("Trait #") || text.starts_with("Made "))
            continue;
        const size_t open = text.find('<');
        if (open != std::string::npos)
            text = text.substr(0, open) + "<s>";
        lines.push_back(text);
    }
    return lines;
}

// The error lines, without those of sound names registered by an earlier application of the test's
// process: the sound registry is the program's and outlives every sound system.
std::vector<std::string> Errors(const CLogCapture& capture)
{
    std::vector<std::string> errors = capture.Texts(LOG_ERROR);
    for (const std::string& text : capture.Texts(LOG_KORVATH_ERROR)) {
        if (!text.starts_with("Duplicate sound: "))
            errors.push_back(text);
    }
    return errors;
}

std::vector<std::string> DatabaseOrder(std::vector<std::string> guiFiles)
{
    std::vector<std::string> lines = {"Special Troops Types Initialized", "Trade routes Initialized",
                                      "Successions Initialized"};
    for (const std::string& file : guiFiles)
        lines.push_back("Loaded GUI Definition File: " + file);
    for (const char* line : {"Scripted Triggers Initialized", "Scripted Effects Initialized",
                             "Scripted ScoreValues Initialized and Loaded", "Static Modifiers Initialized",
                             "Technology Database Initialized", "ReligionDatabase Initialized", "Diseases Initialized",
                             "Loading Databases <s>", "Job Titles Initialized", "CharacterActionDatabase Initialized",
                             "Religious Titles Initialized", "Positions Initialized", "Objectives Initialized",
                             "Triggered Modifiers Initialized", "Decisions Initialized", "Scripted Triggers Loaded",
                             "Scripted Effects Loaded", "Loading Flags <s>"})
        lines.push_back(line);
    return lines;
}

class StartUpTest : public CApplicationTest
{
};

TEST_F(StartUpTest, TheSampleWorldLoadsInTheFixedOrderWithWorkersAndWithout)
{
    MountContent(true);
    for (int32_t threads : {1, 6}) {
        SCOPED_TRACE("threads=" + std::to_string(threads));
        CLogCapture capture;
        CGameApplication& application = MakeApplication(threads);
        EXPECT_EQ(GetLoadingTaskPool()->GetWorkerCount(), threads - 1);
        application.Initialize();
        EXPECT_EQ(MainSetupLines(capture),
                  DatabaseOrder({"interface/languageselection.gui", "interface/loadingscreen.gui"}));
        const std::vector<std::string> game = capture.Texts(LOG_GAME);
        EXPECT_NE(std::find(game.begin(), game.end(), "Executing History from 2.1.1 to  1000.1.1"), game.end());
        EXPECT_EQ(Errors(capture), std::vector<std::string>());
        // Without workers no task was handed out: each ran where it was queued. With them, the 19 named
        // tasks of phase 2 and the checksum task went to the workers.
        EXPECT_EQ(GetLoadingTaskPool()->GetTaskCounter(), threads == 1 ? 0 : 20);
        m_Application.reset();
        DeleteLoadingTaskPool();
    }
}

TEST_F(StartUpTest, EmptyFoldersLoadInTheSameOrder)
{
    m_Content.WriteFile("localisation/texts.csv", "LOADING_DATABASES;Reading;\n");
    // The map is no optional folder: without it the start-up ends.
    testmap::WriteTestMap(m_Content);
    MountContent(false);
    for (int32_t threads : {1, 6}) {
        SCOPED_TRACE("threads=" + std::to_string(threads));
        CLogCapture capture;
        MakeApplication(threads).Initialize();
        EXPECT_EQ(MainSetupLines(capture), DatabaseOrder({}));
        m_Application.reset();
        DeleteLoadingTaskPool();
    }
}

TEST_F(StartUpTest, AMapFileMissingOrRefusedEndsTheStartUpNamingTheFile)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    struct SCase
    {
        const char* name;
        std::map<std::string, std::string> files;
        const char* removed;
        const char* message;
    };
    const std::vector<SCase> cases = {
        {"no definitions", {}, "map/definition.csv", "ERROR: Could not open file: map/definition.csv"},
        {"no default.map", {}, "map/default.map", "ERROR: Could not open file: map/default.map"},
        {"provinces 100 wide",
         {{"provinces.bmp", MakeBitmapFile(100, 64, 24, testmap::WorldPixel)}},
         nullptr,
         "ERROR: Could not load map file map/provinces.bmp: Map width and height must both be factors of 64"},
        {"too many provinces",
         {{"default.map", "max_provinces = 40000\n"}},
         nullptr,
         "ERROR: Could not load map file map/default.map: max_provinces 40000 is above 32767"},
    };
    m_Content.WriteFile("localisation/texts.csv", "K;text;\n");
    MountContent(false);
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::filesystem::remove_all(m_Content / "map");
        testmap::WriteTestMap(m_Content, test.files);
        if (test.removed != nullptr)
            std::filesystem::remove(m_Content / test.removed);
        // Two threads: the map is built on the loading worker, which ends the program itself.
        EXPECT_EXIT(
            {
                MakeApplication(2).Initialize();
                std::exit(0);
            },
            testing::ExitedWithCode(1), test.message);
    }
}

TEST_F(StartUpTest, TheSoundDefinitionsAndTheMusicAreReadAndTheTitleSongPlays)
{
    MountContent(true);
    MakeApplication(1).Initialize();
    EXPECT_EQ(m_Factory.m_SoundSystemsMade, 1);
    ASSERT_NE(m_Factory.m_Sound, nullptr);
    EXPECT_TRUE(m_Factory.m_Sound->AreSoundsLoaded());
    EXPECT_GE(CSoundSystem::FindSoundId("female_violent_death_04", false), 0);
    ASSERT_NE(CMusicManager::Instance().FindSong(CMusicManager::TitleSong), nullptr);
    EXPECT_EQ(m_Factory.m_Sound->m_Music, std::vector<CString>{"music/vellmar_maintitle.ogg"});
    EXPECT_EQ(m_Factory.m_Sound->m_PlayCalls, 1);
}

TEST_F(StartUpTest, WithoutVolumeNoTitleSongStartsButTheSoundSystemIsMade)
{
    MountContent(true);
    for (const auto& [master, music] : {std::pair{0.0f, 100.0f}, {100.0f, 0.0f}}) {
        m_Settings->m_MasterVolume = master;
        m_Settings->m_MusicVolume = music;
        m_Factory.m_SoundSystemsMade = 0;
        MakeApplication(1).Initialize();
        EXPECT_EQ(m_Factory.m_SoundSystemsMade, 1);
        EXPECT_TRUE(m_Factory.m_Sound->m_Music.empty()) << master << " " << music;
        m_Application.reset();
        DeleteLoadingTaskPool();
    }
}

// The first start on the sample world, with a user who clicks the French flag once the list is shown.
class LanguageScreenStartTest : public CApplicationTest
{
protected:
    void SetUp() override
    {
        CApplicationTest::SetUp();
        m_Settings->GetGuiSettings().m_HasSetLanguage = false;
        MountContent(true);
    }
};

TEST_F(LanguageScreenStartTest, ChoosingALanguageStoresItReloadsTheTextsAndRunsPhaseOneAgain)
{
    const int32_t earlyToken = int32_t(GetOrAddTokenId("word_seen_before_the_language_screen"));
    CLogCapture capture;
    CGameApplication& application = MakeApplication(1);
    // The selection box (320 x 280) is centred on the screen; its list starts 16 and 40 pixels in, French
    // is the second entry (36 pixels high, 4 apart) and the flag lies 8 and 6 pixels into the entry. The
    // click is released on it once the screen runs.
    m_Factory.m_MouseSteps = {[&application](CScriptedMouse& mouse) {
        const int32_t x = application.GetGraphics()->GetScreenWidth() / 2 - 160 + 16 + 8 + 4;
        const int32_t y = application.GetGraphics()->GetScreenHeight() / 2 - 140 + 40 + 40 + 6 + 4;
        mouse.SetArea({4096, 4096});
        mouse.SetPosition({x, y});
        SDL_Event release{};
        release.type = SDL_MOUSEBUTTONUP;
        release.button.button = SDL_BUTTON_LEFT;
        release.button.x = x;
        release.button.y = y;
        SDL_PushEvent(&release);
    }};
    application.Initialize();

    EXPECT_EQ(Errors(capture), std::vector<std::string>());
    EXPECT_EQ(m_Settings->GetGuiSettings().m_Language, LANGUAGE_FRENCH);
    EXPECT_TRUE(m_Settings->GetGuiSettings().m_HasSetLanguage);
    EXPECT_FALSE(application.IsLanguageScreenRunning());
    CGameSettings saved;
    saved.Load(CString("settings.txt"));
    EXPECT_EQ(saved.GetGuiSettings().m_Language, LANGUAGE_FRENCH);
    EXPECT_TRUE(saved.GetGuiSettings().m_HasSetLanguage);
    EXPECT_EQ(LocalizeKnownKey("ENGLISH"), "Anglais");

    const std::vector<std::string> system = capture.Texts(LOG_KERNEL_RELEASE);
    EXPECT_EQ(std::count(system.begin(), system.end(), "Initializing application..."), 2);
    EXPECT_EQ(m_Factory.m_SoundSystemsMade, 1) << "the second phase 1 keeps the sound system";
    const std::vector<std::string> setup = capture.Texts(LOG_SETUP);
    EXPECT_EQ(std::count(setup.begin(), setup.end(), "Loaded GUI Definition File: interface/loadingscreen.gui"), 2);
    // Ids handed out before the choice keep their words.
    EXPECT_EQ(FindTokenId("word_seen_before_the_language_screen"), earlyToken);
}

TEST_F(LanguageScreenStartTest, ClosingTheWindowOnTheLanguageScreenEndsTheProgramWithExitCodeZero)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            CGameApplication& application = MakeApplication(1);
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            application.Initialize();
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}
}  // namespace
