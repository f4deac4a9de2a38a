// Tests of the game rules: definitions from common/game_rules, availability by expansion, the options
// chosen and their cached values, the saved block, and the choices of the user settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "korvathlib/dlc/dlcmanager.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "source/gamerules.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/main/rulesandsettings.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"
#include "tests/support/vfsfixture.h"

namespace {

int32_t Word(const char* text)
{
    return int32_t(GetOrAddTokenId(text));
}

// Rules of every kind the cached values read, in two files.
const char* const CachedRules = R"(
defensive_pacts = { name = RULE_DEFENSIVE_PACTS group = RULE_GROUP_DIPLOMACY
    option = { name = on text = RULE_OPTION_ON } option = { name = off text = RULE_OPTION_OFF achievements = no } }
gender = { name = RULE_GENDER group = RULE_GROUP_REALM
    option = { name = default } option = { name = all } option = { name = historical } }
raiding = { name = RULE_RAIDING
    option = { name = restricted } option = { name = unrestricted } option = { name = off } }
demesne_size = { option = { name = normal } option = { name = unlimited } option = { name = half } option = { name = quartered } }
vassal_limit = { option = { name = normal } option = { name = unlimited } option = { name = half } option = { name = quartered } }
provincial_revolts = { option = { name = normal } option = { name = rare } option = { name = none } }
wonder_rule_historical = { option = { name = on } option = { name = off } option = { name = restricted } option = { name = odd } }
diplo_range = { option = { name = on } option = { name = restricted } option = { name = off } }
)";

class GameRulesTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
    }
    void TearDown() override
    {
        CGameRuleDatabase::Instance().Load();
        CDLCManager::Instance().GetExclusions().clear();
        std::filesystem::remove_all(m_Content / "dlc");
        CDLCManager::Instance().ScanDescriptors();
        CGameSettings::SetInstance(nullptr);
        CVirtualFileSystemTest::TearDown();
    }

    // Writes the files of common/game_rules and loads them.
    void LoadRules(const std::vector<std::pair<std::string, std::string>>& files)
    {
        std::filesystem::remove_all(m_Content / "common/game_rules");
        for (const auto& [name, text] : files)
            m_Content.WriteFile("common/game_rules/" + name, text);
        CLogCapture capture;
        CGameRuleDatabase::Instance().Load();
        m_LoadLines = capture.Lines();
    }

    // An expansion named "Songs of Esmer", active unless excluded.
    void AddExpansion(bool active)
    {
        m_Content.WriteFile("dlc/dlc001.dlc",
                            "name = \"Songs of Esmer\"\npath = \"dlc/dlc001\"\nqvn_id = \"songs_of_esmer\"\n");
        CDLCManager& manager = CDLCManager::Instance();
        manager.ScanDescriptors();
        manager.GetExclusions().clear();
        if (!active)
            manager.GetExclusions().push_back("dlc/dlc001.dlc");
        CGameRuleDatabase::Instance().RefreshAvailability();
    }

    std::vector<CCapturingLogManager::SLine> m_LoadLines;
};

TEST_F(GameRulesTest, ARuleDefinedTwiceIsKeptTwiceAndFoundFirstRead)
{
    LoadRules({{"00_a.txt", "raiding = { name = FIRST option = { name = off } }\n"
                            "gender = { option = { name = default } }\n"},
               {"01_b.txt", "raiding = { name = SECOND option = { name = on } }\n"}});
    EXPECT_TRUE(m_LoadLines.empty());
    const CGameRuleDatabase& database = CGameRuleDatabase::Instance();
    EXPECT_EQ(database.GetRuleOrder(), (std::vector<int32_t>{Word("raiding"), Word("gender"), Word("raiding")}));
    ASSERT_NE(database.FindRule(Word("raiding"), false), nullptr);
    EXPECT_EQ(database.FindRule(Word("raiding"), false)->m_Name, "FIRST");
    EXPECT_EQ(CGameRules().GetOption(Word("raiding")), Word("off"));
    EXPECT_EQ(database.FindRule(Word("no_such_rule"), true), nullptr);
}

