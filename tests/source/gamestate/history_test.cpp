// Tests of the history store: which entries a replay runs and in what order, the loading of the five
// history folders, the historical wars, the wonder records, the hand-over and the database file lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/character.h"
#include "source/character/characterhistory.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/dynasty/dynasty.h"
#include "source/gamerules.h"
#include "source/gamesettings.h"
#include "source/gamestate/historynode.h"
#include "source/gamestate/recordpools.h"
#include "source/gamestate/stringlisttable.h"
#include "source/main/gamelogchannel.h"
#include "source/province/province.h"
#include "source/province/provincehistory.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/trait/trait.h"
#include "source/war/war.h"
#include "source/wonder/wonder.h"
#include "source/wonder/wonderrecord.h"
#include "source/wonder_upgrade/wonderupgradetype.h"
#include "tests/support/historyworld.h"
#include "tests/support/logcapture.h"

namespace {
// What the probe entries saw: their label, the direction and the world's date while they ran.
std::vector<std::string> Runs;

class CProbeEntry : public CHistoryNode
{
public:
    explicit CProbeEntry(std::string label, int32_t priority = 0) : m_Label(std::move(label)), m_Priority(priority) {}
    void Execute(bool forward) override
    {
        const CCurrentGameState* state = CCurrentGameState::AccessInstance();
        Runs.push_back(m_Label + (forward ? "+" : "-") + "@" +
                       (state != nullptr ? state->GetCurrentDate().ToString() : CString("-")).c_str());
    }
    int32_t Priority() const override { return m_Priority; }
    void RunDeferred() override { Runs.push_back(m_Label + "!"); }

private:
    std::string m_Label;
    int32_t m_Priority;
};

class CProbeRoot : public CHistoryBranch
{
public:
    CProbeRoot() : CHistoryBranch(nullptr, true) {}
    // An entry in a date block of the date, or undated for an empty date text.
    void Add(const char* date, const std::string& label, int32_t priority = 0)
    {
        auto* entry = new CProbeEntry(label, priority);
        if (*date == '\0') {
            AddEntry(*entry);
            return;
        }
        auto* block = new CHistoryBranch(this, true);
        block->SetOwnDate(CHistoryWorldTest::Date(date));
        block->AddEntry(*entry);
        InsertSorted(*block);
    }
};

class HistoryTest : public CHistoryWorldTest
{
protected:
    void SetUp() override
    {
        CHistoryWorldTest::SetUp();
        Runs.clear();
    }
    // Replaces the flat list by the probes' entries.
    CProbeRoot& Probes()
    {
        m_Probes = std::make_unique<CProbeRoot>();
        return *m_Probes;
    }
    void Flatten()
    {
        History().AddRoot(*m_Probes);
        History().FlattenEntries();
        History().SortEntries();
    }
    std::unique_ptr<CProbeRoot> m_Probes;
};

TEST_F(HistoryTest, AReplayRunsTheEntriesAfterItsStartUpToItsEndAndTakesThemBackInReverse)
{
    Load();
    History().Clear();
    CProbeRoot& probes = Probes();
    for (const auto& [date, label] : std::vector<std::pair<const char*, std::string>>{
             {"1000.1.1", "a"}, {"1000.6.1", "b"}, {"1010.1.1", "c"}, {"1010.1.1", "d"}, {"1020.1.1", "e"}})
        probes.Add(date, label);
    Flatten();

    struct SCase
    {
        const char* from;
        const char* to;
        std::vector<std::string> runs;
    };
    const SCase cases[] = {
        {"1000.1.1", "1010.1.1", {"b+@1000.6.1", "c+@1010.1.1", "d+@1010.1.1"}},
        {"1010.1.1", "1000.1.1", {"d-@1010.1.1", "c-@1010.1.1", "b-@1000.6.1"}},
        {"999.1.1", "1000.1.1", {"a+@1000.1.1"}},
        {"1020.1.1", "1010.1.1", {"e-@1020.1.1"}},
        {"1030.1.1", "1040.1.1", {}},
    };
    for (const SCase& replay : cases) {
        Runs.clear();
        CLogCapture log;
        History().ExecuteHistory(Date(replay.from), Date(replay.to));
        EXPECT_EQ(Runs, replay.runs) << replay.from << " to " << replay.to;
        EXPECT_EQ(log.Texts(LOG_GAME),
                  std::vector<std::string>{std::string("Executing History from ") + replay.from + " to  " + replay.to});
        EXPECT_FALSE(History().IsRunning());
    }
}

TEST_F(HistoryTest, AReplayToItsOwnStartRunsNothingAndLogsNothingButStillUpdatesTheLieges)
{
    m_Content.WriteFile("history/characters/a.txt", "1 = { name = Lord }\n2 = { name = Knight employer = 1 }\n");
    Load();
    History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    Character(2).SetLiege(Character(2));
    CLogCapture log;
    History().ExecuteHistory(Date("1000.1.1"), Date("1000.1.1"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(&Character(2).GetLiege(), &Character(1)) << "the liege follows the employer before play";
    EXPECT_EQ(State().GetCurrentDate(), Date_1_1_1) << "the world's date once no replay runs";
}

TEST_F(HistoryTest, EntriesOfOneDateRunInPriorityThenLoadOrder)
{
    Load();
    History().Clear();
    CProbeRoot& probes = Probes();
    probes.Add("1000.1.1", "employer", 1000);
    probes.Add("1000.1.1", "first");
    probes.Add("999.1.1", "earlier", 1000);
    probes.Add("1000.1.1", "second");
    Flatten();
    History().ExecuteHistory(Date_2_1_1, Date("1000.1.1"));
    EXPECT_EQ(Runs, (std::vector<std::string>{"earlier+@999.1.1", "first+@1000.1.1", "second+@1000.1.1",
                                              "employer+@1000.1.1"}));
}

TEST_F(HistoryTest, LoadOrderIsCharactersProvincesTitlesWarsWithEmployersLastOfTheirDate)
{
    m_Content.WriteFile("history/characters/z.txt", "1 = { 1000.1.1 = { employer = 2 name = Lord } }\n2 = { }\n");
    m_Content.WriteFile("history/provinces/1 - Alpha.txt", "1000.1.1 = { culture = plainsfolk }\n");
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 1 }\n");
    m_Content.WriteFile("history/wars/a.txt", "name = \"The War\"\n1000.1.1 = { add_attacker = 1 }\n");
    Load();
    std::vector<int32_t> types;
    for (const CHistoryNode* entry : History().GetEntries())
        types.push_back(entry->GetType());
    EXPECT_EQ(types, (std::vector<int32_t>{int32_t(KW_name), int32_t(KW_name), int32_t(KW_culture), int32_t(KW_holder),
                                           int32_t(KW_add_attacker), int32_t(KW_employer)}));
}

TEST_F(HistoryTest, UndatedEntriesCarryTheFirstDateAndRunInTheFirstPass)
{
    m_Content.WriteFile("history/characters/a.txt",
                        "1 = { name = Young 1000.1.1 = { name = Old } dynasty = 0 religion = old_way }\n");
    Load();
    ASSERT_EQ(History().GetEntries().size(), 4u);
    EXPECT_EQ(History().GetEntries()[0]->GetDate(), Date_1_1_1);
    EXPECT_EQ(History().GetEntries()[1]->GetDate(), Date_1_1_1) << "undated after a date block";
    History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    EXPECT_EQ(Character(1).GetBirthName(), "Young");
    EXPECT_EQ(Character(1).GetReligion().GetKey(), "old_way");
    History().ExecuteHistory(Date_2_1_1, Date("1000.1.1"));
    EXPECT_EQ(Character(1).GetFirstName(), "Old") << "a second name is the name the character goes by";
    EXPECT_EQ(Character(1).GetBirthName(), "Young");
    History().ExecuteHistory(Date("1000.1.1"), Date_2_1_1);
    EXPECT_EQ(Character(1).GetBirthName(), "Young");
}

TEST_F(HistoryTest, CharacterEntriesApplyAndTakeBackTheirChanges)
{
    m_Content.WriteFile("history/characters/a.txt", R"(
1 = { name = Father culture = plainsfolk 980.1.1 = { birth = yes } 1040.1.1 = { death = yes } }
2 = { name = Mother }
3 = {
    name = Child father = 1 mother = 2 add_trait = brave
    1000.1.1 = { birth = "1000.1.1" }
    1020.1.1 = { add_spouse = 4 employer = 1 }
}
4 = { name = Spouse }
)");
    Load();
    History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    History().ExecuteHistory(Date_2_1_1, Date("1030.1.1"));
    CCharacter& child = Character(3);
    EXPECT_EQ(&child.GetFather(), &Character(1));
    EXPECT_EQ(&child.GetMother(), &Character(2));
    EXPECT_TRUE(child.HasTrait(CTraitDatabase::Instance().FindByKey("brave").GetIndex()));
    EXPECT_EQ(child.GetBirthDate(), Date("1000.1.1"));
    EXPECT_TRUE(child.IsSpouse(Character(4)));
    EXPECT_TRUE(Character(4).IsSpouse(child));
    EXPECT_EQ(&child.GetEmployer(), &Character(1));
    EXPECT_EQ(Character(1).GetCulture().GetKey(), "plainsfolk");
    EXPECT_EQ(Character(1).GetDeathDate(), Date_1_1_1);

    History().ExecuteHistory(Date("1030.1.1"), Date("1050.1.1"));
    EXPECT_EQ(Character(1).GetDeathDate(), Date("1040.1.1"));

    History().ExecuteHistory(Date("1050.1.1"), Date("1010.1.1"));
    EXPECT_EQ(Character(1).GetDeathDate(), Date_1_1_1);
    EXPECT_FALSE(child.IsSpouse(Character(4)));
    EXPECT_FALSE(Character(4).IsSpouse(child));
    EXPECT_EQ(&child.GetEmployer(), &child) << "a historical character is its own employer";
}

TEST_F(HistoryTest, ALandProvinceWithoutAFileIsReportedOnceAndWaterNever)
{
    m_Content.WriteFile("history/provinces/1 - Alpha.txt", "title = c_alpha\n");
    // Found by its id whatever the name after it.
    std::filesystem::remove(std::filesystem::path(m_Content.Path()) / "history/provinces/2 - Beta.txt");
    m_Content.WriteFile("history/provinces/2 - Betamark.txt", "title = c_beta\n");
    CLogCapture log;
    Load();
    EXPECT_EQ(log.Texts(LOG_ERROR), std::vector<std::string>{"No history file found for province #3, expected file "
                                                             "was: history/provinces/3 - Gamma.txt"});
    History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    EXPECT_EQ(&Province(2).GetCountyTitle(), &Title("c_beta"));
    EXPECT_EQ(Title("c_beta").GetProvince(), 2);
    EXPECT_EQ(History().GetProvinceHistories().size(), 7u) << "one root per province id, 0 included";
}

TEST_F(HistoryTest, ProvinceEntriesSetTheCountyCultureReligionSlotsAndHoldings)
{
    m_Content.WriteFile("history/provinces/1 - Alpha.txt", R"(
title = c_alpha
culture = plainsfolk
religion = old_way
max_settlements = 4
b_alpha_keep = castle
1005.1.1 = { b_alpha_market = city }
)");
    Load();
    History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    History().ExecuteHistory(Date_2_1_1, Date("1010.1.1"));
    CProvince& alpha = Province(1);
    EXPECT_EQ(alpha.GetCulture().GetKey(), "plainsfolk");
    EXPECT_EQ(alpha.GetReligion().GetKey(), "old_way");
    EXPECT_EQ(alpha.GetMaxHoldings(), 4);
    ASSERT_EQ(alpha.GetSettlementHandles().size(), 2u);
    EXPECT_EQ(Title("b_alpha_keep").GetHolding().GetType(), HOLDING_CASTLE);
    EXPECT_EQ(Title("b_alpha_market").GetHolding().GetType(), HOLDING_CITY);

    History().ExecuteHistory(Date("1010.1.1"), Date("1000.1.1"));
    EXPECT_EQ(alpha.GetSettlementHandles().size(), 1u) << "the later holding is taken back";
    EXPECT_FALSE(Title("b_alpha_market").GetHolding().IsValid());
}

TEST_F(HistoryTest, TitleEntriesSetHoldersAndLieges)
{
    m_Content.WriteFile("history/characters/a.txt", "1 = { name = King }\n2 = { name = Count }\n");
    m_Content.WriteFile("history/titles/k_one.txt", "1000.1.1 = { holder = 1 }\n");
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 2 liege = k_one }\n"
                                                      "1010.1.1 = { holder = 0 liege = 0 }\n");
    Load();
    History().ExecuteHistory(Date_2_1_1, Date("1005.1.1"));
    EXPECT_EQ(&Title("c_alpha").GetHolder(), &Character(2));
    EXPECT_EQ(&Title("c_alpha").GetLiege(), &Title("k_one"));
    History().ExecuteHistory(Date("1005.1.1"), Date("1015.1.1"));
    EXPECT_FALSE(Title("c_alpha").GetHolder().IsValid());
    EXPECT_FALSE(Title("c_alpha").GetLiege().IsValid());
    History().ExecuteHistory(Date("1015.1.1"), Date("1005.1.1"));
    EXPECT_EQ(&Title("c_alpha").GetHolder(), &Character(2));
    EXPECT_EQ(&Title("c_alpha").GetLiege(), &Title("k_one"));
}

