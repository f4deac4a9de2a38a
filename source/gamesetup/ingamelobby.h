// CInGameLobby: the lobby of a running multiplayer game, found by its identity; it keeps the players
// that arrived and left while the game ran.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/id/persistentidobject.h"

class CInGameLobby : public CPersistentIdObject
{
public:
    struct SPlayer
    {
        CString name;
        int32_t machineId;
        // False: the player left.
        bool arrived;
    };

    void PlayerArrived(const CString& name, int32_t machineId) { m_Events.push_back({name, machineId, true}); }
    void PlayerLeft(const CString& name, int32_t machineId) { m_Events.push_back({name, machineId, false}); }
    // Arrivals and departures in the order they were told.
    const std::vector<SPlayer>& GetEvents() const { return m_Events; }

private:
    std::vector<SPlayer> m_Events;
};
