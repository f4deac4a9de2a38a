// Tests of what the history hands to the world when play begins: the character effect entries run once,
// the characters' start-of-play passes, the offmap powers' and wars' histories, the view's progress calls,
// the wonders of province history, house membership and the titles named after their holder's house.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/character.h"
#include "source/character/charpendinglinks.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamerules.h"
#include "source/gamesettings.h"
#include "source/gamestate/historynode.h"
#include "source/gamestate/recordpools.h"
#include "source/main/gamelogchannel.h"
#include "source/offmap_history/offmaphistory.h"
#include "source/offmap_history/offmappower.h"
#include "source/orvelidler/orvelidler.h"
#include "source/province/province.h"
#include "source/title/landedtitle.h"
#include "source/trait/trait.h"
#include "source/war/war.h"
#include "source/war/warhistory.h"
#include "source/wonder/wonder.h"
#include "tests/support/historyworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/textparser.h"

namespace {
bool HasTrait(uint32_t id, const char* trait)
{
    return CHistoryWorldTest::Character(id).HasTrait(CTraitDatabase::Instance().FindByKey(trait).GetIndex());
}

// A view that records what the replays tell it.
class CHistoryView : public COrvelIdler
{
public:
    CHistoryView() : COrvelIdler(nullptr) {}
    void OnHistoryProgress(int32_t index, int32_t last) override { m_Progress.emplace_back(index, last); }
    void OnHistoryExecuted() override { ++m_Executed; }

    std::vector<std::pair<int32_t, int32_t>> m_Progress;
    int32_t m_Executed = 0;
};

class HistoryPlayTest : public CHistoryWorldTest
{
protected:
    void SetUp() override
    {
        CHistoryWorldTest::SetUp();
        m_Content.WriteFile("common/traits/traits.txt", "brave = { }\nshy = { }\n");
    }
    void TearDown() override
    {
        if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
            state->SetInterface(nullptr);
        CHistoryWorldTest::TearDown();
    }
    // The set-up's two replays up to the date, which becomes the world's date.
    void ReplayTo(const char* date)
    {
        History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
        History().ExecuteHistory(Date_2_1_1, Date(date));
        State().SetDate(Date(date));
    }
};

TEST_F(HistoryPlayTest, EffectEntriesWaitForPlayAndRunOnceForTheLivingOrWhenMarkedEvenForTheDead)
{
    m_Content.WriteFile("history/characters/a.txt", R"(
1 = { name = Alive 990.1.1 = { birth = yes } 1000.1.1 = { effect = { add_trait = brave } } }
2 = {
    name = Dead 990.1.1 = { birth = yes }
    1000.1.1 = { effect = { add_trait = brave } effect_even_if_dead = { add_trait = shy } }
    1005.1.1 = { death = yes }
}
3 = { name = Later 1020.1.1 = { effect = { add_trait = brave } } }
4 = { name = Bare effect = yes effect = { remove_trait = brave unknown_effect = 1 } }
)");
    CLogCapture log;
    Load();
    EXPECT_EQ(log.Texts(LOG_KORVATH_ERROR),
              (std::vector<std::string>{
                  "Error: \"Malformed token: yes, near line: 9\" in file: \"history/characters/a.txt\"",
                  "Error: \"Unexpected token: unknown_effect, near line: 9\" in file: \"history/characters/a.txt\""}));
    ReplayTo("1010.1.1");
    ASSERT_EQ(History().GetDeferredEffects().size(), 4u) << "three dated entries and the undated one of 4";
    History().ExecuteHistory(Date("1010.1.1"), Date("999.1.1"));
    EXPECT_EQ(History().GetDeferredEffects().size(), 1u) << "taken back past their date";
    EXPECT_FALSE(HasTrait(1, "brave")) << "a replay runs no effect";

    History().ExecuteHistory(Date("999.1.1"), Date("1010.1.1"));
    History().RunDeferredEffects(true);
    EXPECT_TRUE(History().GetDeferredEffects().empty());
    EXPECT_FALSE(HasTrait(1, "brave")) << "a world from a save runs none";

    History().ExecuteHistory(Date("1010.1.1"), Date_2_1_1);
    History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    History().ExecuteHistory(Date_2_1_1, Date("1010.1.1"));
    Character(4).AddTrait(CTraitDatabase::Instance().FindByKey("brave").GetIndex());
    History().RunDeferredEffects(false);
    struct SCase
    {
        uint32_t character;
        const char* trait;
        bool has;
    };
    const SCase cases[] = {
        {1, "brave", true}, {2, "brave", false}, {2, "shy", true}, {3, "brave", false}, {4, "brave", false},
    };
    for (const SCase& expected : cases)
        EXPECT_EQ(HasTrait(expected.character, expected.trait), expected.has)
            << expected.character << " " << expected.trait;
}

class HistoryCampaignTest : public HistoryPlayTest, public testing::WithParamInterface<bool>
{
};

TEST_P(HistoryCampaignTest, ANewCampaignTakesItsHistoryOverAndOneFromASaveDoesNot)
{
    const bool fromSave = GetParam();
    m_Content.WriteFile("history/characters/a.txt",
                        "1 = { name = King 1000.1.1 = { effect = { add_trait = brave } } }\n");
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 1 }\n");
    m_Content.WriteFile("history/provinces/1 - Alpha.txt", "title = c_alpha\n1000.1.1 = { build_wonder = tower }\n");
    Load();
    ReplayTo("1010.1.1");
    State().SetLoadedFromSave(fromSave);
    CHistoryView view;
    State().SetInterface(&view);
    view.BeginCampaign();

