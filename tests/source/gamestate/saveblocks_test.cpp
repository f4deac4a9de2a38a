// Tests of the save blocks of the campaign's other subsystems: each block written with records whose members
// are not their defaults reads back into the same records (the second write equals the first, as text and
// binary), records of owners that do not exist are dropped without breaking the next key, bad values do
// not crash, and writing changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "source/ambition/ambition.h"
#include "source/bloodline/bloodline.h"
#include "source/character/coalition.h"
#include "source/character_manager/charactermanager.h"
#include "source/disease/diseaseoutbreaks.h"
#include "source/event/delayedevent.h"
#include "source/focus/focustypedatabase.h"
#include "source/gamestate/recordpools.h"
#include "source/nomad/nomad.h"
#include "source/nomad/nomadmanager.h"
#include "source/objective/faction.h"
#include "source/objective/objectivedatabase.h"
#include "source/plot/plot.h"
#include "source/plot/plottype.h"
#include "source/war/war.h"
#include "source/wonder/wondertypedatabase.h"
#include "source/wonder_upgrade/wonderupgradetypedatabase.h"
#include "tests/support/dates.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/testrecord.h"
#include "tests/support/textparser.h"

namespace {

using WriteBlocks = std::function<void(const CCurrentGameState&, CScriptWriter&)>;

// The world state's blocks as a top-level object: written by one of the state's block writers, read
// through the state's reader of those blocks; a key no block takes is unexpected.
class CBlocks : public CPersistent
{
public:
    CBlocks(CCurrentGameState& state, WriteBlocks write) : m_State(state), m_Write(std::move(write)) {}

    void WriteMembers(CScriptWriter& writer) const override { m_Write(m_State, writer); }
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        return m_State.ReadSubsystemMember(parser, key) ? 1 : parser.ReportUnexpected();
    }

private:
    CCurrentGameState& m_State;
    WriteBlocks m_Write;
};

std::string WriteState(CCurrentGameState& state, const WriteBlocks& write, bool binary)
{
    return WriteRecord(CBlocks(state, write), binary);
}

void ReadState(CCurrentGameState& state, const std::string& bytes, bool binary)
{
    CBlocks blocks(state, [](const CCurrentGameState&, CScriptWriter&) {});
    ReadRecord(bytes, blocks, binary);
}

// The lines the readers logged as errors.
std::vector<std::string> ErrorLines(const CLogCapture& log)
{
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        const std::string text = line.text.c_str();
        if (text.find("Error") != std::string::npos)
            lines.push_back(text);
    }
    return lines;
}

// Everything the tests leave in the program-wide registries goes with the test.
class SaveBlocksTest : public testing::Test
{
protected:
    void TearDown() override
    {
        CNomadManager::DestroyInstance();
        DiseaseOutbreaks::Instance().Reset();
        CFocusTypeDatabase::Instance().Clear();
    }
};

// One block: what fills it, what empties it again before the read, and what the read must have restored
// beyond the equal second write.
struct SBlockCase
{
    const char* name;
    WriteBlocks write;
    std::function<void(CTestRealm&)> fill;
    std::function<void(CTestRealm&)> empty;
    std::function<void(CTestRealm&)> check;
};

CCurrentGameState& StateOf(CTestRealm& realm)
{
    return realm.m_World.State();
}

