// Steam on a platform without a Steam client: absent, with an installable networking interface.
#include "platform/steam.h"

namespace {

CSteamNetworking*& InstalledNetworking()
{
    static CSteamNetworking* networking = nullptr;
    return networking;
}

// Steam id bits: account id 0-31, instance 32-51, account type 52-55, universe 56-63.
enum ESteamAccountType : uint32_t
{
    ACCOUNT_TYPE_INDIVIDUAL = 1,
    ACCOUNT_TYPE_GAME_SERVER = 3,
    ACCOUNT_TYPE_ANON_GAME_SERVER = 4,
    ACCOUNT_TYPE_CLAN = 7,
    ACCOUNT_TYPE_MAX = 10,
};

}  // namespace

bool StartSteam()
{
    return false;
}

bool WaitForSteamStats()
{
    return false;
}

bool StartSteamGameServer(uint16_t gamePort)
{
    return false;
}

CSteamNetworking::~CSteamNetworking() = default;

CSteamNetworking* GetSteamNetworking()
{
    return InstalledNetworking();
}

void SetSteamNetworking(CSteamNetworking* networking)
{
    InstalledNetworking() = networking;
}

bool IsValidSteamId(uint64_t id)
{
    const uint32_t account = uint32_t(id);
    const uint32_t instance = uint32_t(id >> 32) & 0xFFFFF;
    const uint32_t type = uint32_t(id >> 52) & 0xF;
    const uint32_t universe = uint32_t(id >> 56);
    // Universes 1 to 4 are known (public, beta, internal, developer).
    if (type == 0 || type >= ACCOUNT_TYPE_MAX || universe == 0 || universe > 4)
        return false;
    switch (type) {
    case ACCOUNT_TYPE_INDIVIDUAL:
        return account != 0 && instance <= 4;
    case ACCOUNT_TYPE_CLAN:
        return account != 0 && instance == 0;
    case ACCOUNT_TYPE_GAME_SERVER:
        return account != 0;
    default:
        return true;
    }
}
