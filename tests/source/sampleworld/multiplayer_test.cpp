// Tests of a multiplayer game on the sample world, two peers in one process taking turns with the one
// world: the host runs set-up commands and thirty days with the world's full checksums, a client replays
// what the host sent on a world rebuilt from history and stays in step; a client whose world differs is
// caught and reports it once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/server/server.h"
#include "korvathlib/session/session.h"
#include "qvn_core/virtualfilesystem.h"
#include "qvn_net/qvn_net.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/controlcommands/setcontrollercommand.h"
#include "source/culture/culturedatabase.h"
#include "source/daycommands/dailytickcommand.h"
#include "source/directorysettings/directorysettings.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/commandprototypes.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestatecommands/addplayer.h"
#include "source/gamestatecommands/sethistoricaldatecommand.h"
#include "source/gamestatecommands/setrandomcommand.h"
#include "source/map/map.h"
#include "source/orvelidler/orvelidler.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/loopback.h"
#include "tests/support/runningsampleworldtest.h"
#include "tests/support/sampleworld.h"
#include "tests/support/sampleworldreplay.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

namespace {

constexpr int32_t Days = 30;

// Keeps every command message a bare peer receives from the host, in order.
class CCommandRecorder : public IQvnNetOwner
{
public:
    void OnConnected(QvnNetConnection* connection) override { m_Connected = connection; }
    void OnDisconnected(QvnNetConnection*) override {}
    void OnReceive(const uint8_t* data, int32_t length, QvnNetConnection*, int32_t channel) override
    {
        if (channel == 0)
            m_Messages.emplace_back(reinterpret_cast<const char*>(data), size_t(length));
    }

    QvnNetConnection* m_Connected = nullptr;
    std::vector<std::string> m_Messages;
};

// Who plays what: each player's machine with the character it plays, and every character no AI runs.
struct SControl
{
    std::map<int32_t, uint32_t> players;
    std::vector<uint32_t> human;
    bool operator==(const SControl&) const = default;
};

class SampleWorldMultiplayerTest : public CRunningSampleWorldTest
{
protected:
    void SetUp() override
    {
        CRunningSampleWorldTest::SetUp();
        SetRandomLogLevel(1);
    }

    static CCharacter& RulerOf(const char* key) { return CTitleDatabase::Instance().FindLandedTitle(key).GetHolder(); }

    static SControl Control()
    {
        SControl control;
        for (const auto& player : State().GetHumanPlayers())
            control.players[player->GetMachineId()] = player->GetCharacter().GetId();
        for (const CCharacter* character : State().GetCharacterManager().GetCharacters()) {
            if (!State().IsAIControlled(*character))
                control.human.push_back(character->GetId());
        }
        return control;
    }

    // The host's run: what it sent, in order, and who plays what at its end.
    std::vector<std::string> RunHost(SControl& control)
    {
        const uint16_t port = FreeUdpPort();
        CSession host(CGameDescription("SampleHost", LoopbackAddress(), port, "", SESSION_MODE_HOST, SESSION_ROLE_HOST,
                                       CVersion("", 0), false));
        COrvelIdler view(&host);
        BuildWorld(view);
        CCommandRecorder recorder;
        auto peer = QvnNet::Create(&recorder);
        EXPECT_TRUE(peer->Listen({}));
        EXPECT_NE(peer->Connect({LoopbackAddress(), port, 0}), nullptr);
        EXPECT_TRUE(PumpUntil(
            [&] {
                host.GetServer().Poll();
                peer->Update();
            },
            [&] { return recorder.m_Connected != nullptr && host.GetConnectedMachines().size() == 2; }));

        const auto run = [&](CGameCommand* command) {
            host.PostCommand(command);
            host.Update();
        };
        CDate later;
        later.Parse("1010.1.1");
        run(new CSetRandomCommand(1066, 0));
        run(new CSetHistoricalDateCommand(later));
        EXPECT_EQ(State().GetCurrentDate(), later);
        run(new CSetHistoricalDateCommand(m_Start));
        run(new CAddPlayer("Alda", 1, true));
        run(new CAddPlayer("Brun", 2, true));
        CCharacter& varrow = RulerOf("k_varrow");
        CCharacter& esmer = RulerOf("k_esmer");
        EXPECT_TRUE(varrow.IsValid());
        EXPECT_TRUE(esmer.IsValid());
        run(new CSetControllerCommand(varrow, GetNullCharacter(), 1, false));
        run(new CSetControllerCommand(esmer, GetNullCharacter(), 2, false));
        for (int32_t day = 0; day < Days; ++day)
            run(new CDailyTickCommand(State().GetRandomRecord()));
        // The last day's ping.
        host.Update();
        // Seven set-up commands, the days and a ping of each day.
        const size_t sent = 7 + 2 * Days;
        EXPECT_TRUE(PumpUntil(
            [&] {
                host.GetServer().Poll();
                peer->Update();
            },
            [&] { return recorder.m_Messages.size() >= sent; }));
        EXPECT_EQ(recorder.m_Messages.size(), sent);
        EXPECT_EQ(State().GetCurrentDate(), CDate::FromHours(m_Start.GetHours() + Days * CDate::HoursPerDay));
        control = Control();
        State().SetInterface(nullptr);
        return recorder.m_Messages;
    }