std::vector<SBlockCase> BlockCases()
{
    std::vector<SBlockCase> cases;
    cases.push_back({"delayed events",
                     [](const CCurrentGameState& state, CScriptWriter& writer) { state.WriteDelayedEvents(writer); },
                     [](CTestRealm& realm) {
                         CScope scope(realm.m_King, realm.m_Kingdom);
                         scope.SetSeeds(12345);
                         auto from = std::make_shared<CScope>(realm.m_Duke, realm.m_Duchy);
                         from->SetFrom(std::make_shared<CScope>(realm.m_Count, GetNullTitle()));
                         scope.SetFrom(from);
                         auto event = std::make_unique<CDelayedEvent>(7, scope, 30);
                         event->SetInvalid(true);
                         realm.m_King.EnsureRulerData().m_DelayedEvents.push_back(std::move(event));
                         realm.m_King.EnsureRulerData().m_DelayedEvents.push_back(
                             std::make_unique<CDelayedEvent>(9, CScope(realm.m_King, GetNullTitle()), -2));
                         realm.m_Duke.EnsureRulerData().m_DelayedEvents.push_back(
                             std::make_unique<CDelayedEvent>(11, CScope(realm.m_Duke, realm.m_Duchy), 1));
                     },
                     [](CTestRealm& realm) {
                         realm.m_King.GetRulerData()->m_DelayedEvents.clear();
                         realm.m_Duke.GetRulerData()->m_DelayedEvents.clear();
                     },
                     [](CTestRealm& realm) {
                         const auto& events = realm.m_King.GetRulerData()->m_DelayedEvents;
                         ASSERT_EQ(events.size(), 2u);
                         EXPECT_EQ(events[0]->GetEventId(), 7);
                         EXPECT_EQ(events[0]->GetDays(), 30);
                         EXPECT_TRUE(events[0]->IsInvalid());
                         EXPECT_EQ(&events[0]->GetScope().GetTitle(), &realm.m_Kingdom);
                         EXPECT_EQ(events[0]->GetScope().GetSeed(), 12345u);
                         ASSERT_NE(events[0]->GetScope().GetFrom(), nullptr);
                         EXPECT_EQ(&events[0]->GetScope().GetFrom()->GetCharacter(), &realm.m_Duke);
                         ASSERT_NE(events[0]->GetScope().GetFrom()->GetFrom(), nullptr);
                         EXPECT_EQ(&events[0]->GetScope().GetFrom()->GetFrom()->GetCharacter(), &realm.m_Count);
                         EXPECT_EQ(events[1]->GetDays(), -2);
                         EXPECT_EQ(realm.m_Duke.GetRulerData()->m_DelayedEvents.size(), 1u);
                     }});
    cases.push_back(
        {"objectives", [](const CCurrentGameState& state, CScriptWriter& writer) { state.WriteObjectives(writer); },
         [](CTestRealm& realm) {
             CFocusTypeDatabase::Instance().Add("focus_hunt");
             CFocusTypeDatabase::Instance().Add("focus_war");
             CCharRulerData& king = realm.m_King.EnsureRulerData();
             king.m_Ambition = &CObjectiveDatabase::Instance().GetAmbition("obj_wealth");
             king.m_Focus = CFocusTypeDatabase::Instance().GetTypes()[1].get();
             king.m_Plot = std::make_unique<CPlot>(CObjectiveDatabase::Instance().GetPlotType("plot_kill"),
                                                   realm.m_King, realm.m_Duke);
             king.m_Plot->AddBacker(realm.m_Count);
             king.m_Plot->AddBacker(realm.m_Baron);
             auto faction = std::make_shared<CFaction>(realm.m_Duke);
             faction->AddMember(realm.m_Baron);
             faction->AddMember(realm.m_Count);
             realm.m_Duke.EnsureRealmBlock().m_LedFactions.push_back(faction);
             realm.m_Duke.EnsureRealmBlock().m_LedFactions.push_back(std::make_shared<CFaction>(realm.m_Duke));
         },
         [](CTestRealm& realm) {
             CCharRulerData& king = *realm.m_King.GetRulerData();
             king.m_Ambition = nullptr;
             king.m_Focus = nullptr;
             king.m_Plot.reset();
             realm.m_Duke.GetRealmBlock()->m_LedFactions.clear();
         },
         [](CTestRealm& realm) {
             const CCharRulerData& king = *realm.m_King.GetRulerData();
             ASSERT_NE(king.m_Ambition, nullptr);
             EXPECT_EQ(king.m_Ambition->GetKey(), "obj_wealth");
             EXPECT_EQ(king.m_Focus, CFocusTypeDatabase::Instance().GetTypes()[1].get());
             ASSERT_NE(king.m_Plot, nullptr);
             EXPECT_EQ(king.m_Plot->GetType().GetKey(), "plot_kill");
             EXPECT_EQ(&king.m_Plot->GetTarget(), &realm.m_Duke);
             EXPECT_EQ(king.m_Plot->GetBackers(), (std::vector<CCharacter*>{&realm.m_Count, &realm.m_Baron}));
             const auto& factions = realm.m_Duke.GetRealmBlock()->m_LedFactions;
             ASSERT_EQ(factions.size(), 2u);
             EXPECT_EQ(&factions[0]->GetLeader(), &realm.m_Duke);
             EXPECT_EQ(factions[0]->GetMembers(), (std::vector<CCharacter*>{&realm.m_Baron, &realm.m_Count}));
             EXPECT_TRUE(factions[1]->GetMembers().empty());
         }});
    cases.push_back({"nomads", [](const CCurrentGameState& state, CScriptWriter& writer) { state.WriteNomads(writer); },
                     [](CTestRealm& realm) {
                         CNomad& clan = CNomadManager::Instance().GetOrCreateNomad(realm.m_Kingdom);
                         clan.SetPopulation(5000);
                         clan.SetManpower(300);
                         clan.SetMaxManpower(900);
                         CNomadManager::Instance().GetOrCreateNomad(realm.m_Duchy).SetPopulation(12);
                     },
                     [](CTestRealm&) { CNomadManager::DestroyInstance(); },
                     [](CTestRealm& realm) {
                         const CNomad& clan = CNomadManager::Instance().GetNomadOfTitle(realm.m_Kingdom);
                         ASSERT_TRUE(clan.IsValid());
                         EXPECT_EQ(clan.GetPopulation(), 5000);
                         EXPECT_EQ(clan.GetManpower(), 300);
                         EXPECT_EQ(clan.GetMaxManpower(), 900);
                         EXPECT_EQ(CNomadManager::Instance().GetNomads().size(), 2u);
                     }});
    cases.push_back(
        {"wars and coalitions", [](const CCurrentGameState& state, CScriptWriter& writer) { state.WriteWars(writer); },
         [](CTestRealm& realm) {
             auto war = std::make_unique<CWar>("The War of the Ford");
             war->AddAttacker(realm.m_King);
             war->AddAttacker(realm.m_Count);
             war->AddDefender(realm.m_Emperor);
             war->AddJoiner(realm.m_Count, realm.m_King);
             war->AccessCasusBelli().m_Type = "claim";
             war->AccessCasusBelli().m_Actor = realm.m_King.GetId();
             war->AccessCasusBelli().m_Recipient = realm.m_Emperor.GetId();
             war->SetTargetTitle(realm.m_Duchy);
             war->SetHolyWar(true);
             war->SetTyrannyCasusBelli(true);
             war->SetInvalid("the claimant died");
             StateOf(realm).AddActiveWar(std::move(war));
             StateOf(realm).AddActiveWar(std::make_unique<CWar>("The Quiet War"));
             realm.m_Count.JoinCoalition(realm.m_Duchy, realm.m_Duke, false);
             realm.m_Baron.JoinCoalition(realm.m_Duchy, realm.m_Duke, false);
         },
         [](CTestRealm& realm) {
             CCurrentGameState& state = StateOf(realm);
             while (!state.GetActiveWars().empty())
                 state.RemoveActiveWar(*state.GetActiveWars().front());
             for (const auto& coalition : state.GetCoalitions())
                 coalition->SetActive(false);
             state.SweepCoalitions();
         },
         [](CTestRealm& realm) {
             const CCurrentGameState& state = StateOf(realm);
             ASSERT_EQ(state.GetActiveWars().size(), 2u);
             const CWar& war = *state.GetActiveWars()[0];
             EXPECT_EQ(war.GetName(), "The War of the Ford");
             EXPECT_EQ(war.GetAttackers(), (std::vector<CCharacter*>{&realm.m_King, &realm.m_Count}));
             EXPECT_EQ(war.GetDefenders(), (std::vector<CCharacter*>{&realm.m_Emperor}));
             EXPECT_EQ(&war.GetBringerOf(realm.m_Count), &realm.m_King);
             EXPECT_EQ(&war.GetContestedTitle(), &realm.m_Duchy);
             EXPECT_TRUE(war.IsHolyWar());
             EXPECT_TRUE(war.IsTyrannyCasusBelli());
             EXPECT_TRUE(war.IsInvalid());
             EXPECT_EQ(war.GetInvalidReason(), "the claimant died");
             ASSERT_EQ(state.GetCoalitions().size(), 1u);
             CCoalition* coalition = state.GetCoalitions()[0].get();
             EXPECT_EQ(&coalition->GetTarget(), &realm.m_Duke);
             EXPECT_EQ(&coalition->GetTitle(), &realm.m_Duchy);
             EXPECT_EQ(coalition->GetMembers(), (std::vector<CCharacter*>{&realm.m_Count, &realm.m_Baron}));
             EXPECT_EQ(realm.m_Duke.GetRealmBlock()->m_CoalitionAgainstMe, coalition);
             EXPECT_EQ(realm.m_Baron.GetRealmBlock()->m_MyCoalitions, (std::vector<CCoalition*>{coalition}));
         }});
    cases.push_back({"diseases",
                     [](const CCurrentGameState& state, CScriptWriter& writer) { state.WriteDiseases(writer); },
                     [](CTestRealm&) { DiseaseOutbreaks::Instance().SetNextOutbreakId(42); },
                     [](CTestRealm&) { DiseaseOutbreaks::Instance().Reset(); },
                     [](CTestRealm&) { EXPECT_EQ(DiseaseOutbreaks::Instance().GetNextOutbreakId(), 42); }});
    cases.push_back({"record pools",
                     [](const CCurrentGameState& state, CScriptWriter& writer) {
                         writer.WriteKey(KW_bloodline);
                         const_cast<CCurrentGameState&>(state).GetRecordPools().GetBloodlines().Write(writer);
                         state.WriteRecordPools(writer);
                     },
                     [](CTestRealm& realm) {
                         CRecordPools& pools = StateOf(realm).GetRecordPools();
                         CBloodline& bloodline = pools.GetBloodlines().Resolve(pools.GetBloodlines().Alloc());
                         bloodline.SetType("bloodline_saint");
                         bloodline.SetFounder(realm.m_King);
                         bloodline.LinkFounderCharacter(realm.m_King);
                         bloodline.AddMember(realm.m_King);
                         bloodline.AddMember(realm.m_Duke);
                         bloodline.SetInheritance(BLOODLINE_PATRILINEAL);
                         bloodline.SetAllowsBastards(true);
                         bloodline.SetMatrilinealOverride(true);
                         bloodline.SetCreationDate(DateOf("1066.9.14"));
                         bloodline.SetCustomName("House of the Ford");
                         bloodline.SetCustomDescription("They held the ford.");
                         // A removed slot is written as free with its generation.
                         pools.GetSocieties().Alloc();
                         pools.GetSocieties().Remove(pools.GetSocieties().Alloc());
                         pools.GetArtifacts().Alloc();
                         pools.GetWonderUpgrades().Alloc();
                         COffmapPower& power = pools.GetOffmapPowers().Resolve(pools.GetOffmapPowers().Alloc());
                         power.SetTypeId(int32_t(GetOrAddTokenId("offmap_far_empire")));
                         power.SetRuler(realm.m_Emperor);
                         CWonderTypeDatabase& wonders = CreateWonderTypeDatabase();
                         wonders.ReadEntries(*TextParser("wonder_tower = { }\n"));
                         CWonderUpgradeTypeDatabase& upgrades = CreateWonderUpgradeTypeDatabase();
                         upgrades.ReadEntries(*TextParser("upgrade_wall = { }\nupgrade_gate = { }\n"));
                         CWonder& wonder = pools.GetWonders().Resolve(pools.GetWonders().Alloc());
                         wonder.Init(12, *wonders.GetEntries()[0], 2);
                         wonder.SetName("The Tall Tower");
                         wonder.SetCustomDescription("It is tall.");
                         wonder.SetDamaged(true);
                         wonder.AddUpgrade(*upgrades.GetEntries()[0]);
                         wonder.CompleteUpgrades();
                         wonder.AddUpgrade(*upgrades.GetEntries()[1]);
                         wonder.SetUnderConstruction(true);
                         wonder.Pause();
                         SWonderHistoryEntry entry;
                         entry.kind = WONDER_HISTORY_OWNERSHIP;
                         entry.date = DateOf("1070.2.3");
                         entry.province = 12;
                         entry.first = &realm.m_King;
                         entry.second = &realm.m_Duke;
                         entry.value = 5;
                         entry.texts[1] = "built";
                         wonder.AccessHistory().push_back(entry);
                     },
                     [](CTestRealm& realm) {
                         StateOf(realm).ResetRecordPools();
                         StateOf(realm).SetSocietiesGenerated(false);
                         StateOf(realm).SetArtifactsGenerated(false);
                     },
                     [](CTestRealm& realm) {
                         CCurrentGameState& state = StateOf(realm);
                         EXPECT_TRUE(state.AreSocietiesGenerated());
                         EXPECT_TRUE(state.AreArtifactsGenerated());
                         CRecordPools& pools = state.GetRecordPools();
                         const CBloodline& bloodline = pools.GetBloodlines().Resolve(0);
                         ASSERT_TRUE(bloodline.IsValid());
                         EXPECT_EQ(bloodline.GetType(), "bloodline_saint");
                         EXPECT_EQ(bloodline.GetFounder(), realm.m_King.GetPersistentId());
                         EXPECT_EQ(bloodline.GetMembers().size(), 2u);
                         EXPECT_EQ(bloodline.GetInheritance(), BLOODLINE_PATRILINEAL);
                         EXPECT_EQ(bloodline.GetCreationDate(), DateOf("1066.9.14"));
                         EXPECT_EQ(bloodline.GetCustomDescription(), "They held the ford.");
                         EXPECT_EQ(&pools.GetOffmapPowers().Resolve(0).GetRuler(), &realm.m_Emperor);
                         const CWonder& wonder = pools.GetWonders().Resolve(0);
                         ASSERT_TRUE(wonder.IsValid());
                         EXPECT_EQ(wonder.GetProvince(), 12);
                         EXPECT_EQ(wonder.GetStage(), 2);
                         EXPECT_TRUE(wonder.IsPaused());
                         ASSERT_EQ(wonder.GetUpgrades().size(), 2u);
                         EXPECT_TRUE(wonder.GetUpgrades()[0].built);
                         EXPECT_TRUE(wonder.GetUpgrades()[1].paused);
                         ASSERT_EQ(wonder.GetHistory().size(), 1u);
                         EXPECT_EQ(wonder.GetHistory()[0].second, &realm.m_Duke);
                         EXPECT_EQ(wonder.GetHistory()[0].texts[1], "built");
                         // The freed society slot keeps its generation: the next society there is one generation on.
                         EXPECT_EQ(pools.GetSocieties().Alloc(), 0x01000001u);
                     }});
    return cases;
}