TEST_F(HistoryTest, EveryReplayUnbindsTitlesNamedAfterAHouseTheirHolderDoesNotBelongTo)
{
    m_Content.WriteFile("history/characters/a.txt", "1 = { name = King }\n2 = { name = Usurper }\n");
    m_Content.WriteFile("history/titles/k_one.txt", "1000.1.1 = { holder = 1 }\n1010.1.1 = { holder = 2 }\n");
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 1 }\n");
    Load();
    History().ExecuteHistory(Date_2_1_1, Date("1005.1.1"));
    CDynasty house("Kingsley");
    Character(1).SetDynasty(house);
    Title("k_one").SetDynasty(house);
    Title("c_alpha").SetDynasty(house);
    History().ExecuteHistory(Date("1005.1.1"), Date("1005.1.1"));
    EXPECT_EQ(&Title("k_one").GetDynasty(), &house) << "the holder still belongs to the house";
    History().ExecuteHistory(Date("1005.1.1"), Date("1015.1.1"));
    EXPECT_FALSE(Title("k_one").GetDynasty().IsValid()) << "the new holder is of another house";
    EXPECT_EQ(&Title("c_alpha").GetDynasty(), &house);
    Character(1).SetDynasty(GetNullDynasty());
    History().ExecuteHistory(Date("1015.1.1"), Date("1015.1.1"));
    EXPECT_FALSE(Title("c_alpha").GetDynasty().IsValid()) << "a replay to its own start refreshes too";
}

