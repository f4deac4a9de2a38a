// Tests of who controls each character: the control map, the human flags and the AI objects on the host,
// the players' characters across machines, successors taking a player over, and the player list.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/session/gamedescription.h"
#include "korvathlib/session/sessiontypes.h"
#include "source/ai/characterai.h"
#include "source/character_manager/charactermanager.h"
#include "source/character_player_data/charplayerdata.h"
#include "source/chronicle/chroniclecollection.h"
#include "source/event/playerevent.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/main/gamelogchannel.h"
#include "source/unit/unit.h"
#include "tests/support/logcapture.h"
#include "tests/support/loopback.h"
#include "tests/support/testrealm.h"

namespace {

bool IsHuman(const CCharacter& character)
{
    return character.GetRulerData() != nullptr && (character.GetRulerData()->m_Flags2 & RULER2_HUMAN) != 0;
}

// Characters registered with the world's character manager; the local player is on the session's machine.
class ControlTest : public testing::Test
{
protected:
    CCharacter& Make(const char* name, bool ownCourt = true)
    {
        CCharacter& character = m_Characters.MakeCharacter(name);
        State().GetCharacterManager().AddCharacter(character);
        if (ownCourt)
            character.GetRulerData()->m_Flags1 |= RULER1_ACTIVE_RULER;
        return character;
    }
    CCurrentGameState& State() { return m_Characters.m_World.State(); }
    CHumanPlayer& Local() { return m_Characters.m_World.Player(); }
    CHumanPlayer& AddPlayer(const char* name, int32_t machine, const CCharacter& character)
    {
        CHumanPlayer record(name, machine);
        record.SetCharacter(character);
        State().AddHumanPlayer(record);
        return State().FindHumanPlayer(machine);
    }

    CTestWorldCharacters m_Characters;
};

// The same two players seen from each of their machines.
TEST_F(ControlTest, EachMachineGivesItsOwnPlayerOneAndTheOtherTwo)
{
    for (const uint32_t machine : {HOST_MACHINE_ID, HOST_MACHINE_ID + 1}) {
        SCOPED_TRACE(machine);
        CTestWorldCharacters characters;
        CCurrentGameState& state = characters.m_World.State();
        state.SetGameRunning(false);
        CCharacter* made[3];
        for (int32_t i = 0; i < 3; ++i) {
            made[i] = &characters.MakeCharacter("Ruler");
            state.GetCharacterManager().AddCharacter(*made[i]);
        }
        characters.m_World.Player().SetCharacter(*made[0]);
        CHumanPlayer other("Other", int32_t(HOST_MACHINE_ID + 1));
        other.SetCharacter(*made[1]);
        state.AddHumanPlayer(other);
        characters.m_World.m_Session.SetMachineId(machine);

        state.ApplyHumanPlayers();
        const bool first = machine == HOST_MACHINE_ID;
        EXPECT_EQ(state.GetControlState(*made[0]), first ? CONTROL_LOCAL_HUMAN : CONTROL_OTHER_HUMAN);
        EXPECT_EQ(state.GetControlState(*made[1]), first ? CONTROL_OTHER_HUMAN : CONTROL_LOCAL_HUMAN);
        EXPECT_EQ(state.GetControlState(*made[2]), CONTROL_AI);
        EXPECT_TRUE(state.IsAIControlled(*made[2]));
        EXPECT_TRUE(IsHuman(*made[0]));
        EXPECT_TRUE(IsHuman(*made[1]));
        EXPECT_FALSE(IsHuman(*made[2]));
        EXPECT_EQ(&state.GetPlayerCharacter(), made[first ? 0 : 1]);
        // Set up before play: no AI object yet.
        EXPECT_EQ(state.GetAICount(), 0u);
    }
}

// A player without a full character controls nothing: the local player's character stays its own.
TEST_F(ControlTest, APlayerWithoutACharacterSetsNoControl)
{
    State().SetGameRunning(false);
    CCharacter& ruler = Make("Ruler");
    Local().SetCharacter(ruler);
    AddPlayer("Observer", 2, GetNullCharacter());
    CHumanPlayer gone("Gone", 3);
    State().AddHumanPlayer(gone);
    State().FindHumanPlayer(3).SetCharacter(CPersistentId(CHARACTER_ID_TYPE, 99999));
    State().ApplyHumanPlayers();
    EXPECT_EQ(&State().GetPlayerCharacter(), &ruler);
    EXPECT_EQ(State().GetControlState(ruler), CONTROL_LOCAL_HUMAN);
    EXPECT_EQ(State().GetControlState(GetNullCharacter()), CONTROL_AI);
    EXPECT_FALSE(IsHuman(GetNullCharacter()));

    // Set directly, only its entry changes.
    State().SetControlState(GetNullCharacter(), CONTROL_LOCAL_HUMAN);
    EXPECT_EQ(&State().GetPlayerCharacter(), &ruler);
    EXPECT_EQ(State().GetControlState(GetNullCharacter()), CONTROL_LOCAL_HUMAN);
}

TEST_F(ControlTest, TheSameKindTwiceOnlyMarksThePlayersChanged)
{
    CCharacter& ruler = Make("Ruler");
    for (const int32_t kind : {CONTROL_LOCAL_HUMAN, CONTROL_OTHER_HUMAN, CONTROL_AI}) {
        SCOPED_TRACE(kind);
        State().SetControlState(ruler, kind);
        const bool human = IsHuman(ruler);
        State().SetPlayersChanged(false);
        CLogCapture log;
        State().SetControlState(ruler, kind);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        EXPECT_EQ(IsHuman(ruler), human);
        EXPECT_EQ(human, kind != CONTROL_AI);
        EXPECT_TRUE(State().ArePlayersChanged());
    }
}

TEST_F(ControlTest, ChangesOfControlAreLoggedByName)
{
    CCharacter& ruler = Make("Aldwin");
    CLogCapture log;
    State().SetControlState(ruler, CONTROL_OTHER_HUMAN);
    State().SetControlState(ruler, CONTROL_AI);
    ASSERT_EQ(log.Lines().size(), 2u);
    const std::string id = std::to_string(ruler.GetId());
    EXPECT_EQ(log.Lines()[0].text, "Setting character 'Aldwin of (" + id + ")' as human");
    EXPECT_EQ(log.Lines()[1].text, "Removing character 'Aldwin of (" + id + ")' as human");
    EXPECT_EQ(log.Lines()[0].channel, uint32_t(LOG_APPLICATION_DEBUG));
}

// On the host while the game runs, a character's AI object follows its control.
TEST_F(ControlTest, TheHostRetiresTheAIOfAHumanAndGivesItBackToTheAI)
{
    CCharacter& ruler = Make("Ruler");
    CCharacter& courtier = Make("Courtier", false);
    State().StartAI();
    CCharacterAI* ai = State().FindAI(ruler);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ruler.GetAI(), ai);
    EXPECT_EQ(&ai->GetCharacter(), &ruler);
    EXPECT_EQ(State().FindAI(courtier), nullptr);
    EXPECT_EQ(State().GetAICount(), 1u);

