// Tests of the user settings file: its keys, error resets, the gui and graphics blocks, saving and the
// machine description.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/graphics/graphicssettings.h"
#include "korvathlib/systemsettings.h"
#include "qvn_core/exception.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

class SystemSettingsTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
    }

    // Loads the text as the user's settings file.
    void LoadText(CSystemSettings& settings, const std::string& text, const std::string& name = "settings.txt")
    {
        m_User.WriteFile(name, text);
        settings.Load(name);
    }

    // The saved file without the carriage returns of the text mode.
    std::string SavedText(const std::string& name = "settings.txt") const
    {
        std::string text = m_User.ReadFile(name);
        std::erase(text, '\r');
        return text;
    }
};

namespace {

TEST_F(SystemSettingsTest, OneKeyLeavesEveryOtherDefault)
{
    CSystemSettings settings;
    LoadText(settings, "music_volume = 30.5\n");
    EXPECT_EQ(settings.m_MusicVolume, 30.5f);
    EXPECT_EQ(settings.m_MasterVolume, 100.0f);
    EXPECT_EQ(settings.m_AmbientVolume, 50.0f);
    EXPECT_EQ(settings.m_MouseSpeed, 50.0f);
    EXPECT_FALSE(settings.m_DynamicSound);
    EXPECT_EQ(settings.GetGuiSettings().m_Language, LANGUAGE_ENGLISH);
    EXPECT_FALSE(settings.GetGuiSettings().m_HasSetLanguage);
}

// One bad value must not cost the others: it falls back to its own default, and the log names it.
TEST_F(SystemSettingsTest, ABadValueResetsOnlyItsOwnKey)
{
    struct SCase
    {
        const char* line;
        const char* logged;
    };
    const SCase cases[] = {
        {"music_volume = abc", "Bad value in settings.txt: music_volume = \"abc\"; 100.0 is used instead."},
        {"mouse_speed = { 3 }", "mouse_speed = \"{\"; 50.0 is used instead."},
        {"dynamic_sound = maybe", "Bad value in settings.txt: dynamic_sound = \"maybe\"; no is used instead."},
        {"dynamic_sound_treshold = x7", "dynamic_sound_treshold = \"x7\"; 50.0 is used instead."},
    };
    for (const SCase& test : cases) {
        CSystemSettings settings;
        CLogCapture capture;
        LoadText(settings, "sound_fx_volume = 11\nmusic_volume = 30.5\nscroll_speed = 10\nmouse_speed = 20\n"
                           "dynamic_sound = yes\ndynamic_sound_treshold = 7\n" +
                               std::string(test.line) + "\nmaster_volume = 42\ngui = { language = l_german }\n");
        const std::string key = std::string(test.line).substr(0, std::string(test.line).find(' '));
        EXPECT_EQ(settings.m_SoundFxVolume, 11.0f) << test.line;
        EXPECT_EQ(settings.m_MusicVolume, key == "music_volume" ? 100.0f : 30.5f) << test.line;
        EXPECT_EQ(settings.m_ScrollSpeed, 10.0f) << test.line;
        EXPECT_EQ(settings.m_MouseSpeed, key == "mouse_speed" ? 50.0f : 20.0f) << test.line;
        EXPECT_EQ(settings.m_DynamicSound, key != "dynamic_sound") << test.line;
        EXPECT_EQ(settings.m_DynamicSoundThreshold, key == "dynamic_sound_treshold" ? 50.0f : 7.0f) << test.line;
        EXPECT_EQ(settings.m_MasterVolume, 42.0f) << test.line;
        EXPECT_EQ(settings.GetGuiSettings().m_Language, LANGUAGE_GERMAN) << test.line;
        bool logged = false;
        for (const auto& line : capture.Lines())
            logged = logged || line.text.find(test.logged) != std::string::npos;
        EXPECT_TRUE(logged) << test.logged;
        EXPECT_FALSE(CVirtualFileSystem::Exists("settings.txt.bak"));
    }
}

// A file of which nothing can be read is kept beside before the defaults are saved over it.
TEST_F(SystemSettingsTest, AnUnreadableFileIsKeptBesideWithALogLine)
{
    std::string noise;
    for (int i = 0; i < 4096; ++i)
        noise += char((i * 7919 + 13) % 256);
    const std::string contents[] = {noise, std::string(100000, '{'), "{ } } music_volume\n", "gui\n"};
    for (const std::string& content : contents) {
        m_User.WriteFile("settings.txt.bak", "an older copy");
        CSystemSettings settings;
        CLogCapture capture;
        LoadText(settings, content);
        EXPECT_EQ(m_User.ReadFile("settings.txt.bak"), content);
        bool logged = false;
        for (const auto& line : capture.Lines()) {
            logged = logged || line.text == "The settings file settings.txt could not be read; it is kept as "
                                            "settings.txt.bak and the defaults are used.\n";
        }
        EXPECT_TRUE(logged);
        EXPECT_EQ(settings.m_MusicVolume, 100.0f);
        settings.Save();
        EXPECT_EQ(m_User.ReadFile("settings.txt.bak"), content);
    }
    // Blank files and files with a key that could be read are no reason for a copy.
    for (const char* content : {"", " \r\n\t\n", "music_volume = 3 junk junk", "gui = { }"}) {
        std::filesystem::remove(m_User / "settings.txt.bak");
        CSystemSettings settings;
        LoadText(settings, content);
        EXPECT_FALSE(CVirtualFileSystem::Exists("settings.txt.bak")) << content;
    }
}

TEST_F(SystemSettingsTest, EveryKeyIsRead)
{
    CSystemSettings settings;
    LoadText(settings, "sound_fx_volume=1\nmusic_volume=2\nscroll_speed=3\ncamera_rotation_speed=4\nzoom_speed=5\n"
                       "mouse_speed=6\nmaster_volume=7\nambient_volume=8\ndynamic_sound=yes\n"
                       "dynamic_sound_treshold=9.5\nsome_game_key = { a = b }\n");
    const std::vector<float> values = {
        settings.m_SoundFxVolume,       settings.m_MusicVolume,   settings.m_ScrollSpeed,
        settings.m_CameraRotationSpeed, settings.m_ZoomSpeed,     settings.m_MouseSpeed,
        settings.m_MasterVolume,        settings.m_AmbientVolume, settings.m_DynamicSoundThreshold};
    EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9.5f}));
    EXPECT_TRUE(settings.m_DynamicSound);
}