TEST_F(HistoryTest, TheDynastyTitleNamesRuleTurnedOffLeavesTheNamesAlone)
{
    m_Content.WriteFile("common/game_rules/a.txt",
                        "dynasty_title_names = { option = { name = on } option = { name = off } }\n");
    m_Content.WriteFile("history/characters/a.txt", "1 = { name = King }\n");
    m_Content.WriteFile("history/titles/k_one.txt", "1000.1.1 = { holder = 1 }\n");
    Load();
    CGameRuleDatabase::Instance().Load();
    CGameSettings::Instance()->GetGameRules().SetOption(FindTokenId("dynasty_title_names"), FindTokenId("off"));
    CDynasty house("Kingsley");
    Title("k_one").SetDynasty(house);
    History().ExecuteHistory(Date_2_1_1, Date("1005.1.1"));
    EXPECT_EQ(&Title("k_one").GetDynasty(), &house);
    CGameSettings::Instance()->GetGameRules().SetOption(FindTokenId("dynasty_title_names"), FindTokenId("on"));
    History().ExecuteHistory(Date("1005.1.1"), Date("1005.1.1"));
    EXPECT_FALSE(Title("k_one").GetDynasty().IsValid());
    std::filesystem::remove_all(m_Content / "common/game_rules");
    CGameRuleDatabase::Instance().Load();
    CGameSettings::SetInstance(nullptr);
}

