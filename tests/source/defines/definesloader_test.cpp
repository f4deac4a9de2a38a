// Tests of the defines loader: the Lua files it runs, the conversions of each kind, the built-key tables,
// and what a missing file, a Lua error, a missing group or a value of the wrong type leave behind.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <map>
#include <string>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/graphics/guireloadlistener.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "qvn_core/luainterface.h"
#include "source/defines/defines.h"
#include "source/defines/definesloader.h"
#include "source/defines/definesreloadlistener.h"
#include "source/directorysettings/directorysettings.h"
#include "source/main/gamelogchannel.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {
using namespace NDefines;

class CDefinesLoaderTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
        CDirectorySettings::Create();
        CreateLuaState(GetLuaState());
        ResetDefines();
    }

    void Write(const std::string& path, const std::string& text) { m_Content.WriteFile(path, text); }
    // common/defines.lua making every group an empty table, then the statements.
    void WriteDefines(const std::string& statements)
    {
        std::string text = "NDefines = {}\n";
        for (const SDefineEntry& entry : GetDefineEntries())
            text += "NDefines." + std::string(entry.group) + " = NDefines." + entry.group + " or {}\n";
        Write("common/defines.lua", text + statements + "\n");
    }

    // Every line of the capture on the game's error channel.
    static std::vector<std::string> ErrorLines(const CLogCapture& capture)
    {
        std::vector<std::string> lines;
        for (const auto& line : capture.Lines()) {
            if (line.channel == LOG_ERROR)
                lines.push_back(line.text);
        }
        return lines;
    }
};

// A defines file that sets every key of the catalogue and of the built-key tables, each to a value made
// from its own number n: fixed n + 0.25, fixed64 n + 0.5, int n, float n + 0.5, text "text_n". Every
// such value converts exactly.
class CEveryKeyFile
{
public:
    CEveryKeyFile()
    {
        std::map<std::string, std::string> groups;
        for (const SDefineEntry& entry : GetDefineEntries())
            Add(groups[entry.group], entry.key, entry.kind);
        for (int32_t record = 0; record < INTERACTION_COST_RECORDS; ++record) {
            for (const char* suffix : INTERACTION_COST_SUFFIXES)
                Add(groups["NDiplomacy"], std::string(INTERACTION_COST_KEYS[record]) + "_" + suffix, DEFINE_FIXED);
        }
        for (const char* suffix : TITLE_TIER_DEFINE_SUFFIXES) {
            for (const char* tier : {"BARON", "COUNT", "DUKE", "KING", "EMPEROR"})
                Add(groups["NTitle"], tier + std::string(suffix), DEFINE_FIXED);
        }
        for (int32_t unit = 0; unit < UNIT_TYPE_COUNT; ++unit) {
            const std::string key = UnitTypeKey(unit);
            for (const char* suffix : {"_MORALE", "_MAINTENANCE", "_GRAPHICAL_FACTOR"})
                Add(groups["NMilitary"], key + suffix, DEFINE_FIXED);
            for (int32_t phase = 0; phase < COMBAT_PHASE_COUNT; ++phase) {
                for (const char* suffix : {"_ATTACK", "_DEFENSE"})
                    Add(groups["NMilitary"], key + "_" + CombatPhaseKey(phase) + suffix, DEFINE_FIXED);
            }
        }
        m_Text = "NDefines = {\n";
        for (const auto& [group, keys] : groups)
            m_Text += group + " = {\n" + keys + "},\n";
        m_Text += "}\n";
    }

    const std::string& Text() const { return m_Text; }
    int32_t Number(const std::string& key) const { return m_Numbers.at(key); }
    int32_t Fixed(const std::string& key) const { return Number(key) * 1000 + 250; }

private:
    void Add(std::string& keys, const std::string& key, EDefineKind kind)
    {
        const int32_t n = int32_t(m_Numbers.size()) + 1;
        m_Numbers[key] = n;
        const std::string number = std::to_string(n);
        const char* const fractions[] = {".25", ".5", "", ".5"};
        keys +=
            "  " + key + " = " + (kind == DEFINE_TEXT ? "\"text_" + number + "\"" : number + fractions[kind]) + ",\n";
    }

    std::map<std::string, int32_t> m_Numbers;
    std::string m_Text;
};

