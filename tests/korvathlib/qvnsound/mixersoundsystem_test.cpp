// Tests of the SDL_mixer sound system on SDL's dummy audio driver: volumes, panning, effects loaded at
// start and on demand, the music with its fade and loop, and what is logged for missing or bad files.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <thread>

#include "korvathlib/base/clock.h"
#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/qvnsound/mixersoundsystem.h"
#include "korvathlib/sound/silentsoundsystem.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"
#include "tests/support/wavfile.h"

namespace {
class MixerSoundSystemTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        m_Environment.Set("SDL_AUDIODRIVER", "dummy");
        MountAll();
        m_Content.WriteFile("sound/long.wav", WavFile(2000));
        m_Content.WriteFile("sound/short.wav", WavFile(30));
        // Long enough to be still playing when a loaded machine looks right after starting it.
        m_Content.WriteFile("sound/medium.wav", WavFile(400));
        m_Content.WriteFile("sound/broken.wav", "RIFF not really");
        m_Content.WriteFile("music/theme.wav", WavFile(2000));
        m_Content.WriteFile("music/jingle.wav", WavFile(40));
        m_System = std::make_unique<CMixerSoundSystem>();
        ASSERT_TRUE(m_System->IsAudioOpen());
    }
    void TearDown() override
    {
        m_System.reset();
        CVirtualFileSystemTest::TearDown();
    }

    // The dummy driver plays in real time: polls until the condition holds, at most five seconds.
    static bool Eventually(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 500; ++i) {
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<CMixerSoundSystem> m_System;
};

TEST_F(MixerSoundSystemTest, MixerVolumesComeFromTheVolumeAndTheBaseVolume)
{
    ASSERT_TRUE(m_System->LoadSound(0, "sound/long.wav", false));
    struct SCase
    {
        float basePercent;
        int32_t volume;
        int32_t mixer;
    };
    const SCase cases[] = {{100, 5000, 64},  {100, 12000, 128}, {100, -3, 0}, {100, 10000, 128},
                           {80, 10000, 102}, {50, 5000, 32},    {0, 10000, 0}};
    for (const SCase& c : cases) {
        m_System->SetBaseVolume(c.basePercent, 0);
        m_System->SetSoundVolume(0, c.volume);
        EXPECT_EQ(m_System->GetMixerVolume(0), c.mixer) << c.basePercent << " " << c.volume;
    }
}

TEST_F(MixerSoundSystemTest, VolumesFarOutOfRangeGiveVolumesInRange)
{
    ASSERT_TRUE(m_System->LoadSound(0, "sound/long.wav", false));
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    for (const float percent : {-50.0f, notANumber}) {
        m_System->SetBaseVolume(percent, 0);
        m_System->SetSoundVolume(0, 10000);
        EXPECT_EQ(m_System->GetMixerVolume(0), 0) << percent;
    }
    m_System->SetBaseVolume(1e9f, 0);
    m_System->SetSoundVolume(0, 10000);
    EXPECT_GE(m_System->GetMixerVolume(0), 128);

    ASSERT_TRUE(m_System->LoadMusic("music/theme.wav", 1.0f));
    m_System->SetMusicVolume(1e30f, true);
    EXPECT_GE(m_System->GetMusicVolumeNow(), 100);
    for (const float volume : {-1.0f, notANumber}) {
        m_System->SetMusicVolume(volume, true);
        EXPECT_EQ(m_System->GetMusicVolumeNow(), 0) << volume;
    }
}

TEST_F(MixerSoundSystemTest, TheEffectsVolumeIsTheSquareRootTimesAHundred)
{
    ASSERT_TRUE(m_System->LoadSound(0, "sound/long.wav", false));
    ASSERT_TRUE(m_System->LoadSound(1, "sound/short.wav", true));
    m_System->SetBaseVolume(80, 0);
    m_System->SetEffectsVolume(10000);
    EXPECT_EQ(m_System->GetMixerVolume(0), 102);
    EXPECT_EQ(m_System->GetMixerVolume(1), 128);
    m_System->SetEffectsVolume(2500);
    EXPECT_EQ(m_System->GetMixerVolume(1), 64);
    m_System->SetEffectsVolume(0);
    EXPECT_EQ(m_System->GetMixerVolume(0), 0);
}