TEST_F(SystemSettingsTest, TheLanguageBlockRoundTrips)
{
    CSystemSettings settings;
    LoadText(settings, "gui = { language = l_german has_set_language = yes }\n");
    EXPECT_EQ(settings.GetGuiSettings().m_Language, LANGUAGE_GERMAN);
    EXPECT_TRUE(settings.GetGuiSettings().m_HasSetLanguage);
    EXPECT_EQ(settings.GetGuiSettings().GetTextForm().m_Language, LANGUAGE_GERMAN);
    settings.Save();
    EXPECT_NE(SavedText().find("gui=\n{\n\tlanguage=l_german\n\thas_set_language=yes\n}\n"), std::string::npos)
        << SavedText();
    settings.GetGuiSettings().m_HasSetLanguage = false;
    settings.GetGuiSettings().m_Language = LANGUAGE_FINNISH;
    settings.Save();
    EXPECT_NE(SavedText().find("gui=\n{\n\tlanguage=l_finnish\n}\n"), std::string::npos) << SavedText();
    CSystemSettings reread;
    reread.Load("settings.txt");
    EXPECT_EQ(reread.GetGuiSettings().m_Language, LANGUAGE_FINNISH);
}

TEST_F(SystemSettingsTest, AnUnknownLanguageKeepsTheLanguage)
{
    CSystemSettings settings;
    LoadText(settings, "gui = { language = l_klingon }\n");
    EXPECT_EQ(settings.GetGuiSettings().m_Language, LANGUAGE_ENGLISH);
    settings.GetGuiSettings().m_Language = 14;
    settings.Save();
    EXPECT_NE(SavedText().find("gui=\n{\n}\n"), std::string::npos) << SavedText();
}