TEST_F(HistoryTest, ACharacterDefinedTwiceKeepsOnlyItsSecondDefinition)
{
    m_Content.WriteFile("history/characters/a.txt", "103 = { name = First 1000.1.1 = { name = Later } }\n"
                                                    "103 = { name = Second }\n");
    m_Content.WriteFile("history/provinces/3 - Gamma.txt", "");
    CLogCapture log;
    Load();
    EXPECT_EQ(log.Texts(LOG_ERROR), std::vector<std::string>{"Duplicate Historical Character! ID:103"});
    ASSERT_EQ(History().GetEntries().size(), 1u);
    EXPECT_EQ(History().GetCharacterHistories().size(), 1u);
    History().ExecuteHistory(Date_Minus1_1_1, Date("1010.1.1"));
    EXPECT_EQ(Character(103).GetBirthName(), "Second");
    EXPECT_EQ(State().GetCharacterManager().GetInactiveCharacters().size(), 1u);
}

TEST_F(HistoryTest, ACharacterIdOfZeroOrBelowIsReportedAndMakesNoCharacter)
{
    m_Content.WriteFile("history/characters/a.txt", "0 = { name = Nobody }\n-4 = { name = Less }\n"
                                                    "nothing = { name = Text }\n5 = { name = Five }\n");
    m_Content.WriteFile("history/provinces/3 - Gamma.txt", "");
    CLogCapture log;
    Load();
    const std::vector<std::string> errors = log.Texts(LOG_ERROR);
    ASSERT_EQ(errors.size(), 3u);
    for (int32_t line = 1; line <= 3; ++line)
        EXPECT_NE(errors[size_t(line - 1)].find("Out of bounds character ID.  file: "), std::string::npos);
    EXPECT_NE(errors[1].find("line: 2"), std::string::npos) << errors[1];
    const std::vector<CCharacter*>& made = State().GetCharacterManager().GetInactiveCharacters();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetId(), 5u);
    EXPECT_EQ(History().GetCharacterHistories().size(), 1u);
}