TEST_F(MixerSoundSystemTest, PansGoFromFullLeftToFullRight)
{
    struct SCase
    {
        int32_t pan;
        int left;
        int right;
    };
    for (const SCase& c : {SCase{-10000, 255, 0}, SCase{5000, 127, 255}, SCase{0, 255, 255}, SCase{10000, 0, 255},
                           SCase{-20000, 255, 0}}) {
        const SMixerPanning panning = MixerPanning(c.pan);
        EXPECT_EQ(panning.left, c.left) << c.pan;
        EXPECT_EQ(panning.right, c.right) << c.pan;
    }
}

TEST_F(MixerSoundSystemTest, PlayingAPlayingSoundChangesNothingAndAPausedOneResumesAtTheNewVolume)
{
    ASSERT_TRUE(m_System->LoadSound(0, "sound/long.wav", false));
    m_System->PlaySound(0, 1, 10000);
    EXPECT_TRUE(m_System->IsSoundPlaying(0));
    m_System->PlaySound(0, 1, 5000);
    EXPECT_EQ(m_System->GetMixerVolume(0), 128);
    m_System->PauseSound(0);
    EXPECT_FALSE(m_System->IsSoundPlaying(0));
    m_System->PlaySound(0, 1, 5000);
    EXPECT_TRUE(m_System->IsSoundPlaying(0));
    EXPECT_EQ(m_System->GetMixerVolume(0), 64);
    m_System->FadeOutSound(0);
    EXPECT_TRUE(m_System->IsSoundFadingOut(0));
    m_System->StopSound(0);
    EXPECT_FALSE(m_System->IsSoundFadingOut(0));
    m_System->SetVolumeFactor(0.0f, 0);
    m_System->PlaySound(0, 0, 10000);
    EXPECT_FALSE(m_System->IsSoundPlaying(0));
}

TEST_F(MixerSoundSystemTest, EffectsOnDemandLeaveMemoryWhenTheyEndAndOthersStay)
{
    ASSERT_TRUE(m_System->LoadSound(0, "sound/medium.wav", false));
    ASSERT_TRUE(m_System->LoadSound(1, "sound/medium.wav", true));
    EXPECT_FALSE(m_System->LoadSound(1, "sound/long.wav", true));
    EXPECT_FALSE(m_System->IsSoundLoaded(1));
    m_System->PlaySound(0, 0, 10000);
    m_System->PlaySound(1, 0, 10000);
    EXPECT_TRUE(m_System->IsSoundLoaded(1));
    EXPECT_TRUE(m_System->IsSoundPlaying(1));
    EXPECT_TRUE(Eventually([this] { return !m_System->IsSoundPlaying(0) && !m_System->IsSoundPlaying(1); }));
    EXPECT_TRUE(m_System->IsSoundLoaded(0));
    EXPECT_FALSE(m_System->IsSoundLoaded(1));
    // Loaded again for the next play.
    m_System->PlaySound(1, 0, 10000);
    EXPECT_TRUE(m_System->IsSoundPlaying(1));
}

TEST_F(MixerSoundSystemTest, WhenAllChannelsPlayAFurtherSoundIsDropped)
{
    for (int32_t id = 0; id <= CMixerSoundSystem::MixerChannels; ++id) {
        ASSERT_TRUE(m_System->LoadSound(id, "sound/long.wav", false));
        m_System->PlaySound(id, 1, 10000);
    }
    EXPECT_TRUE(m_System->IsSoundPlaying(CMixerSoundSystem::MixerChannels - 1));
    EXPECT_FALSE(m_System->IsSoundPlaying(CMixerSoundSystem::MixerChannels));
    m_System->StopSound(0);
    m_System->PlaySound(CMixerSoundSystem::MixerChannels, 1, 10000);
    EXPECT_TRUE(m_System->IsSoundPlaying(CMixerSoundSystem::MixerChannels));
}