TEST_F(SystemSettingsTest, DefaultsAreSavedInOrder)
{
    CSystemSettings settings;
    settings.Save();
    const std::string text = SavedText();
    std::vector<size_t> positions;
    for (const char* key : {"gui=\n{", "graphics=\n{", "sound_fx_volume=100.000000", "music_volume=100.000000",
                            "scroll_speed=50.000000", "camera_rotation_speed=50.000000", "zoom_speed=50.000000",
                            "mouse_speed=50.000000", "master_volume=100.000000", "ambient_volume=50.000000",
                            "dynamic_sound=no", "dynamic_sound_treshold=50.000000"}) {
        positions.push_back(text.find(key));
        EXPECT_NE(positions.back(), std::string::npos) << key << "\n" << text;
    }
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << text;
}

TEST_F(SystemSettingsTest, SaveWritesToTheLoadedPathThroughATemporaryFile)
{
    CSystemSettings settings;
    LoadText(settings, "music_volume = 20\n", "custom.txt");
    EXPECT_EQ(settings.GetFileName(), "custom.txt");
    settings.m_MusicVolume = 40.0f;
    settings.Save();
    EXPECT_NE(SavedText("custom.txt").find("music_volume=40.000000"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_User / "custom.txt.tmp"));
    EXPECT_FALSE(std::filesystem::exists(m_User / "settings.txt"));
}

// The file is replaced only once the new one is whole: a failing save leaves the old one as it was.
TEST_F(SystemSettingsTest, AFailedSaveKeepsTheOldFile)
{
    CSystemSettings settings;
    LoadText(settings, "music_volume = 20\n");
    std::filesystem::create_directory(m_User / "settings.txt.tmp");
    settings.m_MusicVolume = 40.0f;
    EXPECT_THROW(settings.Save(), CFileException);
    EXPECT_EQ(m_User.ReadFile("settings.txt"), "music_volume = 20\n");
    std::filesystem::remove(m_User / "settings.txt.tmp");
    m_User.WriteFile("blocked.txt/inside", "");
    CSystemSettings blocked;
    blocked.Load("blocked.txt");
    EXPECT_THROW(blocked.Save(), CFileException);
    EXPECT_FALSE(std::filesystem::exists(m_User / "blocked.txt.tmp"));
}