    EXPECT_EQ(Province(1).GetHistory().empty(), fromSave);
    EXPECT_EQ(Title("c_alpha").GetHistory().empty(), fromSave);
    EXPECT_EQ(HasTrait(1, "brave"), !fromSave);
    EXPECT_TRUE(History().GetDeferredEffects().empty());
    std::vector<uint32_t> wonders;
    State().GetRecordPools().GetWonders().CollectHandles(wonders);
    EXPECT_EQ(wonders.size(), fromSave ? 0u : 1u);
    EXPECT_TRUE(CWonder::AreOnActionsEnabled());
}

INSTANTIATE_TEST_SUITE_P(NewOrSaved, HistoryCampaignTest, testing::Bool());

TEST_F(HistoryPlayTest, StartOfPlayRemarriesTheLivingAndResolvesReferencesHeldAsIdentities)
{
    m_Content.WriteFile("history/characters/a.txt", R"(
1 = { name = Husband 980.1.1 = { birth = yes } }
2 = { name = Wife female = yes 980.1.1 = { birth = yes } }
3 = { name = FormerWife 970.1.1 = { birth = yes } 1000.1.1 = { death = yes } }
4 = { name = Child }
)");
    Load();
    ReplayTo("1010.1.1");
    Character(1).AddSpouse(Character(2));
    Character(1).AddSpouse(Character(3));
    Character(2).SetFemale(true);
    Character(4).EnsurePendingLinks().m_Links[PENDING_FATHER].id = CPersistentId(CHARACTER_ID_TYPE, 1);
    Character(4).EnsurePendingLinks().m_Links[PENDING_MOTHER].id = CPersistentId(CHARACTER_ID_TYPE, 77);
    History().ApplyToWorld(Date("1010.1.1"));
    EXPECT_TRUE(Character(2).IsSpouse(Character(1))) << "a living wife is married back";
    EXPECT_FALSE(Character(3).IsSpouse(Character(1))) << "a dead one is not";
    EXPECT_EQ(&Character(4).GetFather(), &Character(1));
    EXPECT_FALSE(Character(4).GetMother().IsValid()) << "an identity of no character leaves the link alone";
    EXPECT_EQ(&Character(3).GetHost(), &Character(3)) << "the dead leave the court that hosts them";
}

TEST_F(HistoryPlayTest, OffmapPowersBorrowTheirHistoryUpToTheDate)
{
    m_Content.WriteFile("history/offmap_powers/silk_court.txt", "");
    m_Content.WriteFile("history/offmap_powers/far_realm.txt", "");
    Load();
    // Offmap entries are read by the powers' own reader; dated blocks stand in for them here.
    COffmapHistory& root = *History().GetOffmapHistories().front();
    for (const char* date : {"1000.1.1", "1100.1.1"}) {
        auto* block = new CHistoryBranch(&root, true);
        block->SetOwnDate(Date(date));
        block->AddEntry(*new CHistoryNode);
        root.InsertSorted(*block);
    }
    CRecordPool<COffmapPower>& powers = State().GetRecordPools().GetOffmapPowers();
    COffmapPower& power = powers.Resolve(powers.Alloc());
    power.SetTypeId(root.GetPower());
    History().ApplyToWorld(Date("1050.1.1"));
    ASSERT_EQ(power.GetHistory().size(), 1u);
    EXPECT_EQ(power.GetHistory()[0]->GetDate(), Date("1000.1.1"));
    History().Clear();
    EXPECT_TRUE(power.GetHistory().empty()) << "the store frees the nodes it lent";
}

