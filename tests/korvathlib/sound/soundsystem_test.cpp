// Tests of the sound front end: the installed system, reading sound definitions and the name registry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/sound/silentsoundsystem.h"
#include "korvathlib/sound/soundsystem.h"
#include "tests/support/logcapture.h"

namespace {
// Records what the sound front end asks of the player.
class CRecordingSoundSystem : public CSilentSoundSystem
{
public:
    struct SLoad
    {
        int32_t id;
        std::string file;
        bool onDemand;
    };

    explicit CRecordingSoundSystem(bool* deleted = nullptr) : m_Deleted(deleted) {}
    ~CRecordingSoundSystem() override
    {
        if (m_Deleted != nullptr)
            *m_Deleted = true;
    }

    bool LoadSound(int32_t id, const CString& file, bool onDemand) override
    {
        m_Loads.push_back({id, file, onDemand});
        return true;
    }
    void SetBaseVolume(float percent, int32_t id) override { m_Volumes.emplace_back(id, percent); }
    void SetSoundPan(int32_t id, int32_t pan) override { m_Pans.emplace_back(id, pan); }
    void PlaySound(int32_t id, int32_t loopMode, int32_t volume) override
    {
        m_Played.push_back({id, loopMode, volume});
    }
    bool IsSoundPlaying(int32_t id) override { return m_Playing.count(id) != 0; }

    std::vector<SLoad> m_Loads;
    std::vector<std::pair<int32_t, float>> m_Volumes;
    std::vector<std::pair<int32_t, int32_t>> m_Pans;
    std::vector<std::vector<int32_t>> m_Played;
    std::set<int32_t> m_Playing;

private:
    bool* m_Deleted;
};

void ReadSounds(CSoundSystem& system, const std::string& text)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName("interface/sound.sfx");
    CParser parser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
    system.ReadSounds(parser);
}
}  // namespace

TEST(SoundSystemTest, ASilentSystemAnswersUntilAnotherIsInstalled)
{
    SetSoundSystem(nullptr);
    CSoundSystem& silent = GetSoundSystem();
    EXPECT_NE(dynamic_cast<CSilentSoundSystem*>(&silent), nullptr);
    EXPECT_EQ(&GetSoundSystem(), &silent);
    EXPECT_FALSE(silent.IsSoundPlaying(0));
    EXPECT_FALSE(silent.IsSoundPlaying(-1));
    EXPECT_EQ(silent.GetCurrentMusic(), "");
    EXPECT_EQ(silent.GetDefaultVolume(), 10000);
    EXPECT_TRUE(silent.IsSoundEnabled());
    EXPECT_FALSE(silent.AreSoundsLoaded());

    bool firstDeleted = false;
    auto* first = new CRecordingSoundSystem(&firstDeleted);
    SetSoundSystem(first);
    EXPECT_EQ(&GetSoundSystem(), first);
    SetSoundSystem(first);
    EXPECT_FALSE(firstDeleted);
    SetSoundSystem(new CRecordingSoundSystem);
    EXPECT_TRUE(firstDeleted);
    SetSoundSystem(nullptr);
}

TEST(SoundSystemTest, DefinitionsAreRegisteredInOrderAndADuplicateKeepsItsFirstId)
{
    CRecordingSoundSystem system;
    CLogCapture capture;
    ReadSounds(system, "dup_a = { file = a.wav volume = 0x40 }\n"
                       "dup_b = { file = b.wav volume = 010 pan = -2000 on_demand = yes }\n"
                       "DUP_A = { file = a2.wav }\n"
                       "dup_c = { }\n");
    ASSERT_EQ(system.m_Loads.size(), 4u);
    const int32_t first = system.m_Loads[0].id;
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(system.m_Loads[size_t(i)].id, first + i);
    EXPECT_EQ(system.m_Loads[1].file, "b.wav");
    EXPECT_TRUE(system.m_Loads[1].onDemand);
    EXPECT_EQ(system.m_Loads[2].file, "a2.wav");
    EXPECT_EQ(system.m_Loads[3].file, "");
    EXPECT_FALSE(system.m_Loads[3].onDemand);

    EXPECT_EQ(CSoundSystem::FindSoundId("dup_a", true), first);
    EXPECT_EQ(CSoundSystem::FindSoundId("dup_b", true), first + 1);
    EXPECT_EQ(CSoundSystem::FindSoundId("Dup_C", true), first + 3);
    EXPECT_EQ(system.m_Volumes, (std::vector<std::pair<int32_t, float>>{
                                    {first, 64.0f}, {first + 1, 8.0f}, {first + 2, 100.0f}, {first + 3, 100.0f}}));
    EXPECT_EQ(system.m_Pans, (std::vector<std::pair<int32_t, int32_t>>{{first + 1, -2000}}));
    EXPECT_TRUE(system.AreSoundsLoaded());

    std::vector<std::string> texts;
    for (const auto& line : capture.Lines())
        texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Loaded sound a.wav " + std::to_string(first + 1) + " 64\n",
                         "Loaded sound b.wav " + std::to_string(first + 2) + " 8\n",
                         "Duplicate sound: DUP_A\n",
                         "Loaded sound a2.wav " + std::to_string(first + 3) + " 100\n",
                         "Loaded sound  " + std::to_string(first + 4) + " 100\n",
                     }));
    EXPECT_EQ(capture.Lines()[0].channel, LOG_KERNEL_DEBUG);
    EXPECT_EQ(capture.Lines()[2].channel, LOG_KORVATH_ERROR);
}