TEST_F(HistoryTest, WarsMoveBetweenTheListsAndEndedOnesAreRememberedAtTheHandOver)
{
    m_Content.WriteFile("history/characters/a.txt", "1 = { name = A }\n2 = { name = B }\n");
    m_Content.WriteFile("history/wars/long.txt", "name = \"The Long War\"\n990.1.1 = { add_attacker = 1 }\n"
                                                 "990.2.1 = { add_defender = 2 }\n1000.1.1 = { rem_attacker = 1 }\n");
    m_Content.WriteFile("history/wars/short.txt", "name = \"The Short War\"\n1005.1.1 = { add_attacker = 2 }\n"
                                                  "1005.1.1 = { add_defender = 1 }\n");
    CLogCapture log;
    Load();
    const std::vector<std::string> setup = log.Texts(LOG_SETUP);
    EXPECT_NE(std::find(setup.begin(), setup.end(), "History loaded for War #history/wars/long.txt entries = 4"),
              setup.end());
    History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    EXPECT_EQ(History().GetInactiveWars().size(), 2u);
    History().ExecuteHistory(Date_2_1_1, Date("995.1.1"));
    ASSERT_EQ(History().GetActiveWars().size(), 1u);
    EXPECT_EQ(History().GetActiveWars()[0]->GetName(), "The Long War");
    History().ExecuteHistory(Date("995.1.1"), Date("1006.1.1"));
    ASSERT_EQ(History().GetActiveWars().size(), 1u);
    EXPECT_EQ(History().GetActiveWars()[0]->GetName(), "The Short War");
    ASSERT_EQ(History().GetInactiveWars().size(), 1u);

    History().ApplyToWorld(Date("1006.1.1"));
    EXPECT_TRUE(State().IsWarNameUsed("The Long War")) << "an ended war's name is remembered";
    ASSERT_EQ(State().GetActiveWars().size(), 1u);
    EXPECT_EQ(State().GetActiveWars()[0]->GetName(), "The Short War");
    EXPECT_TRUE(History().GetActiveWars().empty());
}

