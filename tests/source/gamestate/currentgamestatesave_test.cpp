// Tests of the world state's save writer on the running sample world: the meta member holds exactly the
// header keys its flags call for, in order; the whole save holds the body blocks in their order after a few
// days, reads back without a reported key, and is the same as text and in binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "korvathlib/dlc/expansioncontent.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "source/achievements/achievementmanager.h"
#include "source/alternatestart/alternatestartsettings.h"
#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/daycommands/dailytickcommand.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/title/landedtitle.h"
#include "tests/support/gameworld.h"
#include "tests/support/runningsampleworldtest.h"
#include "tests/support/savekeys.h"

namespace {

using Keys = std::vector<std::string>;

// The body's keys in the order they must come, each at most once in a row.
const Keys BodyOrder = {"dyn_title",
                        "unit",
                        "sub_unit",
                        "start_date",
                        "flags",
                        "vars",
                        "saved_event_target",
                        "dynasties",
                        "character",
                        "delayed_event",
                        "relation",
                        "id",
                        "religion",
                        "religion_group",
                        "culture",
                        "culture_group",
                        "provinces",
                        "bloodline",
                        "title",
                        "active_ambition",
                        "active_focus",
                        "active_plot",
                        "active_faction",
                        "nomad",
                        "combat",
                        "war",
                        "active_war",
                        "coalition",
                        "previous_war",
                        "next_outbreak_id",
                        "dont_break_out_again_entity",
                        "disease_outbreak",
                        "disease",
                        "character_history",
                        "player_event",
                        "nomad_relation",
                        "playthrough_duration",
                        "character_action",
                        "society",
                        "artifacts",
                        "offmap_powers",
                        "wonder_upgrade",
                        "wonder",
                        "quests",
                        "generated_societies",
                        "generated_artifacts",
                        "trade_route",
                        "vc_data",
                        "achievement"};

// The flags a header depends on.
struct SHeaderCase
{
    const char* name;
    bool ironman;
    bool bronzeman;
    bool learning;
    bool vosk;
    bool alternate;
    bool shattered;
    bool firstAlternate;
    const char* specialEvent;
};

class CurrentGameStateSaveTest : public CRunningSampleWorldTest
{
protected:
    void SetUp() override
    {
        CRunningSampleWorldTest::SetUp();
        m_Vosk = IsExpansionContentActive(EXPANSION_CONTENT_VOSK);
    }
    void TearDown() override
    {
        SetExpansionContentActive(EXPANSION_CONTENT_VOSK, m_Vosk);
        CAlternateStartSettings::Instance().SetShatteredWorld(true);
        CAchievementManager::Instance().SetSaveText("");
        CAchievementManager::Instance().SetEarnedIds({});
        CRunningSampleWorldTest::TearDown();
    }

    // The sample world running behind the view, played from the session's machine by the highest-tier
    // ruler of the world.
    CCharacter& BuildPlayedWorld(COrvelIdler& view, CSession& session)
    {
        CCurrentGameState& state = PrepareWorld(view);
        CCharacter* best = nullptr;
        for (CCharacter* character : state.GetCharacterManager().GetCharacters()) {
            if (!character->IsValid() || !character->IsLivingForSave())
                continue;
            const int32_t tier = character->GetPrimaryTitleOrLieges().GetTier();
            if (best == nullptr || tier > best->GetPrimaryTitleOrLieges().GetTier())
                best = character;
        }
        EXPECT_NE(best, nullptr);
        CHumanPlayer player("Player", int32_t(session.GetMachineId()));
        player.SetCharacter(*best);
        state.AddHumanPlayer(player);
        StartWorld();
        return *best;
    }

    static void RunDays(CSession& session, int32_t days)
    {
        for (int32_t day = 0; day < days; ++day) {
            session.PostCommand(new CDailyTickCommand(State().GetRandomRecord()));
            session.Update();
        }
    }

    static void Apply(const SHeaderCase& c)
    {
        CCurrentGameState& state = State();
        state.SetIronman(c.ironman);
        state.SetIronmanSavePath(c.ironman ? "save games/iron.vlm" : "");
        state.SetBronzeman(c.bronzeman);
        state.SetLearningScenarioActive(c.learning);
        SetExpansionContentActive(EXPANSION_CONTENT_VOSK, c.vosk);
        state.SetAlternateStart(c.alternate);
        CAlternateStartSettings::Instance().SetShatteredWorld(c.shattered);
        state.SetFirstAlternateStart(c.firstAlternate);
        state.SetSpecialEvent(c.specialEvent);
    }