TEST(SoundSystemTest, DefinitionsWithErrorsTakeNoId)
{
    CRecordingSoundSystem system;
    CLogCapture capture;
    ReadSounds(system, "bad_key = { file = x.wav colour = red }\n"
                       "bad_volume = { volume = loud }\n"
                       "bad_demand = { on_demand = maybe }\n"
                       "not_block = y.wav\n"
                       "good_after = { file = z.wav }\n");
    ASSERT_EQ(system.m_Loads.size(), 1u);
    EXPECT_EQ(system.m_Loads[0].file, "z.wav");
    EXPECT_EQ(CSoundSystem::FindSoundId("good_after", false), system.m_Loads[0].id);
    for (const char* name : {"bad_key", "bad_volume", "bad_demand", "not_block"})
        EXPECT_EQ(CSoundSystem::FindSoundId(name, false), -1) << name;
    EXPECT_EQ(capture.Lines().size(), 5u);
    EXPECT_EQ(capture.Lines()[3].text,
              "Sound definition not_block is not a block; skipped in file: interface/sound.sfx line: 4\n");
}

TEST(SoundSystemTest, LookUpWarnsOnlyWhenAsked)
{
    CLogCapture capture;
    EXPECT_EQ(CSoundSystem::FindSoundId("never_registered", false), -1);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(CSoundSystem::FindSoundId("never_registered", true), -1);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "Sound never_registered not found.\n");
    EXPECT_EQ(CSoundSystem::FindSoundId("", false), -1);
}

TEST(SoundSystemTest, RandomChoiceFollowsTheCLibraryGenerator)
{
    CRecordingSoundSystem system;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::srand(seed);
        const int r = std::rand();
        std::srand(seed);
        system.PlayRandom2(3, 7);
        EXPECT_EQ(system.m_Played.back()[0], r % 2 == 0 ? 3 : 7) << seed;
        std::srand(seed);
        system.PlayRandom5(10, 11, 12, 13, 14);
        EXPECT_EQ(system.m_Played.back()[0], 10 + r % 5) << seed;
    }
}

TEST(SoundSystemTest, PlayingByNameStartsOnlyASoundThatIsNotPlaying)
{
    CRecordingSoundSystem system;
    ReadSounds(system, "bell_by_name = { file = bell.wav }");
    const int32_t bell = CSoundSystem::FindSoundId("bell_by_name", false);
    system.SetDefaultVolume(5000);
    system.PlaySoundByName("BELL_BY_NAME");
    EXPECT_EQ(system.m_Played, (std::vector<std::vector<int32_t>>{{bell, 0, 5000}}));
    system.m_Playing.insert(bell);
    system.PlaySoundByName("bell_by_name");
    EXPECT_EQ(system.m_Played.size(), 1u);
    system.PlayWithLoopMode(bell, 1);
    EXPECT_EQ(system.m_Played.back(), (std::vector<int32_t>{bell, 1, 5000}));

    CLogCapture capture;
    system.PlaySoundByName("no_such_bell");
    EXPECT_EQ(system.m_Played.back(), (std::vector<int32_t>{-1, 0, 5000}));
    EXPECT_EQ(capture.Lines().size(), 1u);
}