TEST_F(SystemSettingsTest, AMissingFileKeepsTheDefaultsAndDescribesTheMachine)
{
    CLogCapture log;
    CSystemSettings settings;
    settings.Load("absent.txt");
    settings.Load("");
    EXPECT_EQ(settings.m_MusicVolume, 100.0f);
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.channel, uint32_t(LOG_KERNEL_RELEASE));
        lines.push_back(line.text);
    }
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("System memory:   ", 0), 0u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 3), "MB\n");
    EXPECT_EQ(lines[1].rfind("Number of processors: ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("CPU type: ", 0), 0u);
}

TEST(SystemSettingsMemoryTest, MemoryIsShownInSixteenMegabyteSteps)
{
    const uint64_t eightGigabytes = uint64_t(8) << 30;
    EXPECT_EQ(DescribedMemoryMegabytes(eightGigabytes), 8192u);
    EXPECT_EQ(DescribedMemoryMegabytes(eightGigabytes + 1), 8208u);
    EXPECT_EQ(DescribedMemoryMegabytes(0), 0u);
}

TEST_F(SystemSettingsTest, TheGraphicsBlockRoundTrips)
{
    CSystemSettings settings;
    LoadText(settings, "graphics = { size = { x = 1920 y = 1080 } gui_scale = 1.5 refreshRate = 60 fullScreen = yes "
                       "borderless = no shadows = yes shadowSize = 1024 multi_sampling = 4 anisotropic_filtering = 8 "
                       "gamma = 40 adapter = 1 vsync = no override_resolution_safety = yes firstRun = no "
                       "multisampling = 3 }\n");
    const CGraphicsSettings& graphics = settings.GetGraphicsSettings();
    EXPECT_EQ(graphics.m_Width, 1920);
    EXPECT_EQ(graphics.m_Height, 1080);
    EXPECT_EQ(graphics.m_GuiScale, 1.5f);
    EXPECT_EQ(graphics.m_RefreshRate, 60);
    EXPECT_TRUE(graphics.m_FullScreen);
    EXPECT_FALSE(graphics.m_Borderless);
    EXPECT_TRUE(graphics.m_Shadows);
    EXPECT_EQ(graphics.m_ShadowSize, 1024);
    EXPECT_EQ(graphics.m_MultiSampling, 4);
    EXPECT_EQ(graphics.m_AnisotropicFiltering, 8);
    EXPECT_EQ(graphics.m_Gamma, 40.0f);
    EXPECT_EQ(graphics.m_Adapter, 1);
    EXPECT_FALSE(graphics.m_Vsync);
    EXPECT_TRUE(graphics.m_OverrideResolutionSafety);
    settings.Save();
    CSystemSettings reread;
    reread.Load("settings.txt");
    settings.Save();
    const std::string first = SavedText();
    reread.Save();
    EXPECT_EQ(SavedText(), first);
    EXPECT_NE(first.find("adapter=1"), std::string::npos);
    CSystemSettings defaults;
    defaults.Save();
    EXPECT_EQ(SavedText().find("adapter"), std::string::npos);
}

TEST_F(SystemSettingsTest, GraphicsValuesAreKeptInTheirLimits)
{
    CLogCapture log;
    CSystemSettings settings;
    LoadText(settings, "graphics = { size = { x = 1920 y = 600 } shadowSize = -5 }\n");
    EXPECT_EQ(settings.GetGraphicsSettings().m_Width, 1920);
    EXPECT_EQ(settings.GetGraphicsSettings().m_Height, 720);
    EXPECT_EQ(settings.GetGraphicsSettings().m_ShadowSize, 256);
    bool logged = false;
    for (const auto& line : log.Lines())
        logged = logged || line.text == "Resolution height to low. Setting it to 720\n";
    EXPECT_TRUE(logged);
    LoadText(settings, "graphics = { shadowSize = 5000 }\n");
    EXPECT_EQ(settings.GetGraphicsSettings().m_ShadowSize, 4096);
    // A size block broken after its first side still leaves a window the game can show.
    CSystemSettings broken;
    LoadText(broken, "graphics = { size = { x = 10\"4 y = 720 } }\n");
    EXPECT_GE(broken.GetGraphicsSettings().m_Width, CGraphicsSettings::MinimumWidth);
    EXPECT_GE(broken.GetGraphicsSettings().m_Height, CGraphicsSettings::MinimumHeight);
}

TEST_F(SystemSettingsTest, AnUnknownGraphicsKeyIsAnError)
{
    CSystemSettings settings;
    CLogCapture log;
    LoadText(settings, "music_volume = 10\ngraphics = { sparkles = yes }\n");
    bool logged = false;
    for (const auto& line : log.Lines())
        logged = logged || line.text.find("Unexpected token: sparkles") != std::string::npos;
    EXPECT_TRUE(logged);
    // The error is the graphics block's own: the other keys keep what the file says.
    EXPECT_EQ(settings.m_MusicVolume, 10.0f);
}

TEST_F(SystemSettingsTest, TheInstalledSettingsGiveTheUsersForm)
{
    EXPECT_EQ(GetUserTextForm().m_Language, LANGUAGE_ENGLISH);
    {
        CSystemSettings settings;
        LoadText(settings, "gui = { language = l_russian }\n");
        CSystemSettings::Install(&settings);
        EXPECT_EQ(CSystemSettings::GetInstalled(), &settings);
        EXPECT_EQ(GetUserTextForm().m_Language, LANGUAGE_RUSSIAN);
    }
    // Settings that end uninstall themselves.
    EXPECT_EQ(CSystemSettings::GetInstalled(), nullptr);
}

}  // namespace