    // The header the case calls for, with the player's shield and pagan-arms rows as the world gives them.
    static Keys ExpectedHeader(const SHeaderCase& c, bool shield, bool pagan)
    {
        Keys keys = {"version", "date", "player"};
        if (c.ironman)
            keys.insert(keys.end(), {"ironman", "seed", "count"});
        if (c.bronzeman)
            keys.push_back("bronzeman");
        if (shield)
            keys.push_back("player_shield");
        if (pagan)
            keys.push_back("pagan_coa");
        keys.insert(keys.end(), {"player_realm", "player_name", "player_age", "player_portrait"});
        if (c.learning)
            keys.push_back("learning_scenario");
        if (c.vosk)
            keys.push_back("is_vosk_save");
        if (c.alternate)
            keys.push_back(c.shattered ? "shattered" : "is_random_world");
        if (*c.specialEvent != '\0')
            keys.push_back("special_event");
        keys.insert(keys.end(), {"game_rules", "game_speed", "mapmode"});
        if (c.firstAlternate)
            keys.push_back("first_alternate_start");
        if (c.alternate)
            keys.push_back("alternate_start");
        keys.push_back("playthrough_id");
        return keys;
    }

    bool m_Vosk = false;
};

TEST_F(CurrentGameStateSaveTest, TheMetaMemberHoldsExactlyTheHeaderKeysOfEachFlagCombination)
{
    const SHeaderCase cases[] = {
        {"plain", false, false, false, false, false, true, false, ""},
        {"ironman", true, false, false, false, false, true, false, ""},
        {"bronzeman", false, true, false, false, false, true, false, ""},
        {"ironman and bronzeman", true, true, false, false, false, true, false, ""},
        {"learning scenario", false, false, true, false, false, true, false, ""},
        {"vosk content", false, false, false, true, false, true, false, ""},
        {"shattered world", false, false, false, false, true, true, false, ""},
        {"random world, first of its start", false, false, false, false, true, false, true, ""},
        {"special event", false, false, false, false, false, true, false, "great_feast"},
        {"everything", true, true, true, true, true, false, true, "great_feast"},
    };
    CSavePrefixScope prefix;
    CSession session("InitialSession", "localhost");
    CRecordingView view(&session);
    const CCharacter& player = BuildPlayedWorld(view, session);
    const CLandedTitle& realm = player.GetPrimaryTitleOrLieges();
    ASSERT_TRUE(realm.IsValid());

    // The plain header settles whether this player shows a shield and pagan arms; every case must agree.
    Apply(cases[0]);
    const Keys plain = ReadTopLevelKeys(WriteSaveToMemory(State(), "meta", false), false);
    const bool shield = std::count(plain.begin(), plain.end(), "player_shield") == 1;
    const bool pagan = std::count(plain.begin(), plain.end(), "pagan_coa") == 1;
    EXPECT_EQ(pagan, player.GetReligion().GetGroup().IsPaganGroup());

    for (const SHeaderCase& c : cases) {
        Apply(c);
        for (bool binary : {false, true}) {
            std::vector<std::string> errors;
            const Keys keys = ReadTopLevelKeys(WriteSaveToMemory(State(), "meta", binary), binary, &errors);
            EXPECT_EQ(keys, ExpectedHeader(c, shield, pagan)) << c.name << (binary ? " (binary)" : " (text)");
            EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors.front());
        }
    }
}

TEST_F(CurrentGameStateSaveTest, TheHeaderNamesThePlayerAndTheIronmanRandomStream)
{
    CSavePrefixScope prefix;
    CSession session("InitialSession", "localhost");
    CRecordingView view(&session);
    const CCharacter& player = BuildPlayedWorld(view, session);
    RunDays(session, 3);
    State().SetIronman(true);
    State().SetIronmanSavePath("save games/My Game.vlm");
    view.SetMapMode(7);

    const std::string text = WriteSaveToMemory(State(), "meta", false);
    const std::string id = "id=" + std::to_string(player.GetId());
    EXPECT_NE(text.find("version=\"3.3.5.1\""), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("date=\"1000.1.4\""), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find(id), std::string::npos) << text.substr(0, 300);
    EXPECT_NE(text.find("ironman=\"save games/My Game.vlm\""), std::string::npos);
    EXPECT_NE(text.find("seed=" + std::to_string(uint32_t(GetSyncRandomSeed())) + "\n"), std::string::npos);
    EXPECT_NE(text.find("count=" + std::to_string(GetSyncRandomCount()) + "\n"), std::string::npos);
    EXPECT_NE(text.find("player_realm=\"" + std::string(player.GetPrimaryTitleOrLieges().GetKey()) + "\""),
              std::string::npos);
    EXPECT_NE(text.find("player_age=" + std::to_string(player.GetAge()) + "\n"), std::string::npos);
    EXPECT_NE(text.find("mapmode=7\n"), std::string::npos);
}

