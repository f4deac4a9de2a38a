// Tests of the local server: every local session of the process gets each posted command once, with one
// identity, stamped by the posting session.
#include <gtest/gtest.h>

#include <memory>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/server/localserver.h"
#include "korvathlib/session/session.h"
#include "tests/korvathlib/order/ordertestfixture.h"
#include "tests/support/logcapture.h"

namespace {

class LocalServerTest : public COrderTestFixture
{
};

TEST_F(LocalServerTest, TwoLocalSessionsEachRunEveryPostedCommandOnceWithTheSameIdentity)
{
    CSession initial("InitialSession", "localhost");
    CSession lobby("LobbySession", "localhost");
    initial.PostCommand(new COrderTestCommand(1));
    initial.PostCommand(new COrderTestCommand(2));
    lobby.PostCommand(new COrderTestCommand(3));

    initial.Update();
    EXPECT_TRUE(COrderTestCommand::RunsOf("LobbySession").empty());
    const auto initialRuns = COrderTestCommand::RunsOf("InitialSession");
    ASSERT_EQ(initialRuns.size(), 3u);
    lobby.Update();
    lobby.Update();
    initial.Update();
    EXPECT_EQ(COrderTestCommand::RunsOf("LobbySession").size(), 3u);
    EXPECT_EQ(COrderTestCommand::RunsOf("InitialSession").size(), 3u);
    for (const auto& run : initialRuns) {
        const auto lobbyRuns = COrderTestCommand::RunsOf("LobbySession");
        EXPECT_NE(std::find(lobbyRuns.begin(), lobbyRuns.end(), run), lobbyRuns.end()) << run.first;
    }
    // Each server numbers its own posts, and the tick runs in identity order.
    EXPECT_EQ(initialRuns, (std::vector<std::pair<int32_t, uint32_t>>{{1, 1}, {3, 1}, {2, 2}}));
}

TEST_F(LocalServerTest, InvalidCommandIsRefusedSilently)
{
    CSession session("InitialSession", "localhost");
    CLogCapture log;
    session.PostCommand(new COrderTestCommand(-4));
    session.GetServer().Update();
    EXPECT_TRUE(session.GetServer().GetTickCommands().empty());
    EXPECT_TRUE(session.GetServer().GetAsyncCommands().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalServerTest, StampsTheTickAndThePostingMachine)
{
    CSession session("InitialSession", "localhost");
    struct SCase
    {
        int32_t tick;
        int16_t stamp;
    };
    for (const SCase& c : {SCase{0, 0}, SCase{32767, 32767}, SCase{32768, 0}, SCase{100000, 0}}) {
        SCOPED_TRACE(c.tick);
        session.SetCurrentTick(c.tick);
        auto* command = new COrderTestCommand(1);
        command->SetSenderMachineId(9);
        session.PostCommand(command);
        session.GetServer().Update();
        CServer::CCommandList& tick = session.GetServer().GetTickCommands();
        ASSERT_EQ(tick.size(), 1u);
        EXPECT_EQ(tick[0]->GetTickstamp(), c.stamp);
        EXPECT_EQ(tick[0]->GetSenderMachineId(), session.GetMachineId());
        EXPECT_EQ(tick[0]->GetSenderName(), "InitialSession");
        tick.clear();
    }
}

TEST_F(LocalServerTest, EveryUpdateAdvancesTheTickAndConnectingRunsTheSession)
{
    CSession session("InitialSession", "localhost");
    session.Update();
    session.Update();
    EXPECT_EQ(session.GetCurrentTick(), 2);
    session.GetServer().Disconnect();
    EXPECT_EQ(session.GetState(), 0);
    EXPECT_TRUE(session.GetServer().Connect());
    EXPECT_EQ(session.GetState(), 4);
}

}  // namespace