    State().SetControlState(ruler, CONTROL_OTHER_HUMAN);
    EXPECT_EQ(State().FindAI(ruler), nullptr);
    EXPECT_EQ(ruler.GetAI(), nullptr);
    ASSERT_EQ(State().GetRetiredAI().size(), 1u);
    EXPECT_EQ(State().GetRetiredAI().front().get(), ai);
    EXPECT_TRUE(ai->IsRetired());

    State().SetControlState(ruler, CONTROL_AI);
    ASSERT_NE(State().FindAI(ruler), nullptr);
    EXPECT_EQ(ruler.GetAI(), State().FindAI(ruler));
    EXPECT_FALSE(State().FindAI(ruler)->IsRetired());

    // The day's work destroys the retired objects.
    m_Characters.m_World.RunDay();
    EXPECT_TRUE(State().GetRetiredAI().empty());

    // Before the game runs nothing is made or taken.
    State().SetGameRunning(false);
    State().SetControlState(courtier, CONTROL_AI);
    EXPECT_EQ(State().FindAI(courtier), nullptr);
}

// AI objects draw nothing from the synchronised generator.
TEST_F(ControlTest, MakingAIObjectsLeavesTheSynchronisedGeneratorAlone)
{
    for (int32_t i = 0; i < 5; ++i)
        Make("Ruler");
    SetSyncRandomDisabled(0);
    const int32_t count = GetSyncRandomCount();
    State().StartAI();
    EXPECT_EQ(State().GetAICount(), 5u);
    EXPECT_EQ(GetSyncRandomCount(), count);
    EXPECT_FALSE(IsSyncRandomDisabled());
    SetSyncRandomDisabled(1);
}