TEST_F(MixerSoundSystemTest, DisablingStopsTheEffectsButNotTheMusic)
{
    ASSERT_TRUE(m_System->LoadSound(0, "sound/long.wav", false));
    ASSERT_TRUE(m_System->LoadMusic("music/theme.wav", 1.0f));
    m_System->PlaySound(0, 1, 10000);
    m_System->PlayMusic();
    m_System->SetSoundEnabled(false);
    EXPECT_FALSE(m_System->IsSoundPlaying(0));
    EXPECT_TRUE(m_System->IsMusicPlaying());
    m_System->PlaySound(0, 1, 10000);
    EXPECT_FALSE(m_System->IsSoundPlaying(0));
}

TEST_F(MixerSoundSystemTest, MissingAndBrokenFilesAreLoggedAndIgnored)
{
    CLogCapture capture;
    EXPECT_FALSE(m_System->LoadSound(0, "sound/missing.wav", false));
    EXPECT_FALSE(m_System->LoadSound(1, "sound/broken.wav", false));
    EXPECT_FALSE(m_System->LoadSound(CMixerSoundSystem::EffectSlots, "sound/long.wav", false));
    ASSERT_TRUE(m_System->LoadSound(2, "sound/missing.wav", true));
    m_System->PlaySound(2, 0, 10000);
    m_System->PlaySound(2, 0, 10000);
    m_System->PlaySound(0, 0, 10000);
    m_System->PlaySoundByName("no_such_sound");
    EXPECT_FALSE(m_System->IsSoundPlaying(-1));
    EXPECT_FALSE(m_System->LoadMusic("music/missing.ogg", 1.0f));
    EXPECT_FALSE(m_System->LoadMusic("sound/broken.wav", 1.0f));
    m_System->PlayMusic();
    EXPECT_FALSE(m_System->IsMusicPlaying());

    ASSERT_EQ(capture.Lines().size(), 8u);
    for (const auto& line : capture.Lines())
        EXPECT_EQ(line.channel, uint32_t(LOG_KORVATH_ERROR)) << line.text;
    EXPECT_EQ(capture.Lines()[0].text, "Failed to load sound: sound/missing.wav, error: couldn't find file\n");
    EXPECT_EQ(capture.Lines()[1].text.rfind("Failed to load sound: sound/broken.wav, error: ", 0), 0u);
    EXPECT_NE(capture.Lines()[2].text.find("sound/long.wav"), std::string::npos);
    EXPECT_NE(capture.Lines()[2].text.find("sound id 511"), std::string::npos);
    EXPECT_EQ(capture.Lines()[3].text, capture.Lines()[0].text);
    EXPECT_EQ(capture.Lines()[4].text, capture.Lines()[0].text);
    EXPECT_EQ(capture.Lines()[5].text, "Sound no_such_sound not found.\n");
    EXPECT_EQ(capture.Lines()[6].text, "Couldn't find music/missing.ogg\n");
    EXPECT_EQ(capture.Lines()[7].text.rfind("Failed to load music: sound/broken.wav, Error: ", 0), 0u);
}

// Files no decoder takes, in shapes that take different ways out of the mixer: each fails with its log
// line and leaves nothing behind (the sanitizer run checks that no stream is left open).
TEST_F(MixerSoundSystemTest, DamagedFilesFailWithoutLeavingAnythingBehind)
{
    const std::string files[] = {std::string("\0\0,\0\1\0\0\0\0\0", 10), "RIFF\4\0\0\0WAVE", "OggS damaged", "FORM",
                                 ""};
    for (const std::string& bytes : files) {
        m_Content.WriteFile("sound/damaged.wav", bytes);
        CLogCapture capture;
        EXPECT_FALSE(m_System->LoadSoundFile(0, "sound/damaged.wav"));
        EXPECT_FALSE(m_System->IsSoundLoaded(0));
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].text.rfind("Failed to load sound: sound/damaged.wav, error: ", 0), 0u);
    }
}