TEST_F(CDefinesLoaderTest, EveryKeyIsReadIntoItsVariable)
{
    const CEveryKeyFile file;
    Write("common/defines.lua", file.Text());
    CLogCapture capture;
    ASSERT_TRUE(LoadDefines());
    EXPECT_TRUE(capture.Lines().empty());

    for (const SDefineEntry& entry : GetDefineEntries()) {
        const int32_t n = file.Number(entry.key);
        switch (entry.kind) {
        case DEFINE_FIXED:
            EXPECT_EQ(static_cast<CFixedPoint*>(entry.variable)->GetRaw(), n * 1000 + 250) << entry.key;
            break;
        case DEFINE_FIXED64:
            EXPECT_EQ(static_cast<CFixedPoint64*>(entry.variable)->GetRaw(), int64_t(n) * 32768 + 16384) << entry.key;
            break;
        case DEFINE_INT:
            EXPECT_EQ(*static_cast<int32_t*>(entry.variable), n) << entry.key;
            break;
        case DEFINE_FLOAT:
            EXPECT_EQ(*static_cast<float*>(entry.variable), float(n) + 0.5f) << entry.key;
            break;
        case DEFINE_TEXT:
            EXPECT_EQ(*static_cast<CString*>(entry.variable), "text_" + std::to_string(n)) << entry.key;
            break;
        }
    }
    // Each kind through its named variable.
    EXPECT_EQ(NDiplomacy::BREAK_TRUCE_PRESTIGE_PERC_COST.GetRaw(), file.Fixed("BREAK_TRUCE_PRESTIGE_PERC_COST"));
    EXPECT_EQ(NEconomy::LOOTER_ARMY_MAINT_MULT.GetRaw(),
              int64_t(file.Number("LOOTER_ARMY_MAINT_MULT")) * 32768 + 16384);
    EXPECT_EQ(NCharacter::AGE_OF_ADULTHOOD_MALE, file.Number("AGE_OF_ADULTHOOD_MALE"));
    EXPECT_EQ(NWonders::CONVERTER_IGNORE_HISTORICAL_WONDERS, file.Number("CONVERTER_IGNORE_HISTORICAL_WONDERS"));
    EXPECT_EQ(NFrontend::CREDITS_LOOK_Z, float(file.Number("CREDITS_LOOK_Z")) + 0.5f);
    EXPECT_EQ(NGraphics::NUDGE_WONDER_MODEL_COAST, "text_" + std::to_string(file.Number("NUDGE_WONDER_MODEL_COAST")));

    // Each table, by keys written out here.
    EXPECT_EQ(InteractionCosts[0].GetRaw(), file.Fixed("IMPRISON_CHARACTER_INTERACTION_MONEY"));
    EXPECT_EQ(InteractionCosts[7 * 15 + INTERACTION_THRESHOLD_FOR_YES].GetRaw(),
              file.Fixed("DECLARE_WAR_INTERACTION_THRESHOLD_FOR_YES"));
    EXPECT_EQ(InteractionCosts[7 * 77 + 6].GetRaw(), file.Fixed("CALL_IN_FAVOR_SUCCESSION_VOTE_INTERACTION_ENABLED"));
    EXPECT_EQ(TitleTierDefines[TIER_AS_VASSAL_PRESTIGE][0].GetRaw(), file.Fixed("BARON_AS_VASSAL_PRESTIGE"));
    EXPECT_EQ(TitleTierDefines[TIER_GOLD_CREATION_COST][3].GetRaw(), file.Fixed("KING_GOLD_CREATION_COST"));
    EXPECT_EQ(TitleTierDefines[TIER_GRANT_DECADENCE_RED][4].GetRaw(), file.Fixed("EMPEROR_GRANT_DECADENCE_RED"));
    EXPECT_EQ(UnitMorale[0].GetRaw(), file.Fixed("LIGHT_INFANTRY_MORALE"));
    EXPECT_EQ(UnitMaintenance[5].GetRaw(), file.Fixed("ARCHERS_MAINTENANCE"));
    EXPECT_EQ(UnitGraphicalFactor[6].GetRaw(), file.Fixed("SPECIAL_TROOPS_GRAPHICAL_FACTOR"));
    EXPECT_EQ(UnitAttack[3 * 4 + 1].GetRaw(), file.Fixed("KNIGHTS_PHASE_MELEE_ATTACK"));
    EXPECT_EQ(UnitDefense[3 * 7 + 2].GetRaw(), file.Fixed("GALLEYS_PHASE_PURSUE_DEFENSE"));
    // No table value was left out.
    for (std::span<CFixedPoint> table : GetBuiltKeyTables()) {
        for (CFixedPoint value : table)
            EXPECT_EQ(value.GetRaw() % 1000, 250);
    }
}