TEST_F(ControlTest, StartAIGivesHumansNone)
{
    CCharacter& played = Make("Played");
    CCharacter& ruler = Make("Ruler");
    State().SetControlState(played, CONTROL_LOCAL_HUMAN);
    CLogCapture log;
    State().StartAI();
    EXPECT_EQ(State().FindAI(played), nullptr);
    EXPECT_NE(State().FindAI(ruler), nullptr);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "Starting AI");
    EXPECT_EQ(log.Lines()[1].text.rfind("Human takes control of Played", 0), 0u);
    EXPECT_EQ(log.Lines()[2].text.rfind("AI takes control of Ruler", 0), 0u);
    EXPECT_EQ(log.Lines()[2].channel, uint32_t(LOG_AI));
}

// A client of a session keeps the control map and the flags like the host, without AI objects.
TEST_F(ControlTest, APeerThatIsNotTheHostMakesAndDestroysNoAIObjects)
{
    CSession client(CGameDescription("ControlClient", LoopbackAddress(), FreeUdpPort(), "", SESSION_MODE_CLIENT,
                                     SESSION_ROLE_CLIENT, CVersion("", 0), false));
    ASSERT_FALSE(client.IsHost());
    CRecordingView view(&client);
    State().SetInterface(&view);
    CCharacter& ruler = Make("Ruler");
    CCharacter& heir = Make("Heir");
    State().StartAI();
    State().SetControlState(ruler, CONTROL_AI);
    State().SetControlState(ruler, CONTROL_OTHER_HUMAN);
    EXPECT_TRUE(IsHuman(ruler));
    State().SetControlState(ruler, CONTROL_AI);
    State().SetCharacterHuman(heir, 0);
    State().RemoveHumanCharacter(ruler, true);
    EXPECT_EQ(State().GetAICount(), 0u);
    EXPECT_TRUE(State().GetRetiredAI().empty());
    EXPECT_EQ(ruler.GetAI(), nullptr);
    EXPECT_EQ(heir.GetAI(), nullptr);
    EXPECT_FALSE(IsHuman(ruler));
    State().SetInterface(&m_Characters.m_World.m_View);
}

TEST_F(ControlTest, ASuccessorTakesOverItsPredecessorsPlayer)
{
    CCharacter& local = Make("Local");
    CCharacter& other = Make("Other");
    CCharacter& localHeir = Make("LocalHeir");
    CCharacter& otherHeir = Make("OtherHeir");
    CCharacter& orphan = Make("Orphan");
    Local().SetCharacter(local);
    CHumanPlayer& remote = AddPlayer("Remote", 2, other);
    State().ApplyHumanPlayers();
    State().StartAI();
    ASSERT_EQ(&State().GetPlayerCharacter(), &local);
    ASSERT_NE(State().FindAI(localHeir), nullptr);

    State().SetCharacterHuman(localHeir, local.GetId());
    EXPECT_EQ(State().GetControlState(localHeir), CONTROL_LOCAL_HUMAN);
    EXPECT_EQ(&State().GetPlayerCharacter(), &localHeir);
    EXPECT_EQ(&Local().GetCharacter(), &localHeir);
    EXPECT_TRUE(IsHuman(localHeir));
    EXPECT_EQ(State().FindAI(localHeir), nullptr);

    State().SetCharacterHuman(otherHeir, other.GetId());
    EXPECT_EQ(State().GetControlState(otherHeir), CONTROL_OTHER_HUMAN);
    EXPECT_EQ(&remote.GetCharacter(), &otherHeir);
    EXPECT_EQ(&State().GetPlayerCharacter(), &localHeir);

    State().SetControlState(orphan, CONTROL_OTHER_HUMAN);
    State().SetControlState(orphan, CONTROL_AI);
    orphan.SetPlayer(false);
    State().RemoveHumanCharacter(orphan, true);
    EXPECT_EQ(State().FindAI(orphan), nullptr);
    State().SetCharacterHuman(orphan, 0);
    EXPECT_EQ(State().GetControlState(orphan), CONTROL_AI);
    EXPECT_FALSE(IsHuman(orphan));
    EXPECT_NE(State().FindAI(orphan), nullptr);

    // A human successor, or one that is no full character, changes nothing.
    State().SetCharacterHuman(localHeir, other.GetId());
    EXPECT_EQ(State().GetControlState(localHeir), CONTROL_LOCAL_HUMAN);
    State().SetCharacterHuman(GetNullCharacter(), local.GetId());
    EXPECT_EQ(State().GetControlState(GetNullCharacter()), CONTROL_AI);
}