// A WAVE chunk that claims more bytes than the file holds is cut to those it holds, so that the decoder
// does not allocate what the damaged length says.
TEST(WaveChunkLengths, LengthsBeyondTheFileAreCutToIt)
{
    const auto little = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    struct SCase
    {
        std::string bytes;
        std::string expected;
    };
    const std::string fmt = "fmt " + little(2) + "ab";
    const SCase cases[] = {
        // A data chunk of 2.5 GB in a file of 60 bytes.
        {"RIFF" + little(0x9490E871) + "WAVE" + fmt + "data" + little(0x9490E871) + "0123",
         "RIFF" + little(26) + "WAVE" + fmt + "data" + little(4) + "0123"},
        // Lengths that fit stay, an odd one is followed by its pad byte.
        {"RIFF" + little(20) + "WAVE" + "odd " + little(1) + "x_" + "data" + little(2) + "01",
         "RIFF" + little(20) + "WAVE" + "odd " + little(1) + "x_" + "data" + little(2) + "01"},
        // A length field cut off by the end of the file is left to the decoder.
        {"RIFF" + little(99) + "WAVE" + "da", "RIFF" + little(6) + "WAVE" + "da"},
        // Not a WAVE file.
        {"OggS" + little(0xFFFFFFFF) + "WAVE", "OggS" + little(0xFFFFFFFF) + "WAVE"},
        {"RIFF", "RIFF"},
    };
    for (const SCase& test : cases) {
        std::string bytes = test.bytes;
        CutWaveChunkLengths(reinterpret_cast<uint8_t*>(bytes.data()), int64_t(bytes.size()));
        EXPECT_EQ(bytes, test.expected);
    }
}