TEST_F(HistoryPlayTest, AnActiveWarTakesItsPastToTheWorldWithoutWhatIsStillToCome)
{
    m_Content.WriteFile("history/characters/a.txt", "1 = { name = A }\n2 = { name = B }\n");
    m_Content.WriteFile("history/wars/feud.txt", "name = \"The Feud\"\n990.1.1 = { add_attacker = 1 }\n"
                                                 "995.1.1 = { add_defender = 2 }\n1100.1.1 = { rem_attacker = 1 }\n");
    Load();
    ReplayTo("1010.1.1");
    History().ApplyToWorld(Date("1010.1.1"));
    ASSERT_EQ(State().GetActiveWars().size(), 1u);
    const CWar& war = *State().GetActiveWars()[0];
    EXPECT_EQ(&war.GetFirstAttacker(), &Character(1));
    History().Clear();
    ASSERT_NE(war.GetHistory(), nullptr) << "the war keeps its history when the store is emptied";
    std::vector<CDate> dates;
    for (const CHistoryNode* child : war.GetHistory()->GetEntries())
        dates.push_back(child->GetDate());
    EXPECT_EQ(dates, (std::vector<CDate>{Date_1_1_1, Date("990.1.1"), Date("995.1.1")})) << "name, then its past";
}

TEST_F(HistoryPlayTest, TheViewFollowsEveryReplayEntryByEntryAndIsRefreshedAfterEach)
{
    m_Content.WriteFile("history/characters/a.txt",
                        "1 = { name = A 1000.1.1 = { name = B } 1010.1.1 = { name = C } }\n");
    Load();
    const int32_t last = int32_t(History().GetEntries().size()) - 1;
    ASSERT_EQ(last, 2);
    CHistoryView view;
    State().SetInterface(&view);
    const std::vector<std::pair<int32_t, int32_t>> everyEntry = {{0, last}, {1, last}, {2, last}};
    struct SCase
    {
        const char* from;
        const char* to;
        std::vector<std::pair<int32_t, int32_t>> progress;
    };
    const SCase cases[] = {
        {"1.1.1", "1005.1.1", everyEntry},
        {"1005.1.1", "1.1.1", everyEntry},
        {"1005.1.1", "1005.1.1", {}},
    };
    for (const SCase& replay : cases) {
        view.m_Progress.clear();
        view.m_Executed = 0;
        History().ExecuteHistory(Date(replay.from), Date(replay.to));
        EXPECT_EQ(view.m_Progress, replay.progress) << replay.from << " to " << replay.to;
        EXPECT_EQ(view.m_Executed, 1);
    }
}

TEST_F(HistoryPlayTest, TheWondersOfHistoryAreLeftOutWhenTheRuleSaysSo)
{
    m_Content.WriteFile("common/game_rules/a.txt",
                        "wonder_rule_historical = { option = { name = on } option = { name = off } }\n");
    m_Content.WriteFile("history/provinces/1 - Alpha.txt", "1000.1.1 = { build_wonder = tower }\n");
    Load();
    CGameRuleDatabase::Instance().Load();
    ReplayTo("1010.1.1");
    CGameSettings::Instance()->GetGameRules().SetOption(FindTokenId("wonder_rule_historical"), FindTokenId("off"));
    State().BeginPlay();
    EXPECT_EQ(State().FindWonderRecord(1), nullptr);
    std::vector<uint32_t> wonders;
    State().GetRecordPools().GetWonders().CollectHandles(wonders);
    EXPECT_TRUE(wonders.empty());
    std::filesystem::remove_all(m_Content / "common/game_rules");
    CGameRuleDatabase::Instance().Load();
    CGameSettings::SetInstance(nullptr);
}

TEST_F(HistoryPlayTest, TheDynastyEntryMakesAMemberOfTheHouseAndTakesItBack)
{
    m_Content.WriteFile("history/characters/a.txt", "1 = { name = A 1000.1.1 = { dynasty = 7 } }\n"
                                                    "2 = { name = B dynasty = 7 1005.1.1 = { dynasty = 8 } }\n");
    Load();
    auto parser = TextParser("7 = { name = Kingsley }\n8 = { name = Ashford }\n", "common/dynasties/a.txt");
    CDynastyDatabase& dynasties = CDynastyDatabase::Instance();
    dynasties.ReadDefinitionFile(*parser);
    CDynasty& kingsley = dynasties.GetDynasty(7);
    CDynasty& ashford = dynasties.GetDynasty(8);
    struct SCase
    {
        const char* to;
        std::vector<CCharacter*> kingsley;
        std::vector<CCharacter*> ashford;
    };
    // Each replay goes on from the date the one before reached.
    const SCase cases[] = {
        {"2.1.1", {&Character(2)}, {}},
        {"1001.1.1", {&Character(2), &Character(1)}, {}},
        {"1010.1.1", {&Character(1)}, {&Character(2)}},
        {"999.1.1", {&Character(2)}, {}},
    };
    CDate from = Date_Minus1_1_1;
    for (const SCase& replay : cases) {
        History().ExecuteHistory(from, Date(replay.to));
        from = Date(replay.to);
        for (auto [house, members] : {std::pair(&kingsley, &replay.kingsley), std::pair(&ashford, &replay.ashford)}) {
            EXPECT_EQ(house->GetMembers().size(), members->size()) << replay.to << " " << house->GetName();
            for (CCharacter* member : *members) {
                EXPECT_TRUE(house->HasMember(*member)) << replay.to << " " << member->GetId();
                EXPECT_EQ(&member->GetDynasty(), house) << replay.to << " " << member->GetId();
            }
        }
    }
    EXPECT_FALSE(Character(1).GetDynasty().IsValid()) << "back before it joined";
    dynasties.Clear();
}

