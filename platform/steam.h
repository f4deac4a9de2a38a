// Steam: no Steam client exists on this platform, so the start-up call reports it absent and the
// peer-to-peer networking interface is missing unless a Steam layer installs one.
#pragma once

#include <cstdint>

// Always false: the Steam-dependent windows and the launcher act as without Steam.
bool StartSteam();
// Waits, for a bounded time, until Steam has delivered the user's statistics and achievements; false when
// they are not available. Without a Steam client it answers false at once: the wait never runs Steam's
// callbacks, which belong to the main thread's frames.
bool WaitForSteamStats();
// Starts this process's Steam game server on the game port; false on this platform.
bool StartSteamGameServer(uint16_t gamePort);

// What Steam knows of a peer-to-peer session with a remote user.
struct SSteamP2PSessionState
{
    // IPv4 address as Steam reports it (most significant byte first) and port.
    uint32_t remoteIp = 0;
    uint16_t remotePort = 0;
};

// Steam's peer-to-peer packet service, as the connection manager uses it.
class CSteamNetworking
{
public:
    virtual ~CSteamNetworking();
    // sendType 3: reliable with buffering.
    virtual bool SendP2PPacket(uint64_t remote, const void* data, uint32_t size, int32_t sendType, int32_t channel) = 0;
    virtual bool IsP2PPacketAvailable(uint32_t& size, int32_t channel) = 0;
    virtual bool ReadP2PPacket(void* destination, uint32_t capacity, uint32_t& size, uint64_t& remote,
                               int32_t channel) = 0;
    virtual bool AcceptP2PSessionWithUser(uint64_t remote) = 0;
    // False when Steam has no session state for the user.
    virtual bool GetP2PSessionState(uint64_t remote, SSteamP2PSessionState& state) = 0;
};

// The networking interface of the Steam client, or of this process's Steam game server once one runs;
// null when there is none (always, on this platform, unless one was installed).
CSteamNetworking* GetSteamNetworking();
// Installs the interface (not owned; null removes it). For a Steam layer, and for tests.
void SetSteamNetworking(CSteamNetworking* networking);

// Whether a Steam id names a usable account: known account type and universe; an individual with a
// non-zero account and an instance of at most 4, a clan with a non-zero account and instance 0, a game
// server with a non-zero account.
bool IsValidSteamId(uint64_t id);
// The account id: the low 32 bits.
inline uint32_t SteamAccountId(uint64_t id)
{
    return uint32_t(id);
}