TEST_F(SaveBlocksTest, EachBlockReadsBackAsWritten)
{
    for (const SBlockCase& block : BlockCases()) {
        for (const bool binary : {false, true}) {
            SCOPED_TRACE(std::string(block.name) + (binary ? " binary" : " text"));
            CTestRealm realm;
            for (CCharacter* character :
                 {&realm.m_Emperor, &realm.m_King, &realm.m_Duke, &realm.m_Count, &realm.m_Baron})
                StateOf(realm).GetCharacterManager().AddCharacter(*character);
            block.fill(realm);
            const std::string written = WriteState(StateOf(realm), block.write, binary);
            block.empty(realm);
            ASSERT_NE(WriteState(StateOf(realm), block.write, binary), written) << "the block did not empty";
            CLogCapture log;
            ReadState(StateOf(realm), written, binary);
            EXPECT_TRUE(ErrorLines(log).empty()) << ErrorLines(log).front();
            EXPECT_EQ(WriteState(StateOf(realm), block.write, binary), written);
            block.check(realm);
            TearDown();
        }
    }
}

class SaveBlocksWorldTest : public SaveBlocksTest
{
protected:
    void SetUp() override
    {
        for (CCharacter* character :
             {&m_Realm.m_Emperor, &m_Realm.m_King, &m_Realm.m_Duke, &m_Realm.m_Count, &m_Realm.m_Baron})
            State().GetCharacterManager().AddCharacter(*character);
    }
    CCurrentGameState& State() { return m_Realm.m_World.State(); }
    // Reads the text as top-level keys of a save; returns the error lines logged.
    std::vector<std::string> Read(const std::string& text)
    {
        CLogCapture log;
        ReadState(State(), text, false);
        return ErrorLines(log);
    }