    // A client on machine 2 replays the messages on a new world; before the message of index `tamper`
    // (none when -1) one character's wealth changes. Who plays what at its end.
    SControl RunClient(const std::vector<std::string>& messages, int32_t tamper)
    {
        CSession client(CGameDescription("SampleClient", LoopbackAddress(), FreeUdpPort(), "", SESSION_MODE_CLIENT,
                                         SESSION_ROLE_CLIENT, CVersion("", 0), false));
        EXPECT_TRUE(client.GetServer().Connect());
        client.SetMachineId(2);
        client.SetState(SESSION_STATE_RUNNING);
        QvnNetConnection* host = client.GetServer().GetNet().GetConnections().front().get();
        COrvelIdler view(&client);
        BuildWorld(view);
        for (size_t i = 0; i < messages.size(); ++i) {
            if (int32_t(i) == tamper)
                RulerOf("k_esmer").GetRulerData()->m_Money[MONEY_WEALTH] +=
                    CFixedPoint64::FromRaw(CFixedPoint64::Scale * 100);
            client.GetServer().OnReceive(reinterpret_cast<const uint8_t*>(messages[i].data()),
                                         int32_t(messages[i].size()), host, 0);
            client.Update();
        }
        const SControl control = Control();
        State().SetInterface(nullptr);
        return control;
    }
};

TEST_F(SampleWorldMultiplayerTest, AClientReplayingTheHostsCommandsStaysInStep)
{
    SControl hostControl;
    const std::vector<std::string> messages = RunHost(hostControl);
    ASSERT_EQ(messages.size(), size_t(7 + 2 * Days));
    // Every day carries the world's full checksums.
    int32_t days = 0;
    for (const std::string& message : messages) {
        const auto command =
            CServer::ReadCommand(reinterpret_cast<const uint8_t*>(message.data()), int32_t(message.size()), "Reader");
        ASSERT_NE(command, nullptr);
        EXPECT_FALSE(command->GetPreExecutionChecksums().empty());
        if (command->GetType() != KW_daily_tick)
            continue;
        ++days;
        EXPECT_GT(command->GetPreExecutionChecksums().size(), size_t(CCurrentGameState::ChecksumFirstWorld));
        EXPECT_GT(command->GetPostExecutionChecksums().size(), size_t(CCurrentGameState::ChecksumFirstWorld));
    }
    EXPECT_EQ(days, Days);
    ASSERT_EQ(hostControl.players.size(), 2u);
    EXPECT_EQ(hostControl.human.size(), 2u);

    CLogCapture log;
    const SControl clientControl = RunClient(messages, -1);
    for (const auto& line : log.Texts(LOG_KORVATH_ERROR))
        ADD_FAILURE() << line;
    EXPECT_EQ(clientControl, hostControl);
}

TEST_F(SampleWorldMultiplayerTest, AClientWhoseWealthDiffersIsCaughtAndReportsOnce)
{
    SControl hostControl;
    const std::vector<std::string> messages = RunHost(hostControl);
    ASSERT_EQ(messages.size(), size_t(7 + 2 * Days));
    CLogCapture log;
    // Day 9 begins after the seven set-up commands and eight days with their pings.
    RunClient(messages, 7 + 2 * 8);
    int32_t dumps = 0;
    int32_t marked = 0;
    for (const std::string& line : log.Texts(LOG_KORVATH_ERROR)) {
        dumps += line == "Out of sync! Dumping checksums" ? 1 : 0;
        if (line.find("<<< Mismatch!") != std::string::npos) {
            EXPECT_NE(line.find(" MONEY: ("), std::string::npos) << line;
            ++marked;
        }
    }
    EXPECT_GE(dumps, 2);
    EXPECT_EQ(marked, dumps);
    int32_t reports = 0;
    for (const std::string& line : log.Texts(LOG_MESSAGING_DEBUG))
        reports += line.rfind("SENT COMMAND! Type: outofsynch", 0) == 0 ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

}  // namespace