TEST_F(CDefinesLoaderTest, ConversionsOfEachKind)
{
    struct SCase
    {
        const char* lua;
        int64_t expected;
        int64_t (*read)();
    };
    const SCase cases[] = {
        {"NDefines.NInfamy.VASSAL_CHANGE_VALUE = 0.0625", 63,
         [] { return int64_t(NInfamy::VASSAL_CHANGE_VALUE.GetRaw()); }},
        {"NDefines.NInfamy.VASSAL_CHANGE_VALUE = -0.0625", -62,
         [] { return int64_t(NInfamy::VASSAL_CHANGE_VALUE.GetRaw()); }},
        {"NDefines.NInfamy.VASSAL_CHANGE_VALUE = 0.25", 250,
         [] { return int64_t(NInfamy::VASSAL_CHANGE_VALUE.GetRaw()); }},
        {"NDefines.NInfamy.VASSAL_CHANGE_VALUE = 1e12", INT32_MAX,
         [] { return int64_t(NInfamy::VASSAL_CHANGE_VALUE.GetRaw()); }},
        {"NDefines.NSociety.JOIN_SOCIETY_COOLDOWN = 2.9", 2, [] { return int64_t(NSociety::JOIN_SOCIETY_COOLDOWN); }},
        {"NDefines.NSociety.JOIN_SOCIETY_COOLDOWN = -2.9", -2, [] { return int64_t(NSociety::JOIN_SOCIETY_COOLDOWN); }},
        {"NDefines.NSociety.JOIN_SOCIETY_COOLDOWN = 16777217", 16777216,
         [] { return int64_t(NSociety::JOIN_SOCIETY_COOLDOWN); }},
        {"NDefines.NSociety.JOIN_SOCIETY_COOLDOWN = -1e20", INT32_MIN,
         [] { return int64_t(NSociety::JOIN_SOCIETY_COOLDOWN); }},
        {"NDefines.NNomad.POPULATION_TAX_MULTIPLIER = 0.5", 16384,
         [] { return NNomad::POPULATION_TAX_MULTIPLIER.GetRaw(); }},
        {"NDefines.NNomad.POPULATION_TAX_MULTIPLIER = 1 / 65536", 1,
         [] { return NNomad::POPULATION_TAX_MULTIPLIER.GetRaw(); }},
        {"NDefines.NNomad.POPULATION_TAX_MULTIPLIER = -1 / 65536", -1,
         [] { return NNomad::POPULATION_TAX_MULTIPLIER.GetRaw(); }},
        {"NDefines.NFrontend.TIME_FROZEN = 0.1", int64_t(0.1f * 1e6f),
         [] { return int64_t(NFrontend::TIME_FROZEN * 1e6f); }},
        {"NDefines.NGraphics.NUDGE_WONDER_MODEL_LAND = 'ab\\0cd'", 2,
         [] { return int64_t(NGraphics::NUDGE_WONDER_MODEL_LAND.size()); }},
    };
    for (const SCase& test : cases) {
        ResetDefines();
        WriteDefines(test.lua);
        EXPECT_TRUE(LoadDefines()) << test.lua;
        EXPECT_EQ(test.read(), test.expected) << test.lua;
    }
}

TEST_F(CDefinesLoaderTest, WrongTypesAreLoggedAndKeepTheValue)
{
    WriteDefines("NDefines.NCharacter.AGE_OF_ADULTHOOD_MALE = '5' NDefines.NCharacter.AGE_OF_ADULTHOOD_FEMALE = 14 "
                 "NDefines.NCouncil.REGENCY_VOTING = 7");
    CLogCapture capture;
    EXPECT_FALSE(LoadDefines());
    EXPECT_EQ(NCharacter::AGE_OF_ADULTHOOD_MALE, 16);
    EXPECT_EQ(NCharacter::AGE_OF_ADULTHOOD_FEMALE, 14);
    EXPECT_TRUE(NCouncil::REGENCY_VOTING.empty());
    EXPECT_EQ(
        ErrorLines(capture),
        (std::vector<std::string>{"Define NCouncil.REGENCY_VOTING is not a string; it keeps its value.\n",
                                  "Define NCharacter.AGE_OF_ADULTHOOD_MALE is not a number; it keeps its value.\n"}));
}

