// Tests of the sample world's constants, expansion, mod and sounds: they load through the real loaders
// without a complaint, and every constant the game reads is set.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <luabind/object.hpp>

#include <filesystem>
#include <string>
#include <utility>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/dlc/dlcinfo.h"
#include "korvathlib/dlc/dlcmanager.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/sound/silentsoundsystem.h"
#include "qvn_core/luainterface.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/defines/definereaders.h"
#include "source/defines/defines.h"
#include "source/defines/definesloader.h"
#include "source/directorysettings/directorysettings.h"
#include "tests/support/logcapture.h"
#include "tests/support/testdata.h"
#include "tests/support/vfsfixture.h"

namespace {
using namespace NDefines;

class SampleWorldContentTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        const std::string content = (RepositoryFolder() / "content").string();
        CVirtualFileSystem::MountSearchPaths({content}, false);
        ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));
        CDirectorySettings::Create();
        CreateLuaState(GetLuaState());
        ResetDefines();
    }

    // The start-up's order: scan, the command line's mod, mount.
    void MountContent()
    {
        m_Manager.ScanDescriptors();
        EnableMods(m_Manager, {"mod/varrow_roads.mod"});
        m_Manager.MountEnabled();
    }

    CDLCManager m_Manager;
};

// Records the sounds the registry asks to load.
class CLoadRecordingSoundSystem : public CSilentSoundSystem
{
public:
    bool LoadSound(int32_t, const CString& file, bool) override
    {
        m_Files.push_back(file);
        return true;
    }
    std::vector<std::string> m_Files;
};

TEST_F(SampleWorldContentTest, ExpansionAndModAreFoundAndMounted)
{
    CLogCapture capture;
    MountContent();
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(m_Manager.GetExpansionNames(), (std::vector<CString>{"Songs of Esmer"}));
    EXPECT_TRUE(m_Manager.IsExpansionActive("Songs of Esmer"));
    ASSERT_NE(m_Manager.FindByName("songs_of_esmer"), nullptr);
    EXPECT_EQ(m_Manager.FindByName("songs_of_esmer")->GetDescriptor(), m_Manager.FindExpansion("Songs of Esmer"));
    EXPECT_EQ(m_Manager.GetDefaultCategory(), m_Manager.FindCategory("content"));
    EXPECT_EQ(m_Manager.GetEnabledModNames(), (std::vector<CString>{"Roads of Varrow"}));

    std::vector<CString> files;
    EXPECT_TRUE(ListDirectoryFiles(files, FOLDER_COMMON_DEFINES, ".lua"));
    EXPECT_EQ(files,
              (std::vector<CString>{"common/defines/00_island_realms.lua", "common/defines/10_songs_of_esmer.lua",
                                    "common/defines/20_varrow_roads.lua"}));
}

TEST_F(SampleWorldContentTest, EveryConstantIsSetAndLoads)
{
    MountContent();
    CLogCapture capture;
    ASSERT_TRUE(LoadDefines());
    EXPECT_TRUE(capture.Lines().empty());

    // Every key is in the Lua tables with the Lua type its kind reads.
    const luabind::object defines = luabind::globals(GetLuaState().GetState())["NDefines"];
    auto expectSet = [&](const char* group, const CString& key, int luaType) {
        luabind::object groupTable;
        ASSERT_EQ(LookUpDefine(defines, group, groupTable), DEFINE_READ) << group;
        luabind::object value;
        ASSERT_EQ(LookUpDefine(groupTable, key.c_str(), value), DEFINE_READ) << group << "." << key;
        EXPECT_EQ(luabind::type(value), luaType) << group << "." << key;
    };
    for (const SDefineEntry& entry : GetDefineEntries())
        expectSet(entry.group, entry.key, entry.kind == DEFINE_TEXT ? LUA_TSTRING : LUA_TNUMBER);
    for (const char* interaction : INTERACTION_COST_KEYS) {
        for (const char* field : INTERACTION_COST_SUFFIXES)
            expectSet("NDiplomacy", CString(interaction) + "_" + field, LUA_TNUMBER);
    }
    for (const char* tier : {"BARON", "COUNT", "DUKE", "KING", "EMPEROR"}) {
        for (const char* suffix : TITLE_TIER_DEFINE_SUFFIXES)
            expectSet("NTitle", CString(tier) + suffix, LUA_TNUMBER);
    }
    for (int32_t unit = 0; unit < UNIT_TYPE_COUNT; ++unit) {
        for (const char* suffix : {"_MORALE", "_MAINTENANCE", "_GRAPHICAL_FACTOR", "_PHASE_SKIRMISH_ATTACK",
                                   "_PHASE_MELEE_DEFENSE", "_PHASE_PURSUE_ATTACK"})
            expectSet("NMilitary", CString(UnitTypeKey(unit)) + suffix, LUA_TNUMBER);
    }

    EXPECT_EQ(NCharacter::AGE_OF_ADULTHOOD_MALE, 16);
    EXPECT_EQ(NLearningScenario::START_YEAR, 1000);
    EXPECT_EQ(NDiplomacy::VASSAL_BASE_LIMIT.GetRaw(), 10000);
    EXPECT_EQ(InteractionCosts[INTERACTION_COST_FIELDS * 54 + INTERACTION_PIETY].GetRaw(), 100000);
    EXPECT_EQ(TitleTierDefines[TIER_GOLD_CREATION_COST][3].GetRaw(), 400000);
    EXPECT_EQ(UnitAttack[COMBAT_PHASE_COUNT * 4 + 1].GetRaw(), 10000);
    EXPECT_EQ(RegencyVotingLaws.size(), 2u);
    EXPECT_EQ(RegencyVotingLaws[0], FindTokenId("regency_council"));
    // The files of common/defines of the world, the expansion and the mod ran after the main file.
    EXPECT_EQ(NAI::NAVAL_INVASION_RANGE.GetRaw(), 600000);
    EXPECT_EQ(NEconomy::BASE_COURT_LIMIT_KING, 18);
    EXPECT_EQ(NMilitary::ARMY_MOVEMENT_SPEED.GetRaw(), 4000);
}

TEST_F(SampleWorldContentTest, SoundsAreReadFromTheSoundFile)
{
    CLoadRecordingSoundSystem system;
    CLogCapture capture;
    CParser parser(new CTextLexer(CString("interface/sound.sfx")), "UNNAMED_SESSION", true);
    system.ReadSounds(parser);
    for (const auto& line : capture.Lines())
        EXPECT_EQ(line.channel, LOG_KERNEL_DEBUG) << line.text;
    // Seven sounds of the interface and the world, and the 24 death sounds the message handler picks from.
    EXPECT_EQ(system.m_Files.size(), 31u);
    EXPECT_TRUE(system.AreSoundsLoaded());
    EXPECT_GE(CSoundSystem::FindSoundId("temple_bells", true), 0);
    EXPECT_GE(CSoundSystem::FindSoundId("Click", true), 0);
    for (const auto& [stem, count] : {std::pair{"child", 3}, {"male", 5}, {"female", 4}}) {
        for (const char* kind : {"_peaceful_death_0", "_violent_death_0"}) {
            for (int32_t i = 1; i <= count; ++i)
                EXPECT_GE(CSoundSystem::FindSoundId(CString(stem) + kind + ToString(i), false), 0) << stem << kind << i;
        }
    }
    for (const std::string& file : system.m_Files)
        EXPECT_TRUE(CVirtualFileSystem::Exists(file.c_str())) << file;
}
}  // namespace