TEST_F(GameRulesTest, ARuleOfAnInactiveOrUnknownExpansionAnswersItsDefault)
{
    LoadRules({{"a.txt", R"(
pagan_reformation = { name = RULE_PAGAN_REFORMATION group = RULE_GROUP_FAITH dlc = "Songs of Esmer"
    option = { name = on } option = { name = off } }
dynasty_title_names = { group = RULE_GROUP_REALM dlc = "Lost Songs" option = { name = on } option = { name = off } }
raiding = { group = RULE_GROUP_MILITARY option = { name = restricted } option = { name = off } }
)"}});
    CGameRules rules;
    rules.SetOption(Word("raiding"), Word("off"));
    // Until availability is first refreshed every rule is available.
    rules.SetOption(Word("pagan_reformation"), Word("off"));
    rules.SetOption(Word("dynasty_title_names"), Word("off"));
    EXPECT_EQ(rules.GetOption(Word("pagan_reformation")), Word("off"));

    AddExpansion(false);
    const CGameRuleDatabase& database = CGameRuleDatabase::Instance();
    EXPECT_EQ(rules.GetOption(Word("pagan_reformation")), Word("on"));
    EXPECT_EQ(rules.GetOption(Word("dynasty_title_names")), Word("on"));
    EXPECT_EQ(rules.GetOption(Word("raiding")), Word("off"));
    EXPECT_EQ(database.FindRule(Word("pagan_reformation"), false), nullptr);
    EXPECT_NE(database.FindRule(Word("pagan_reformation"), true), nullptr);
    EXPECT_EQ(database.GetGroups(), (std::vector<CString>{"RULE_GROUP_ALL", "RULE_GROUP_MILITARY"}));
    // An unavailable rule takes no new choice either.
    rules.SetOption(Word("pagan_reformation"), Word("on"));
    EXPECT_EQ(rules.GetOverrides().size(), 3u);

    AddExpansion(true);
    EXPECT_EQ(rules.GetOption(Word("pagan_reformation")), Word("off"));
    EXPECT_EQ(rules.GetOption(Word("dynasty_title_names")), Word("on"));
    const std::vector<CString> groups = database.GetGroups();
    EXPECT_EQ(groups.size(), 3u);
    EXPECT_NE(std::find(groups.begin(), groups.end(), "RULE_GROUP_FAITH"), groups.end());
}

TEST_F(GameRulesTest, RandomWorldChoicesDefaultToAltStartDefault)
{
    LoadRules({{"a.txt",
                "gender = { alt_start_default = all option = { name = default } option = { name = all } }\n"
                "raiding = { alt_start_default = nowhere option = { name = restricted } option = { name = off } }\n"}});
    CGameRules randomWorld(true);
    EXPECT_EQ(randomWorld.GetOption(Word("gender")), Word("all"));
    EXPECT_TRUE(randomWorld.GetOverrides().empty());
    randomWorld.SetOption(Word("gender"), Word("default"));
    EXPECT_EQ(randomWorld.GetOverrides(), (std::vector<SGameRuleChoice>{{Word("gender"), Word("default")}}));
    EXPECT_EQ(randomWorld.GetOption(Word("gender")), Word("default"));
    randomWorld.SetOption(Word("gender"), Word("all"));
    EXPECT_TRUE(randomWorld.GetOverrides().empty());
    // A default that names no option of the rule is the first option.
    EXPECT_EQ(randomWorld.GetOption(Word("raiding")), Word("restricted"));
    EXPECT_EQ(CGameRules(false).GetOption(Word("gender")), Word("default"));
}

TEST_F(GameRulesTest, CachedValuesFollowTheChosenOptions)
{
    LoadRules({{"a.txt", CachedRules}});
    const struct
    {
        const char* rule;
        const char* option;
        int32_t demesne, vassals, revolts;
    } modes[] = {
        {"demesne_size", "unlimited", 1, 0, 0},  {"demesne_size", "quartered", 2, 0, 0},
        {"demesne_size", "half", 3, 0, 0},       {"demesne_size", "normal", 0, 0, 0},
        {"vassal_limit", "unlimited", 0, 1, 0},  {"vassal_limit", "quartered", 0, 2, 0},
        {"vassal_limit", "half", 0, 3, 0},       {"provincial_revolts", "rare", 0, 0, 1},
        {"provincial_revolts", "none", 0, 0, 2}, {"provincial_revolts", "normal", 0, 0, 0},
    };
    for (const auto& c : modes) {
        CGameRules rules;
        rules.SetOption(Word(c.rule), Word(c.option));
        EXPECT_EQ(rules.GetDemesneSizeMode(), c.demesne) << c.rule << " " << c.option;
        EXPECT_EQ(rules.GetVassalLimitMode(), c.vassals) << c.rule << " " << c.option;
        EXPECT_EQ(rules.GetProvincialRevoltsMode(), c.revolts) << c.rule << " " << c.option;
    }

    CGameRules rules;
    rules.CacheFlags();
    EXPECT_TRUE(rules.HasDefensivePacts());
    EXPECT_FALSE(rules.IsGenderAll() || rules.IsGenderHistorical() || rules.IsRaidingUnrestricted() ||
                 rules.IsDiplomaticRangeRestricted());
    EXPECT_TRUE(rules.HasRaiding());
    rules.SetOption(Word("defensive_pacts"), Word("off"));
    rules.SetOption(Word("gender"), Word("historical"));
    rules.SetOption(Word("raiding"), Word("unrestricted"));
    rules.SetOption(Word("diplo_range"), Word("restricted"));
    EXPECT_FALSE(rules.HasDefensivePacts());
    EXPECT_TRUE(rules.IsGenderHistorical());
    EXPECT_FALSE(rules.IsGenderAll());
    EXPECT_TRUE(rules.IsRaidingUnrestricted() && rules.HasRaiding());
    EXPECT_TRUE(rules.IsDiplomaticRangeRestricted() && rules.HasDiplomaticRange());
    rules.SetOption(Word("raiding"), Word("off"));
    EXPECT_FALSE(rules.IsRaidingUnrestricted() || rules.HasRaiding());

    // The historical wonders mode: on 0, off 1, restricted 2; another option leaves it.
    for (const auto& [option, mode] :
         std::vector<std::pair<const char*, int32_t>>{{"off", 1}, {"odd", 1}, {"restricted", 2}, {"on", 0}}) {
        rules.SetOption(Word("wonder_rule_historical"), Word(option));
        EXPECT_EQ(rules.GetHistoricalWondersMode(), mode) << option;
    }
}

TEST_F(GameRulesTest, WithoutDefinitionsEveryOptionIsNoneAndEveryNotOffValueIsTrue)
{
    for (const bool folderExists : {false, true}) {
        LoadRules({});
        if (folderExists)
            LoadRules({{"empty.txt", "# no rules\n"}});
        CGameRules rules;
        rules.SetOption(Word("wonder_rule_historical"), Word("off"));
        for (const char* rule : {"defensive_pacts", "gender", "raiding", "demesne_size", "wonder_rule_historical"})
            EXPECT_EQ(rules.GetOption(Word(rule)), -1) << rule;
        EXPECT_TRUE(rules.GetOverrides().empty());
        EXPECT_TRUE(rules.HasDefensivePacts() && rules.DoNonAggressionPactsBlockFactions() &&
                    rules.HasDefensiveAttrition() && rules.HasRegencies() && rules.HasShatteredRetreat() &&
                    rules.HasDiplomaticRange() && rules.HasMatrilinealMarriages() && rules.HasRaiding() &&
                    rules.HasCulturalTitleNames() && rules.HasArmyMovementLock() && rules.HasWonders() &&
                    rules.HasCourtLimit());
        EXPECT_FALSE(rules.IsGenderAll() || rules.IsGenderHistorical() || rules.IsDiplomaticRangeRestricted() ||
                     rules.IsRaidingUnrestricted());
        EXPECT_EQ(rules.GetDemesneSizeMode(), 0);
        EXPECT_EQ(rules.GetVassalLimitMode(), 0);
        EXPECT_EQ(rules.GetProvincialRevoltsMode(), 0);
        EXPECT_EQ(rules.GetHistoricalWondersMode(), 0);
        EXPECT_TRUE(CGameRuleDatabase::Instance().GetRuleOrder().empty());
    }
}

TEST_F(GameRulesTest, TheSavedBlockWritesAndReadsBackEqual)
{
    LoadRules({{"a.txt", CachedRules}});
    CGameRules rules(true);
    rules.SetOption(Word("raiding"), Word("off"));
    rules.SetOption(Word("gender"), Word("all"));
    rules.SetOption(Word("demesne_size"), Word("half"));
    const std::string text = WriteRecord(rules, false);
    EXPECT_EQ(text, "\talternate_start=yes\n\traiding=\"off\"\n\tgender=\"all\"\n\tdemesne_size=\"half\"\n}\n");
    for (const bool binary : {false, true}) {
        CLogCapture capture;
        CGameRules read;
        ReadRecord(WriteRecord(rules, binary), read, binary);
        EXPECT_TRUE(capture.Lines().empty()) << binary;
        EXPECT_TRUE(read.IsRandomWorld()) << binary;
        EXPECT_EQ(read.GetOverrides(), rules.GetOverrides()) << binary;
        EXPECT_EQ(read.GetDemesneSizeMode(), 3) << binary;
        EXPECT_EQ(WriteRecord(read, binary), WriteRecord(rules, binary)) << binary;
    }
}

TEST_F(GameRulesTest, ReadingTheSavedBlock)
{
    LoadRules({{"a.txt", CachedRules}});
    CLogCapture capture;
    CGameRules read;
    // An unknown rule is reported and the other pairs stay; an unknown option is kept as read; the first
    // option needs no pair; alternate_start as a pair of the settings file is never written.
    ReadRecord("lost_rule = \"on\" raiding = \"off\" gender = \"default\" diplo_range = \"sideways\" "
               "alternate_start = maybe demesne_size = { half }",
               read, false);
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_NE(capture.Lines()[0].text.find("Unexpected"), std::string::npos);
    EXPECT_NE(capture.Lines()[0].text.find("lost_rule"), std::string::npos);
    EXPECT_NE(capture.Lines()[1].text.find("Malformed"), std::string::npos);
    EXPECT_NE(capture.Lines()[2].text.find("Malformed"), std::string::npos);
    EXPECT_EQ(read.GetOverrides(),
              (std::vector<SGameRuleChoice>{{Word("raiding"), Word("off")}, {Word("diplo_range"), Word("sideways")}}));
    EXPECT_EQ(read.GetOption(Word("diplo_range")), Word("sideways"));
    // The cached values follow the pairs although the block had errors.
    EXPECT_FALSE(read.HasRaiding());

    // With a pair, the first option replaces it.
    ReadRecord("raiding = restricted", read, false);
    EXPECT_EQ(read.GetOverrides().front(), (SGameRuleChoice{Word("raiding"), Word("restricted")}));
    EXPECT_TRUE(read.HasRaiding());

    CGameRules withAlternateStart;
    withAlternateStart.TakeOverrides({{Word("alternate_start"), Word("yes")}, {Word("raiding"), Word("off")}});
    EXPECT_EQ(WriteRecord(withAlternateStart, false), "\talternate_start=no\n\traiding=\"off\"\n}\n");
}

TEST_F(GameRulesTest, AchievementsFollowTheOptionsOfTheOverrides)
{
    LoadRules(
        {{"a.txt", "defensive_pacts = { option = { name = on } option = { name = off achievements = no } }\n"
                   "raiding = { option = { name = on } option = { name = off alt_start_achievements = no } }\n"}});
    CGameRules normal;
    normal.SetOption(Word("raiding"), Word("off"));
    normal.SetOption(Word("defensive_pacts"), Word("sideways"));
    EXPECT_TRUE(normal.AreAchievementsAllowed());
    normal.SetOption(Word("defensive_pacts"), Word("off"));
    EXPECT_FALSE(normal.AreAchievementsAllowed());
    CGameRules randomWorld(true);
    randomWorld.SetOption(Word("defensive_pacts"), Word("off"));
    EXPECT_TRUE(randomWorld.AreAchievementsAllowed());
    randomWorld.SetOption(Word("raiding"), Word("off"));
    EXPECT_FALSE(randomWorld.AreAchievementsAllowed());
}

TEST_F(GameRulesTest, BadDefinitionsAreReportedAndTheRestIsRead)
{
    LoadRules(
        {{"a.txt", "stray = 3\n"
                   "raiding = { name = RULE_RAIDING colour = red option = { name = { off } } option = { name = off "
                   "achievements = maybe } }\n"
                   "empty_rule = { name = RULE_EMPTY }\n"}});
    EXPECT_EQ(m_LoadLines.size(), 4u);
    const CGameRule* raiding = CGameRuleDatabase::Instance().FindRule(Word("raiding"), false);
    ASSERT_NE(raiding, nullptr);
    ASSERT_EQ(raiding->m_Options.size(), 2u);
    EXPECT_EQ(raiding->m_Options[0].m_Id, -1);
    EXPECT_EQ(raiding->m_Options[1].m_Id, Word("off"));
    EXPECT_TRUE(raiding->m_Options[1].m_Achievements);
    // A rule without options answers -1 and takes no choice.
    CGameRules rules;
    rules.SetOption(Word("empty_rule"), Word("on"));
    EXPECT_EQ(rules.GetOption(Word("empty_rule")), -1);
    EXPECT_TRUE(rules.GetOverrides().empty());
    EXPECT_EQ(CGameRuleDatabase::Instance().GetRuleOrder(),
              (std::vector<int32_t>{Word("raiding"), Word("empty_rule")}));
}

TEST_F(GameRulesTest, ANewGameStartsWithoutChoices)
{
    LoadRules({{"a.txt", CachedRules}});
    CCurrentGameState& state = CCurrentGameState::Create();
    state.Init();
    state.GetGameRules().TakeOverrides({{Word("raiding"), Word("off")}});
    EXPECT_FALSE(state.GetGameRules().HasRaiding());
    state.Clear(false);
    EXPECT_TRUE(state.GetGameRules().GetOverrides().empty());
    EXPECT_FALSE(state.GetGameRules().IsRandomWorld());
    EXPECT_TRUE(state.GetGameRules().HasRaiding());
    CCurrentGameState::Destroy();
}

TEST_F(GameRulesTest, TheSettingsChoicesTakeEffectWhenTheDefinitionsAreLoadedFirst)
{
    m_User.WriteFile("settings.txt",
                     "game_rules = { raiding = off gender = \"all\" raiding = unrestricted lost = on }\n");
    LoadRules({});
    m_Content.WriteFile("common/game_rules/a.txt", CachedRules);

    // Read before the definitions: the choices wait.
    CGameSettings* early = CGameSettings::Instance();
    early->Load("settings.txt");
    EXPECT_EQ(early->GetGameRuleChoices().size(), 3u);
    EXPECT_TRUE(early->GetGameRules().GetOverrides().empty());

    // The program entry's order: definitions, then the file.
    CGameSettings::SetInstance(new CGameSettings);
    CGameSettings& settings = *CGameSettings::Instance();
    LoadRulesAndSettings(settings, "settings.txt");
    EXPECT_EQ(settings.GetGameRules().GetOption(Word("raiding")), Word("unrestricted"));
    EXPECT_TRUE(settings.GetGameRules().IsRaidingUnrestricted());
    EXPECT_TRUE(settings.GetGameRules().IsGenderAll());
    EXPECT_TRUE(settings.GetAltStartGameRules().IsRandomWorld());

    // Applied once per run: reading the file again changes nothing.
    m_User.WriteFile("settings.txt", "game_rules = { raiding = off }\n");
    settings.Load("settings.txt");
    EXPECT_TRUE(settings.GetGameRules().IsRaidingUnrestricted());

    // A rule set back to its default is not written again.
    settings.GetGameRules().SetOption(Word("raiding"), Word("restricted"));
    settings.GetAltStartGameRules().SetOption(Word("demesne_size"), Word("half"));
    settings.Save();
    const std::string written = m_User.ReadFile("settings.txt");
    EXPECT_EQ(written.find("raiding"), std::string::npos) << written;
    EXPECT_NE(written.find("game_rules=\n{\n\tgender=\"all\"\n\tlost=\"on\"\n}"), std::string::npos) << written;
    EXPECT_NE(written.find("alt_start_game_rules=\n{\n\tdemesne_size=\"half\"\n}"), std::string::npos) << written;
}

}  // namespace