    CTestRealm m_Realm;
};

TEST_F(SaveBlocksWorldTest, RecordsOfOwnersThatDoNotExistAreDroppedAndTheNextKeyIsRead)
{
    const std::string gone = "999999";
    const std::vector<std::string> errors =
        Read("delayed_event = { event = 4 scope = { char = " + gone +
             " } days = 3 }\n"
             "active_plot = { owner = " +
             gone + " type = \"plot_kill\" target = " + std::to_string(m_Realm.m_King.GetId()) +
             " }\n"
             "active_faction = { owner = " +
             gone + " member = " + std::to_string(m_Realm.m_Count.GetId()) +
             " }\n"
             "active_objective = { }\n"
             "nomad = { k_nowhere = { population = 5 } }\n"
             "nomad_relation = { k_north = { x = 1 } }\n"
             "disease = { disease_plague = { } }\n"
             "next_outbreak_id = 7\n");
    EXPECT_EQ(DiseaseOutbreaks::Instance().GetNextOutbreakId(), 7);
    for (const CCharacter* character : State().GetCharacterManager().GetCharacters()) {
        if (const CCharRulerData* ruler = character->GetRulerData()) {
            EXPECT_TRUE(ruler->m_DelayedEvents.empty());
            EXPECT_EQ(ruler->m_Plot, nullptr);
        }
        if (const CCharRealmBlock* block = character->GetRealmBlock())
            EXPECT_TRUE(block->m_LedFactions.empty());
    }
    EXPECT_TRUE(CNomadManager::Instance().GetNomads().empty());
    // The clan, the relation of a title without a clan and the unknown disease are reported; the objects
    // without owners are dropped quietly.
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(SaveBlocksWorldTest, DelayedEventWithoutItsCharacterGoesToTheHolderOfItsTitle)
{
    Read("delayed_event = { event = 4 scope = { char = 999999 title = \"k_north\" } days = 3 }\n"
         "delayed_event = { event = 5 scope = { title = \"k_nowhere\" } days = 3 }\n"
         "delayed_event = { event = 0 scope = { char = " +
         std::to_string(m_Realm.m_Duke.GetId()) + " } }\n");
    const auto& events = m_Realm.m_King.GetRulerData()->m_DelayedEvents;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->GetEventId(), 4);
    // An entry naming no event is no delayed event.
    EXPECT_TRUE(m_Realm.m_Duke.GetRulerData()->m_DelayedEvents.empty());
}