TEST_F(HistoryTest, TheHandOverLendsNodesToProvincesAndTitlesThatNeverFreeThem)
{
    m_Content.WriteFile("history/provinces/1 - Alpha.txt", "title = c_alpha\n1000.1.1 = { culture = plainsfolk }\n"
                                                           "1100.1.1 = { max_settlements = 3 }\n");
    m_Content.WriteFile("history/characters/a.txt", "1 = { name = A }\n");
    m_Content.WriteFile("history/titles/c_alpha.txt", "1000.1.1 = { holder = 1 }\n");
    Load();
    History().ExecuteHistory(Date_Minus1_1_1, Date("1050.1.1"));
    History().ApplyToWorld(Date("1050.1.1"));
    EXPECT_EQ(Province(1).GetHistory().size(), 2u) << "the undated entry and the block of 1000";
    EXPECT_EQ(Title("c_alpha").GetHistory().size(), 1u);
    History().Clear();
    EXPECT_TRUE(Province(1).GetHistory().empty());
    EXPECT_TRUE(Title("c_alpha").GetHistory().empty());
}

TEST_F(HistoryTest, WonderRecordsFollowTheProvinceHistory)
{
    m_Content.WriteFile(
        "history/provinces/1 - Alpha.txt",
        "1000.1.1 = { build_wonder = tower }\n1001.1.1 = { build_wonder = tower set_wonder_name = Spire }\n");
    m_Content.WriteFile("history/provinces/2 - Beta.txt", "1000.1.1 = { set_wonder_name = Nothing }\n");
    Load();
    CLogCapture log;
    History().ExecuteHistory(Date_2_1_1, Date("1002.1.1"));
    EXPECT_EQ(log.Texts(LOG_HISTORICAL_SETUP_ERRORS),
              (std::vector<std::string>{"Province Beta does not have a wonder in ProvinceHistory",
                                        "Wonder already exist in province Alpha in ProvinceHistory"}));
    ASSERT_NE(State().FindWonderRecord(1), nullptr);
    EXPECT_EQ(State().FindWonderRecord(1)->name, "Spire");

    History().ExecuteHistory(Date("1002.1.1"), Date_2_1_1);
    EXPECT_EQ(State().FindWonderRecord(1), nullptr) << "taken back past its build";

    History().ExecuteHistory(Date_2_1_1, Date("1000.6.1"));
    State().CreateWondersFromHistory();
    std::vector<uint32_t> handles;
    State().GetRecordPools().GetWonders().CollectHandles(handles);
    ASSERT_EQ(handles.size(), 1u) << "a record without a type makes no wonder";
    EXPECT_EQ(State().GetRecordPools().GetWonders().Resolve(handles[0]).GetProvince(), 1);
    EXPECT_EQ(State().FindWonderRecord(2), nullptr);
}