// Which of the king's and the duke's titles are named after their house after a replay.
struct SHouseNameCase
{
    const char* name;
    bool holderCultureNames;
    bool houseCultureNames;
    bool dukeInHouse;
    bool countInHouse;
    bool kingdomNamed;
    bool duchyNamed;
};

class HouseTitleNamesTest : public HistoryPlayTest, public testing::WithParamInterface<SHouseNameCase>
{
};

TEST_P(HouseTitleNamesTest, ARealmHeadedByADuchyOrMoreIsNamedAfterItsHoldersHouse)
{
    const SHouseNameCase& row = GetParam();
    m_Content.WriteFile("history/characters/a.txt", "1 = { name = King culture = plainsfolk }\n"
                                                    "2 = { name = Duke culture = plainsfolk }\n"
                                                    "3 = { name = Count culture = plainsfolk }\n");
    m_Content.WriteFile("history/titles/k_one.txt", "1000.1.1 = { holder = 1 }\n");
    m_Content.WriteFile("history/titles/d_one.txt", "1000.1.1 = { holder = 2 }\n");
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 3 }\n");
    Load();
    // The characters' culture entries name the culture the load made.
    CCulture& plainsfolk = *CCultureDatabase::Instance().GetCulture("plainsfolk");
    plainsfolk.SetFlag(CULTURE_DYNASTY_TITLE_NAMES, row.holderCultureNames);
    CCulture& hillfolk = CCultureDatabase::Instance().AddCulture("hillfolk");
    hillfolk.SetFlag(CULTURE_DYNASTY_TITLE_NAMES, row.houseCultureNames);
    CDynasty house("Kingsley", &hillfolk);
    Character(1).SetDynasty(house);
    if (row.dukeInHouse)
        Character(2).SetDynasty(house);
    if (row.countInHouse)
        Character(3).SetDynasty(house);
    ReplayTo("1005.1.1");
    EXPECT_EQ(&Title("k_one").GetDynasty() == &house, row.kingdomNamed);
    EXPECT_EQ(&Title("d_one").GetDynasty() == &house, row.duchyNamed);
    EXPECT_FALSE(Title("c_alpha").GetDynasty().IsValid()) << "a county heads no named realm";
    Character(1).SetDynasty(GetNullDynasty());
    Character(2).SetDynasty(GetNullDynasty());
    Character(3).SetDynasty(GetNullDynasty());
    CCultureDatabase::Instance().Clear();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HouseTitleNamesTest,
    testing::Values(SHouseNameCase{"BothCulturesName", true, true, false, true, true, false},
                    SHouseNameCase{"TheHoldersCultureDoesNot", false, true, false, false, false, false},
                    SHouseNameCase{"TheHousesCultureDoesNot", true, false, false, false, false, false},
                    SHouseNameCase{"TheHouseNamesItsHighestTitleOnly", true, true, true, false, true, false}),
    [](const testing::TestParamInfo<SHouseNameCase>& info) { return std::string(info.param.name); });

TEST_F(HistoryPlayTest, OutsideTheReplayTheHouseNamesWaitForTheGameToRun)
{
    m_Content.WriteFile("history/characters/a.txt", "1 = { name = King culture = plainsfolk }\n");
    m_Content.WriteFile("history/titles/k_one.txt", "1000.1.1 = { holder = 1 }\n");
    Load();
    // The characters' culture entries name the culture the load made.
    CCulture& plainsfolk = *CCultureDatabase::Instance().GetCulture("plainsfolk");
    ReplayTo("1005.1.1");
    plainsfolk.SetFlag(CULTURE_DYNASTY_TITLE_NAMES, true);
    CDynasty house("Kingsley", &plainsfolk);
    Character(1).SetDynasty(house);
    CDemesne& demesne = Character(1).EnsureDemesne();
    demesne.UpdateDynastyTitleNames(false);
    EXPECT_FALSE(Title("k_one").GetDynasty().IsValid());
    State().SetGameRunning(true);
    demesne.UpdateDynastyTitleNames(false);
    EXPECT_EQ(&Title("k_one").GetDynasty(), &house);
    EXPECT_EQ(house.GetDynastyTitle(), &Title("k_one"));
    State().SetGameRunning(false);
    Character(1).SetDynasty(GetNullDynasty());
    CCultureDatabase::Instance().Clear();
}

}  // namespace