TEST_F(ControlTest, ALeavingCharacterDropsItsEntryAndItsAIObject)
{
    CCharacter& ruler = Make("Ruler");
    CCharacter& other = Make("Other");
    State().StartAI();
    State().RemoveHumanCharacter(ruler, true);
    EXPECT_EQ(State().FindAI(ruler), nullptr);
    EXPECT_TRUE(State().GetRetiredAI().empty());
    EXPECT_EQ(ruler.GetAI(), nullptr);
    State().RemoveHumanCharacter(other, false);
    EXPECT_EQ(State().FindAI(other), nullptr);
    EXPECT_EQ(State().GetRetiredAI().size(), 1u);

    State().SetControlState(ruler, CONTROL_OTHER_HUMAN);
    State().RemoveHumanCharacter(ruler, true);
    EXPECT_FALSE(IsHuman(ruler));
    EXPECT_EQ(State().GetControlState(ruler), CONTROL_AI);
}

TEST_F(ControlTest, AfterLoadingRulersNoPlayerPlaysReturnToTheAI)
{
    CCharacter& played = Make("Played");
    CCharacter& abandoned = Make("Abandoned");
    CCharacter& courtier = Make("Courtier", false);
    Local().SetCharacter(played);
    State().SetControlState(played, CONTROL_LOCAL_HUMAN);
    State().SetGameRunning(false);
    State().SetControlState(abandoned, CONTROL_OTHER_HUMAN);
    State().SetControlState(courtier, CONTROL_OTHER_HUMAN);
    AddPlayer("Remote", 2, GetNullCharacter());
    State().GetCharacterManager().RebuildRulerList();
    CLogCapture log;
    State().ReconcileControl();
    EXPECT_TRUE(Local().IsPrimaryLocal());
    EXPECT_FALSE(State().FindHumanPlayer(2).IsPrimaryLocal());
    EXPECT_EQ(State().GetControlState(played), CONTROL_LOCAL_HUMAN);
    EXPECT_EQ(State().GetControlState(abandoned), CONTROL_AI);
    EXPECT_FALSE(IsHuman(abandoned));
    EXPECT_EQ(State().GetControlState(courtier), CONTROL_OTHER_HUMAN);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].channel, uint32_t(LOG_ERROR));
    EXPECT_NE(log.Lines()[0].text.find(", human does not exist. AI takes over"), std::string::npos);
}

TEST_F(ControlTest, ClearingControlUnbindsEveryPlayer)
{
    CCharacter& ruler = Make("Ruler");
    Local().SetCharacter(ruler);
    State().SetControlState(ruler, CONTROL_LOCAL_HUMAN);
    State().ClearControl();
    EXPECT_EQ(State().GetControlState(ruler), CONTROL_AI);
    EXPECT_FALSE(Local().GetCharacter().IsValid());
    EXPECT_FALSE(State().IsLocalPlayerPlaying());
}