TEST_F(CurrentGameStateSaveTest, AWorldWithoutAPlayerNamesTheNullCharacter)
{
    CSavePrefixScope prefix;
    COrvelIdler view(nullptr);
    BuildWorld(view);
    const std::string text = WriteSaveToMemory(State(), "meta", false);
    const size_t player = text.find("player=");
    ASSERT_NE(player, std::string::npos);
    EXPECT_NE(text.find("id=0", player), std::string::npos);
    EXPECT_EQ(text.find("id=0", player), text.find("id=", player));
}

TEST_F(CurrentGameStateSaveTest, TheWholeSaveHoldsTheBodyBlocksInOrderAfterAFewDays)
{
    CSavePrefixScope prefix;
    CSession session("InitialSession", "localhost");
    CRecordingView view(&session);
    BuildPlayedWorld(view, session);
    RunDays(session, 5);
    State().SetIronman(true);
    State().SetIronmanSavePath("save games/iron.vlm");
    State().SetSocietiesGenerated(true);
    CAchievementManager::Instance().SetSaveText("first line\nsecond line");
    CAchievementManager::Instance().SetEarnedIds({3, 17});
    // An object made in play, so that this machine's id counter is saved.
    CPersistentIdObject madeInPlay;
    ASSERT_TRUE(madeInPlay.CreateNew());
    const CPersistentId made = madeInPlay.GetPersistentId();

    for (bool binary : {false, true}) {
        std::vector<std::string> errors;
        const Keys keys = ReadTopLevelKeys(WriteSaveToMemory(State(), "game.vlm", binary), binary, &errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        const auto bodyStart = std::find(keys.begin(), keys.end(), "playthrough_id");
        ASSERT_NE(bodyStart, keys.end());
        size_t position = 0;
        Keys seen;
        for (auto key = bodyStart + 1; key != keys.end(); ++key) {
            const auto place = std::find(BodyOrder.begin() + position, BodyOrder.end(), *key);
            ASSERT_NE(place, BodyOrder.end()) << *key << " out of order or unknown after " << BodyOrder[position];
            position = size_t(place - BodyOrder.begin());
            if (seen.empty() || seen.back() != *key)
                seen.push_back(*key);
        }
        for (const char* required :
             {"unit", "sub_unit", "start_date", "dynasties", "character", "relation", "id", "religion",
              "religion_group", "culture", "culture_group", "provinces", "bloodline", "title", "playthrough_duration",
              "character_action", "generated_societies", "vc_data", "achievement"})
            EXPECT_NE(std::find(seen.begin(), seen.end(), required), seen.end()) << required;
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "character"), 1);
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "generated_artifacts"), 0);
    }
    const std::string text = WriteSaveToMemory(State(), "game.vlm", false);
    EXPECT_NE(text.find("vc_data=\"first line\\\\nsecond line\""), std::string::npos);
    EXPECT_NE(text.find("achievement={3 17}"), std::string::npos);
    // A top-level key of the save, with the identity block one level in.
    const std::string counter = "\tid=\n\t{\n\t\tid=" + std::to_string(made.GetId()) +
                                "\n\t\ttype=" + std::to_string(made.GetType()) + "\n\t}\n";
    EXPECT_NE(text.find(counter), std::string::npos) << counter;
}

TEST_F(CurrentGameStateSaveTest, AchievementsAreKeptOnlyInIronmanSaves)
{
    CSavePrefixScope prefix;
    COrvelIdler view(nullptr);
    BuildWorld(view);
    CAchievementManager::Instance().SetEarnedIds({5});
    const Keys keys = ReadTopLevelKeys(WriteSaveToMemory(State(), "game.vlm", false), false);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "achievement"), 0);
    EXPECT_EQ(keys.back(), "vc_data");
}

}  // namespace