TEST_F(CDefinesLoaderTest, KeysAreLookedUpExactlyInTheirOwnGroup)
{
    Write("common/defines.lua", "NDefines = { NCharacter = { age_of_adulthood_male = 10, MAX_CHILD_BIRTH_AGE = 40 },"
                                " NTitle = { AGE_OF_ADULTHOOD_FEMALE = 10 } }");
    CLogCapture capture;
    // Groups other than the two named are missing.
    EXPECT_FALSE(LoadDefines());
    EXPECT_EQ(NCharacter::AGE_OF_ADULTHOOD_MALE, 16);
    EXPECT_EQ(NCharacter::AGE_OF_ADULTHOOD_FEMALE, 16);
    EXPECT_EQ(NCharacter::MAX_CHILD_BIRTH_AGE, 40);
    const std::vector<std::string> errors = ErrorLines(capture);
    EXPECT_EQ(errors.size(), 19u);
    EXPECT_EQ(errors.front(), "Define group NDiplomacy is missing; its defines keep their values.\n");
}

TEST_F(CDefinesLoaderTest, FilesOfTheDefinesFolderRunAfterTheMainFileInListingOrder)
{
    WriteDefines("NDefines.NSociety.JOIN_SOCIETY_COOLDOWN = 1 NDefines.NSociety.SOCIETY_SHOW_INTEREST_COOLDOWN = 1");
    Write("common/defines/a.lua", "NDefines.NSociety.JOIN_SOCIETY_COOLDOWN = 2");
    Write("common/defines/b.lua",
          "NDefines.NSociety.JOIN_SOCIETY_COOLDOWN = NDefines.NSociety.JOIN_SOCIETY_COOLDOWN * 10");
    Write("common/defines/c.txt", "NDefines.NSociety.SOCIETY_SHOW_INTEREST_COOLDOWN = 3");
    EXPECT_TRUE(LoadDefines());
    EXPECT_EQ(NSociety::JOIN_SOCIETY_COOLDOWN, 20);
    EXPECT_EQ(NSociety::SOCIETY_SHOW_INTEREST_COOLDOWN, 1);
}

TEST_F(CDefinesLoaderTest, FailuresCopyNothing)
{
    struct SCase
    {
        const char* main;
        const char* extra;
        const char* errorLine;
        // Part of the Lua error line of a chunk stopped at a limit.
        const char* stopped = nullptr;
    };
    const SCase cases[] = {
        {nullptr, nullptr,
         "An error occurred when loading defines in common/defines.lua. Defines won't be reloaded.\n"},
        {"NDefines = { NSociety = { JOIN_SOCIETY_COOLDOWN = 9 } ", nullptr,
         "An error occurred when loading defines in common/defines.lua. Defines won't be reloaded.\n"},
        {"NDefines = { NSociety = { JOIN_SOCIETY_COOLDOWN = 9 } }",
         "NDefines.NSociety.JOIN_SOCIETY_COOLDOWN = io.open('x')",
         "An error occurred when loading defines in common/defines/zz.lua. Defines won't be reloaded.\n"},
        {"NDefines = 5", nullptr, "NDefines is missing or not a table; defines keep their values.\n"},
        {"NDefines = { NSociety = setmetatable({}, { __index = function() error('no') end }) }", nullptr,
         "A Lua error occurred when reading defines. Defines won't be reloaded.\n"},
        // A chunk that never ends or keeps allocating, in the game's file or a mod's, is stopped.
        {"NDefines = { NSociety = { JOIN_SOCIETY_COOLDOWN = 9 } }\nwhile true do end", nullptr,
         "An error occurred when loading defines in common/defines.lua. Defines won't be reloaded.\n",
         "common/defines.lua: stopped after the instruction limit of"},
        {"NDefines = { NSociety = { JOIN_SOCIETY_COOLDOWN = 9 } }",
         "t = {} i = 0 while true do i = i + 1 t[i] = string.rep('x', 4096) .. i end",
         "An error occurred when loading defines in common/defines/zz.lua. Defines won't be reloaded.\n",
         "common/defines/zz.lua: stopped at the memory limit of 256 MB"},
        {"NDefines = { NSociety = setmetatable({}, { __index = function() while true do end end }) }", nullptr,
         "A Lua error occurred when reading defines. Defines won't be reloaded.\n",
         "stopped after the instruction limit of"},
    };
    for (const SCase& test : cases) {
        std::filesystem::remove_all(m_Content / "common");
        CreateLuaState(GetLuaState());
        ResetDefines();
        NSociety::JOIN_SOCIETY_COOLDOWN = 4;
        if (test.main != nullptr)
            Write("common/defines.lua", test.main);
        if (test.extra != nullptr)
            Write("common/defines/zz.lua", test.extra);
        CLogCapture capture;
        EXPECT_FALSE(LoadDefines()) << test.errorLine;
        EXPECT_EQ(NSociety::JOIN_SOCIETY_COOLDOWN, 4) << test.errorLine;
        const std::vector<std::string> errors = ErrorLines(capture);
        EXPECT_EQ(errors.empty() ? std::string() : errors.back(), test.errorLine);
        if (test.stopped != nullptr) {
            bool named = false;
            for (const auto& line : capture.Lines())
                named =
                    named || (line.channel == LOG_KERNEL_RELEASE && line.text.find(test.stopped) != std::string::npos);
            EXPECT_TRUE(named) << test.stopped;
        }
    }
}

