// CSession: where commands become changes of the world. Every change is posted here; the session's server
// stamps it and delivers a parsed copy to every session that executes it, and each frame Update executes
// the commands of the tick in identity order, with the world checksums that travel with them checked, so
// every peer runs the same commands in the same order. It also keeps the machines of a multiplayer game
// and the command log a joining machine replays.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "korvathlib/application/listenerlist.h"
#include "korvathlib/base/cstring.h"
#include "korvathlib/session/gamedescription.h"
#include "korvathlib/session/sessionlistener.h"
#include "korvathlib/session/sessionregistry.h"
#include "korvathlib/session/sessiontypes.h"

class CByteBuffer;
class CGameCommand;
class CServer;

class CSession
{
public:
    using CCommandLog = std::vector<std::unique_ptr<CGameCommand>>;
    // Fills the list with the world's current checksums before or after a command of the type runs.
    using ChecksumProducer = std::function<void(std::vector<uint32_t>& checksums, int32_t commandType, int32_t unused)>;
    // True when the command's checksums differ from the local ones (and writes the out-of-sync dump).
    using ChecksumComparer =
        std::function<bool(const std::vector<uint32_t>& command, const std::vector<uint32_t>& local)>;

    // Identities of asynchronous commands remembered against doubles.
    static constexpr int32_t ExecutedIdentityCap = 100;
    static constexpr uint16_t DefaultPort = 666;

    // A single-player session: a local server, running at once, host of its game. A host name other than
    // "localhost" is resolved to the address of the game description.
    CSession(const CString& name, const CString& hostName, const CVersion& version = CVersion("", 0));
    // The session of a described game: a local server for role 2, a host server serving on the
    // description's address and port for role 1, a client server for the host there for role 0. The
    // description's type is the checksum mode and its port the session's. Any other role is logged and
    // refused with std::invalid_argument.
    explicit CSession(const CGameDescription& description);
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;
    // Destroys the server first, then leaves the registry.
    ~CSession();

    // Listeners are told of events in the order they were added; not owned.
    void AddListener(CSessionListener* listener) { m_Listeners.Add(listener); }
    void RemoveListener(CSessionListener* listener) { m_Listeners.Remove(listener); }
    void NotifyListeners(int32_t event);

    // Takes ownership. On the host, with the command filter off, or when the command may be sent while
    // joining, the server gets it; otherwise it is deleted. Any thread.
    void PostCommand(CGameCommand* command);
    // Once per frame on the main thread. False in state 7. In state 4 the tick's commands run in
    // ascending identity (equal identities in arrival order) with the checksum checks of the mode, then
    // the asynchronous ones; in state 6 only the asynchronous ones. A command that fails IsValid is not
    // executed; an exception from a command is logged with its text and play goes on. A call from inside
    // a command's Execute executes nothing.
    bool Update();
    // A joining machine catching up: replays the command log of the synch data and the commands that
    // came before the synch, then runs.
    void ProcessSynchRequest();

    int32_t GetState() const { return m_State; }
    // Stores the state and tells the listeners: entering 4 sends event 0, entering 6 event 8; entering 8
    // or 9 sends event 9 and entering 11 event 12 even when the state was already that.
    void SetState(int32_t state);

    uint32_t GetMachineId() const { return m_MachineId; }
    // The host assigned this machine its id.
    void SetMachineId(uint32_t machineId);
    uint32_t GetNextMachineId() const { return m_NextMachineId; }
    void SetNextMachineId(uint32_t machineId) { m_NextMachineId = machineId; }
    const std::vector<uint32_t>& GetConnectedMachines() const { return m_ConnectedMachines; }
    void AddMachine(uint32_t machineId);
    // Moves every entry of the machine to the left machines; the first other connected machine, or 0.
    uint32_t RemoveMachine(uint32_t machineId);
    std::vector<uint32_t> TakeLeftMachines();
    // Enters the machine's address in the ban list when the server knows one.
    void BanMachine(uint32_t machineId);
    const std::vector<uint32_t>& GetBanList() const { return m_BanList; }
    void AddDepartedConnection(uint32_t machineId, uint32_t address, uint16_t port);