// A WAVE of these format fields and 64 bytes of silence.
std::string WaveWithFormat(uint32_t channels, uint32_t rate, uint32_t blockAlign, uint32_t formatLength = 16)
{
    const auto little = [](uint32_t v, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i)
            text += char(v >> (8 * i));
        return text;
    };
    std::string format = little(1, 2) + little(channels, 2) + little(rate, 4) + little(rate * blockAlign, 4) +
                         little(blockAlign, 2) + little(16, 2);
    format.resize(formatLength);
    const std::string chunks =
        "fmt " + little(formatLength, 4) + format + "data" + little(64, 4) + std::string(64, '\0');
    return "RIFF" + little(uint32_t(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// Header values the decoders divide by or narrow (a music track of no channels ended the program with a
// division by zero): such files are refused with the reason, as effects and as music.
TEST_F(MixerSoundSystemTest, WaveHeadersTheDecodersCannotTakeAreRefused)
{
    struct SCase
    {
        std::string bytes;
        const char* fault;
    };
    const SCase cases[] = {
        {WaveWithFormat(0, 22050, 2), "unusable channel count 0"},
        {WaveWithFormat(256, 22050, 2), "unusable channel count 256"},
        {WaveWithFormat(1, 0, 2), "unusable sample rate 0"},
        {WaveWithFormat(1, 0x405622, 2), "unusable sample rate 4216354"},
        {WaveWithFormat(1, 22050, 0), "no block size"},
        {WaveWithFormat(1, 22050, 2, 12), "format chunk too short"},
    };
    for (const SCase& test : cases) {
        EXPECT_EQ(FindWaveFormatFault(reinterpret_cast<const uint8_t*>(test.bytes.data()), int64_t(test.bytes.size())),
                  test.fault);
        m_Content.WriteFile("sound/header.wav", test.bytes);
        CLogCapture capture;
        EXPECT_FALSE(m_System->LoadSoundFile(0, "sound/header.wav")) << test.fault;
        EXPECT_FALSE(m_System->LoadMusic("sound/header.wav", 1.0f)) << test.fault;
        ASSERT_EQ(capture.Lines().size(), 2u) << test.fault;
        EXPECT_EQ(capture.Lines()[0].text,
                  std::string("Failed to load sound: sound/header.wav, error: ") + test.fault + "\n");
        EXPECT_EQ(capture.Lines()[1].text,
                  std::string("Failed to load music: sound/header.wav, Error: ") + test.fault + "\n");
    }
    const std::string good = WaveWithFormat(2, 44100, 4);
    EXPECT_EQ(FindWaveFormatFault(reinterpret_cast<const uint8_t*>(good.data()), int64_t(good.size())), "");
    m_Content.WriteFile("sound/header.wav", good);
    EXPECT_TRUE(m_System->LoadSoundFile(0, "sound/header.wav"));
    EXPECT_TRUE(m_System->LoadMusic("sound/header.wav", 1.0f));
}

TEST_F(MixerSoundSystemTest, MusicPlaysPausesAndStops)
{
    ASSERT_TRUE(m_System->LoadMusic("music/theme.wav", 0.5f));
    EXPECT_EQ(m_System->GetCurrentMusic(), "");
    m_System->PlayMusic();
    EXPECT_TRUE(m_System->IsMusicPlaying());
    EXPECT_EQ(m_System->GetCurrentMusic(), "music/theme.wav");
    EXPECT_TRUE(m_System->LoadMusic("music/theme.wav", 1.0f));
    EXPECT_TRUE(m_System->IsMusicPlaying());
    m_System->PauseMusic();
    EXPECT_FALSE(m_System->IsMusicPlaying());
    m_System->PlayMusic();
    EXPECT_TRUE(m_System->IsMusicPlaying());
    m_System->FadeOutSound(CMixerSoundSystem::MusicId);
    EXPECT_TRUE(m_System->IsSoundFadingOut(CMixerSoundSystem::MusicId));
    m_System->PlayMusic();
    m_System->StopMusic();
    EXPECT_FALSE(m_System->IsMusicPlaying());
    EXPECT_FALSE(m_System->HasMusicLooped());
    // Another track replaces the loaded one.
    ASSERT_TRUE(m_System->LoadMusic("music/jingle.wav", 1.0f));
    m_System->PlayMusic();
    EXPECT_EQ(m_System->GetCurrentMusic(), "music/jingle.wav");
    m_System->StopSound(CMixerSoundSystem::MusicId);
    EXPECT_FALSE(m_System->IsMusicPlaying());
}

TEST_F(MixerSoundSystemTest, ATrackThatEndsWhilePlayingStartsAgain)
{
    ASSERT_TRUE(m_System->LoadMusic("music/jingle.wav", 1.0f));
    m_System->PlayMusic();
    EXPECT_FALSE(m_System->HasMusicLooped());
    float time = 0.0f;
    EXPECT_TRUE(Eventually([&] {
        m_System->UpdateMusicVolume(time += 0.01f);
        return m_System->HasMusicLooped();
    }));
    EXPECT_TRUE(m_System->IsMusicPlaying());
}

TEST_F(MixerSoundSystemTest, TheMusicVolumeMovesTowardsItsTarget)
{
    ASSERT_TRUE(m_System->LoadMusic("music/theme.wav", 1.0f));
    m_System->SetMusicVolume(0.2f, false);
    EXPECT_EQ(m_System->GetMusicTargetVolume(), 20);
    EXPECT_EQ(m_System->GetMusicVolumeNow(), 100);
    m_System->UpdateMusicVolume(0.0f);
    EXPECT_EQ(m_System->GetMusicVolumeNow(), 100);
    m_System->UpdateMusicVolume(0.016f);
    m_System->UpdateMusicVolume(0.032f);
    EXPECT_EQ(m_System->GetMusicVolumeNow(), 98);
    m_System->UpdateMusicVolume(3.032f);
    EXPECT_EQ(m_System->GetMusicVolumeNow(), 96);
    m_System->UpdateMusicVolume(500.0f);
    EXPECT_EQ(m_System->GetMusicVolumeNow(), 20);
    m_System->SetMusicVolume(0.5f, true);
    EXPECT_EQ(m_System->GetMusicVolumeNow(), 50);
}

TEST(MixerWithoutAudioTest, WithoutADeviceSoundsFailToLoadAndTheFactoryGivesSilence)
{
    CEnvironmentOverride environment;
    environment.Set("SDL_AUDIODRIVER", "no_such_driver");
    CLogCapture capture;
    {
        CMixerSoundSystem mixer;
        EXPECT_FALSE(mixer.IsAudioOpen());
        mixer.PlaySound(0, 0, 10000);
        mixer.PlayMusic();
    }
    EXPECT_TRUE(capture.Lines().empty());
    std::unique_ptr<CSoundSystem> system(CDesktopPlatformFactory().CreateSoundSystem());
    EXPECT_NE(dynamic_cast<CSilentSoundSystem*>(system.get()), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "Failed to initialize sound. Sound card not installed.\n");
    EXPECT_EQ(capture.Lines()[0].channel, uint32_t(LOG_KORVATH_ERROR));
}
}  // namespace