TEST_F(HistoryTest, AWonderMadeFromARecordHasItsUpgradesBuiltAndEndsWithItsOwner)
{
    m_Content.WriteFile("history/characters/a.txt", "1 = { name = King }\n2 = { name = Count employer = 1 }\n");
    m_Content.WriteFile("history/titles/k_one.txt", "holder = 1\n");
    m_Content.WriteFile("history/titles/c_alpha.txt", "holder = 2\nliege = k_one\n");
    m_Content.WriteFile("history/provinces/1 - Alpha.txt", "title = c_alpha\n");
    Load();
    History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    const CWonderUpgradeType hall(0, "hall");
    const CWonderUpgradeType gate(1, "gate");
    SWonderRecord record;
    record.type = GetWonderTypeDatabase()->GetEntries().front().get();
    record.stage = 2;
    record.description = "Tall";
    record.upgrades = {&hall, &gate};
    SWonderHistoryEntry built;
    built.kind = 1;
    record.history.push_back(built);
    State().StoreWonderRecord(Province(1), record);
    State().SetDate(Date("1000.1.1"));
    State().CreateWondersFromHistory();

    std::vector<uint32_t> handles;
    State().GetRecordPools().GetWonders().CollectHandles(handles);
    ASSERT_EQ(handles.size(), 1u);
    const CWonder& wonder = State().GetRecordPools().GetWonders().Resolve(handles[0]);
    EXPECT_EQ(wonder.GetStage(), 2);
    EXPECT_TRUE(wonder.HasCustomDescription());
    ASSERT_EQ(wonder.GetUpgrades().size(), 2u);
    for (const CWonder::SUpgrade& upgrade : wonder.GetUpgrades())
        EXPECT_TRUE(upgrade.built);
    ASSERT_EQ(wonder.GetHistory().size(), 2u);
    const SWonderHistoryEntry& last = wonder.GetHistory().back();
    EXPECT_EQ(last.kind, WONDER_HISTORY_OWNERSHIP);
    EXPECT_EQ(last.date, Date("1000.1.1"));
    EXPECT_EQ(last.province, 1);
    EXPECT_EQ(last.first, &Province(1).GetTopLiege());
    EXPECT_EQ(last.second, last.first);
    EXPECT_EQ(State().FindWonderRecord(1), nullptr);
}

class CTestFileList : public CStringListTable
{
public:
    void LoadFile(const CString&, bool) override {}
};

TEST(StringListTableTest, FilesAreGroupedByTheirFolderInLoadingOrder)
{
    CTestFileList table;
    for (const char* path :
         {"common/wonders/a.txt", "common/other/c.txt", "common/wonders/b.txt", "loose.txt", "common\\win\\d.txt"})
        table.AddFilePath(path);
    ASSERT_EQ(table.GetEntries().size(), 4u);
    EXPECT_EQ(table.GetEntries()[0].folder, "common/wonders/");
    EXPECT_EQ(table.GetEntries()[0].files, (std::vector<CString>{"a.txt", "b.txt"}));
    EXPECT_EQ(table.GetEntries()[1].files, std::vector<CString>{"c.txt"});
    EXPECT_EQ(table.GetEntries()[2].folder, "");
    EXPECT_EQ(table.GetEntries()[2].files, std::vector<CString>{"loose.txt"});
    EXPECT_EQ(table.GetEntries()[3].folder, "common\\win\\");
    EXPECT_EQ(table.GetEntries()[3].value, 0);
}
TEST_F(HistoryTest, DeferredEffectsRunOnceInRegistrationOrderAndNeverForASave)
{
    CProbeEntry first("a"), second("b");
    for (bool fromSave : {false, true}) {
        Runs.clear();
        History().AddDeferredEffect(first);
        History().AddDeferredEffect(second);
        History().AddDeferredEffect(first);
        History().RunDeferredEffects(fromSave);
        EXPECT_EQ(Runs, (fromSave ? std::vector<std::string>{} : std::vector<std::string>{"a!", "b!"}));
        EXPECT_TRUE(History().GetDeferredEffects().empty());
    }
    History().AddDeferredEffect(first);
    History().AddDeferredEffect(second);
    History().RemoveDeferredEffect(first);
    EXPECT_EQ(History().GetDeferredEffects(), (std::vector<CHistoryNode*>{&second}));
    History().Clear();
    EXPECT_TRUE(History().GetDeferredEffects().empty());
}

}  // namespace