    // Takes the buffer and tells the listeners.
    void AddApplicationMessage(std::unique_ptr<CByteBuffer> buffer);
    const std::vector<std::unique_ptr<CByteBuffer>>& GetApplicationMessages() const { return m_ApplicationMessages; }
    // Control message 14 with the password to every connection.
    void SendPassword(const CString& password);
    // Takes the other session's command log; the host goes on numbering after its identities.
    void TakeOverCommandLog(CSession& other);

    bool IsHost() const { return m_Host; }
    uint8_t GetMode() const { return m_Mode; }
    const CString& GetName() const { return m_Name; }
    const CString& GetHostName() const { return m_HostName; }
    uint16_t GetPort() const { return m_Port; }
    const CGameDescription& GetGameDescription() const { return m_GameDescription; }
    const CVersion& GetLocalVersion() const { return m_LocalVersion; }
    // The tick the server writes into new commands as their tickstamp.
    int32_t GetCurrentTick() const { return m_CurrentTick; }
    void SetCurrentTick(int32_t tick) { m_CurrentTick = tick; }
    bool IsInExecution() const { return m_InExecution; }
    CServer& GetServer() const { return *m_Server; }
    const CCommandLog& GetCommandLog() const { return m_CommandLog; }
    // The game state and command log the host sent; null for none.
    void SetSynchData(std::unique_ptr<CByteBuffer> data);
    // Set by the server when the connection to the host is lost; the next Update tells the listeners.
    void SetServerLost() { m_ServerLost = true; }
    // While on, a session that is not the host sends only the commands allowed while joining.
    void SetCommandFilter(bool on) { m_CommandFilter = on; }
    void SetChecksumProducer(ChecksumProducer producer) { m_ChecksumProducer = std::move(producer); }
    void SetChecksumComparer(ChecksumComparer comparer) { m_ChecksumComparer = std::move(comparer); }

private:
    void Setup(const CString& name, std::unique_ptr<CServer> server, int32_t role, uint8_t mode);
    // Server lost: listeners get event 3, then event 11.
    void HandleServerLost();
    void RunTick();
    // Before (pre) or after a command: takes the local checksums and compares or stores them.
    void CheckChecksums(CGameCommand& command, bool pre);
    // Runs Execute with the in-execution flag set; an exception is logged with the command's text and
    // swallowed. False when it raised one.
    bool ExecuteCommand(CGameCommand& command);
    void RunAsyncPass(bool inTick);
    void AppendToCommandLog(CGameCommand& command, const CString& senderName);
    bool IsChecksumMode() const
    {
        return m_Mode == SESSION_MODE_HOST || m_Mode == SESSION_MODE_CLIENT || m_Mode == SESSION_MODE_SECOND_HOST;
    }
    bool IsHostMode() const { return m_Mode == SESSION_MODE_HOST || m_Mode == SESSION_MODE_SECOND_HOST; }

    CListenerList<CSessionListener> m_Listeners;
    int32_t m_State = SESSION_STATE_SETUP;
    uint8_t m_Mode = SESSION_MODE_NO_CHECKSUMS;
    bool m_Host = true;
    std::unique_ptr<CServer> m_Server;
    int32_t m_CurrentTick = 0;
    std::vector<uint32_t> m_ConnectedMachines;
    uint32_t m_NextMachineId = 2;
    uint32_t m_MachineId = HOST_MACHINE_ID;
    std::vector<uint32_t> m_LeftMachines;
    struct SDepartedConnection
    {
        uint32_t machineId;
        uint32_t address;
        uint16_t port;
    };
    std::vector<SDepartedConnection> m_DepartedConnections;
    CString m_HostName;
    uint16_t m_Port = DefaultPort;
    CString m_Name;
    CCommandLog m_CommandLog;
    std::vector<uint32_t> m_BanList;
    std::vector<std::unique_ptr<CByteBuffer>> m_ApplicationMessages;
    std::unique_ptr<CByteBuffer> m_SynchData;
    CGameDescription m_GameDescription;
    CVersion m_LocalVersion;
    std::deque<uint32_t> m_ExecutedIdentities;
    uint32_t m_LastCommandLogIdentity = 0;
    bool m_InExecution = false;
    ChecksumProducer m_ChecksumProducer;
    ChecksumComparer m_ChecksumComparer;
    bool m_ServerLost = false;
    bool m_CommandFilter = false;
    std::vector<std::unique_ptr<CGameCommand>> m_WorkList;
};