TEST_F(SaveBlocksWorldTest, BadValuesAreReportedAndReadingGoesOn)
{
    struct SCase
    {
        const char* text;
    };
    const SCase cases[] = {
        {"delayed_event = 5\n"},
        {"active_war = yes\n"},
        {"coalition = { target = 999999 member = abc }\n"},
        {"society = { abc = { } }\n"},
        {"wonder = { 0 = { province = 70000 type = \"wonder_unknown\" history = 3 wonder_upgrade = { } } }\n"},
        {"bloodline = { 0 = { inheritance = 9 founder = 4 } }\n"},
        {"offmap_powers = { 0 = { type = \"no_such_word_here_at_all\" } }\n"},
        {"next_outbreak_id = many\n"},
        {"nomad = 3\n"},
        {"active_ambition = { owner = 1 type = \"\" member = { } }\n"},
    };
    for (const SCase& c : cases) {
        DiseaseOutbreaks::Instance().Reset();
        const std::vector<std::string> errors = Read(std::string(c.text) + "next_outbreak_id = 3\n");
        EXPECT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(DiseaseOutbreaks::Instance().GetNextOutbreakId(), 3) << c.text;
    }
    // A coalition against no real character is dropped.
    EXPECT_TRUE(State().GetCoalitions().empty());
}

TEST_F(SaveBlocksWorldTest, WritingTheBlocksMakesNoRulerDataAndNoRegistry)
{
    CCharacter& courtier = m_Realm.MakeCharacter("Courtier");
    State().GetCharacterManager().AddCharacter(courtier);
    courtier.ReleaseRulerData();
    ASSERT_EQ(courtier.GetRulerData(), nullptr);
    CNomadManager::DestroyInstance();
    const WriteBlocks all = [](const CCurrentGameState& state, CScriptWriter& writer) {
        state.WriteDelayedEvents(writer);
        state.WriteObjectives(writer);
        state.WriteNomads(writer);
        state.WriteWars(writer);
        state.WriteDiseases(writer);
        state.WriteNomadRelations(writer);
        state.WriteRecordPools(writer);
        state.WriteQuests(writer);
        state.WriteTradeRoutes(writer);
    };
    const std::string written = WriteState(State(), all, false);
    EXPECT_EQ(courtier.GetRulerData(), nullptr);
    EXPECT_EQ(CNomadManager::AccessInstance(), nullptr);
    EXPECT_EQ(courtier.GetRealmBlock(), nullptr);
    // The empty world reads back without a reported key.
    EXPECT_TRUE(Read(written).empty());
}

}  // namespace