TEST_F(ControlTest, ARemovedPlayersCharacterReturnsToTheAI)
{
    CCharacter& ruler = Make("Ruler");
    CHumanPlayer& remote = AddPlayer("Remote", 2, ruler);
    State().SetControlState(ruler, CONTROL_OTHER_HUMAN);
    const CHumanPlayer copy = remote;
    CLogCapture log;
    State().SetPlayersChanged(false);
    State().RemoveHumanPlayer(copy);
    EXPECT_FALSE(State().HasHumanPlayer(2));
    EXPECT_EQ(&State().FindHumanPlayer(2), &State().FindHumanPlayer(-5));
    EXPECT_EQ(State().GetControlState(ruler), CONTROL_AI);
    EXPECT_NE(State().FindAI(ruler), nullptr);
    EXPECT_TRUE(State().ArePlayersChanged());
    ASSERT_GE(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Removing human: Remote, InArray: yes\n");
    EXPECT_EQ(log.Lines()[1].text, "CALL_STACK");
}

TEST_F(ControlTest, ARemovalWhileThePlayersAreWalkedOnlyMarks)
{
    AddPlayer("Second", 2, GetNullCharacter());
    AddPlayer("Third", 3, GetNullCharacter());
    CHumanPlayerList& players = State().GetHumanPlayers();
    {
        CHumanPlayerList::CWalk walk(players);
        EXPECT_TRUE(players.Remove(2));
        EXPECT_EQ(players.size(), 3u);
        EXPECT_TRUE(State().FindHumanPlayer(2).GetMachineId() == -1);
        EXPECT_FALSE(players.Remove(2));
        {
            CHumanPlayerList::CWalk inner(players);
        }
        EXPECT_EQ(players.size(), 3u);
    }
    EXPECT_EQ(players.size(), 2u);
    EXPECT_TRUE(players.Remove(3));
    EXPECT_EQ(players.size(), 1u);
    EXPECT_FALSE(players.Remove(7));
}

TEST_F(ControlTest, TheRandomRecordTakesTheGeneratorsCountAndSeed)
{
    SetSyncRandomSeed(4242);
    SetSyncRandomDisabled(0);
    GetSyncRandom();
    GetSyncRandom();
    SetSyncRandomDisabled(1);
    EXPECT_EQ(State().StoreRandomRecord(), 4242);
    EXPECT_EQ(State().GetRandomRecord(), (std::vector<int32_t>{2, 4242}));
}

TEST_F(ControlTest, ThePlayersUnitsGoLast)
{
    CCharacter& ruler = Make("Ruler");
    CUnit army;
    CUnit fleet(true);
    CUnit other;
    ruler.EnsureDemesne().AccessUnits().push_back(&army);
    State().AddUnit(army);
    State().AddUnit(fleet);
    State().AddUnit(other);
    State().AddUnit(army);
    State().SetLocalPlayerCharacter(ruler);
    EXPECT_EQ(State().GetUnits(), (std::vector<CUnit*>{&fleet, &other, &army}));
    State().RemoveUnitsOfKind(true);
    EXPECT_EQ(State().GetUnits(), (std::vector<CUnit*>{&other, &army}));
    State().RemoveUnitsOfKind(false);
    EXPECT_TRUE(State().GetUnits().empty());
}

TEST_F(ControlTest, ADestroyedCharacterLeavesTheStatesLists)
{
    CCharacter* ruler = new CCharacter(false, true);
    ruler->AssignNewIdentity();
    State().GetCharacterManager().AddCharacter(*ruler);
    ruler->GetRulerData()->m_Flags1 |= RULER1_ACTIVE_RULER;
    State().StartAI();
    State().SetControlState(*ruler, CONTROL_LOCAL_HUMAN);
    State().SetControlState(*ruler, CONTROL_AI);
    ASSERT_EQ(State().GetAICount(), 1u);
    const uint32_t id = ruler->GetId();
    delete ruler;
    EXPECT_TRUE(State().GetCharacterManager().GetCharacters().empty());
    EXPECT_EQ(State().GetAICount(), 0u);
    EXPECT_FALSE(State().GetPlayerCharacter().IsValid());
    EXPECT_EQ(State().GetControlState(CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id))), CONTROL_AI);
}

// Records the events the view opens again.
class CEventReopeningView : public CRecordingView
{
public:
    using CRecordingView::CRecordingView;
    void ReopenEventWindow(const CPlayerEvent& event) override { m_Reopened.push_back(event.GetId()); }

    std::vector<int32_t> m_Reopened;
};

TEST_F(ControlTest, WaitingEventsOfTheLocalPlayerOpenAgainAndThoseOfNobodyAreDropped)
{
    CEventReopeningView view(&m_Characters.m_World.m_Session);
    State().SetInterface(&view);
    CCharacter& ruler = Make("Ruler");
    CCharacter& other = Make("Other");
    CLandedTitle& county = m_Characters.MakeTitle("c_ash", ruler);
    Local().SetCharacter(ruler);
    Local().SetPrimaryLocal(true);
    struct SEvent
    {
        int32_t eventId;
        CScope scope;
    };
    const SEvent events[] = {
        {1, CScope(ruler, GetNullTitle())},         // the ids 1 and 2 never wait
        {700, CScope(ruler, GetNullTitle())},       // the local player's: opens again
        {701, CScope(other, GetNullTitle())},       // another character's: kept
        {702, CScope(GetNullCharacter(), county)},  // the title's holder answers
        {703, CScope()},                            // nobody answers: dropped
        {2, CScope(other, county)},
    };
    for (const SEvent& event : events)
        State().AddPlayerEvent(event.eventId, event.scope, State().TakePlayerEventId());
    EXPECT_EQ(State().GetLastPlayerEventId(), 6);
    State().ReopenPlayerEvents();
    std::vector<int32_t> kept;
    for (const auto& event : State().GetPlayerEvents())
        kept.push_back(event->GetEventId());
    EXPECT_EQ(kept, (std::vector<int32_t>{700, 701, 702}));
    EXPECT_EQ(view.m_Reopened, (std::vector<int32_t>{2, 4}));

    // Not the machine's own record: nothing opens.
    Local().SetPrimaryLocal(false);
    view.m_Reopened.clear();
    State().ReopenPlayerEvents();
    EXPECT_TRUE(view.m_Reopened.empty());

    State().ClearPlayerEvents();
    EXPECT_TRUE(State().GetPlayerEvents().empty());
    EXPECT_EQ(State().GetLastPlayerEventId(), 0);
    State().SetInterface(&m_Characters.m_World.m_View);
}

}  // namespace