// The shared Lua state has no package, debug, io or os library: a mod cannot load native code through
// its defines.
TEST_F(CDefinesLoaderTest, AModChunkReachingForNativeCodeFailsWithALogLine)
{
    WriteDefines("NDefines.NSociety.JOIN_SOCIETY_COOLDOWN = 7");
    Write("common/defines/zz_mod.lua", "local run = package.loadlib('libc.so.6', 'system')\n"
                                       "NDefines.NSociety.JOIN_SOCIETY_COOLDOWN = 8\n");
    CLogCapture capture;
    EXPECT_FALSE(LoadDefines());
    bool named = false;
    for (const auto& line : capture.Lines())
        named = named || line.text.find("attempt to index global 'package' (a nil value)") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(ErrorLines(capture).back(),
              "An error occurred when loading defines in common/defines/zz_mod.lua. Defines won't be reloaded.\n");

    // Without the mod's chunk the same state loads the defines.
    std::filesystem::remove(m_Content / "common/defines/zz_mod.lua");
    EXPECT_TRUE(LoadDefines());
    EXPECT_EQ(NSociety::JOIN_SOCIETY_COOLDOWN, 7);
}

TEST_F(CDefinesLoaderTest, RegencyVotingBecomesTheTokenIdsOfItsWords)
{
    WriteDefines("NDefines.NCouncil.REGENCY_VOTING = 'regency_law_a regency_law_b regency_law_a'");
    EXPECT_TRUE(LoadDefines());
    const int32_t a = FindTokenId("regency_law_a");
    const int32_t b = FindTokenId("regency_law_b");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(RegencyVotingLaws, (std::vector<int32_t>{a, b, a}));
    LoadDefines();
    EXPECT_EQ(RegencyVotingLaws, (std::vector<int32_t>{a, b, a}));
}

TEST_F(CDefinesLoaderTest, ReloadOfDefinesRunsTheLoaderAndReportsItsFailure)
{
    WriteDefines("");
    CLogCapture capture;
    EXPECT_TRUE(RegisterDefinesReloadListener());
    Write("common/defines/more.lua", "NDefines.NCharacter.AGE_OF_ADULTHOOD_MALE = 15");
    EXPECT_TRUE(ReloadGuiFile("defines"));
    EXPECT_EQ(NCharacter::AGE_OF_ADULTHOOD_MALE, 15);
    Write("common/defines/more.lua", "NDefines.NCharacter.AGE_OF_ADULTHOOD_MALE = ");
    EXPECT_FALSE(ReloadGuiFile("defines"));
    EXPECT_EQ(NCharacter::AGE_OF_ADULTHOOD_MALE, 15);
    EXPECT_EQ(ErrorLines(capture).size(), 1u);
}

TEST(GameLogChannelTest, GameChannelsAreRegisteredByName)
{
    ASSERT_NE(LogChannelRegistry().FindName(LOG_ERROR), nullptr);
    EXPECT_EQ(*LogChannelRegistry().FindName(LOG_ERROR), "Error");
    EXPECT_EQ(*LogChannelRegistry().FindName(LOG_SETUP), "Setup");
    EXPECT_EQ(*LogChannelRegistry().FindName(LOG_CONVERTER), "Converter");
}
}  // namespace
