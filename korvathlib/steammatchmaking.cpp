// CSteamMatchmaking without a Steam client: the records and texts of hosting and browsing. Every
// operation that would ask Steam (lists, lobbies, group chat, friends) finds it absent: it does nothing
// or answers false, and no request is left waiting for an answer that never comes.
#include "korvathlib/steammatchmaking.h"

#include <cstdio>

#include "platform/steam.h"

namespace {

constexpr int32_t AddressBufferCount = 4;
constexpr int32_t AddressBufferSize = 64;
// Steam id bits: account type 52-55, instance 32-51; chat accounts are type 8.
constexpr uint32_t AccountTypeChat = 8;
constexpr uint32_t LobbyInstanceFlag = 0x40000;

}  // namespace

CSteamMatchmaking& CSteamMatchmaking::Instance()
{
    static CSteamMatchmaking matchmaking = [] {
        CSteamMatchmaking made;
        // Steam's start-up: absent here, so the app id stays 0.
        made.m_AppId = StartSteam() ? 1 : 0;
        return made;
    }();
    return matchmaking;
}

bool CSteamMatchmaking::IsAvailable() const
{
    return m_AppId != 0;
}

const char* CSteamMatchmaking::FormatAddress(uint32_t address, uint16_t port)
{
    static thread_local char buffers[AddressBufferCount][AddressBufferSize];
    static thread_local int32_t next = 0;
    char* buffer = buffers[next];
    next = (next + 1) % AddressBufferCount;
    std::snprintf(buffer, AddressBufferSize, "%u.%u.%u.%u:%i", address >> 24, (address >> 16) & 0xFF,
                  (address >> 8) & 0xFF, address & 0xFF, int32_t(port));
    return buffer;
}

const char* CSteamMatchmaking::GetStatusText(int32_t status)
{
    return status == STATUS_STARTING ? "STARTING" : status == STATUS_RUNNING ? "RUNNING" : "STOPPED";
}

int32_t CSteamMatchmaking::ParseStatusText(const CString& text)
{
    if (text.rfind("STARTING", 0) == 0)
        return STATUS_STARTING;
    if (text.rfind("RUNNING", 0) == 0)
        return STATUS_RUNNING;
    return STATUS_STOPPED;
}

CString CSteamMatchmaking::LowerCaseTag(const CString& tag)
{
    CString lower = tag;
    for (char& c : lower) {
        if (uint8_t(c) == 0xDE)
            c = char(0xFE);
        else if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}

CString CSteamMatchmaking::BuildGameTags(int32_t status, const CString& version, const std::vector<CString>& tags,
                                         const CString& digest)
{
    CString text = CString(GetStatusText(status)) + ";" + version + ";";
    for (size_t i = 0; i < tags.size(); ++i)
        text += (i > 0 ? "," : "") + tags[i];
    if (!tags.empty())
        text += ";";
    return text + digest;
}

void CSteamMatchmaking::ReadGameTags(const CString& gameTags, SSteamGameEntry& entry)
{
    const std::vector<CString> parts = gameTags.SplitByString(";", 3);
    entry.passwordDigest = parts.back().SubString(0, PasswordDigestLength);
    if (parts.size() < 3) {
        entry.status = ParseStatusText(gameTags);
        return;
    }
    entry.status = ParseStatusText(parts[0]);
    entry.version = parts[1];
    if (parts.size() == 4 && !parts[2].empty())
        entry.tags = parts[2];
}

bool CSteamMatchmaking::IsLobbyId(uint64_t id)
{
    const uint32_t type = uint32_t(id >> 52) & 0xF;
    const uint32_t instance = uint32_t(id >> 32) & 0xFFFFF;
    return type == AccountTypeChat && (instance & LobbyInstanceFlag) != 0;
}

void CSteamMatchmaking::ConfigureGameServer(const CString& mod, const CString& version, const CString& name,
                                            bool passwordProtected, const CString& description,
                                            const std::vector<CString>& tags, const CString& digest)
{
    m_Mod = mod;
    m_Version = version;
    m_Name = name;
    m_PasswordProtected = passwordProtected;
    m_Description = description.empty() ? mod : description;
    m_Tags.clear();
    for (const CString& tag : tags)
        m_Tags.push_back(LowerCaseTag(tag));
    m_PasswordDigest = digest;
    m_MaxMembers = MaxMembers;
    m_Public = true;
    // Without a Steam game server nothing is advertised.
    SetStatus(STATUS_STARTING);
}

void CSteamMatchmaking::StartHosting()
{
    m_Hosting = true;
}

void CSteamMatchmaking::StopHosting()
{
    if (!m_Hosting)
        return;
    m_Hosting = false;
    m_LogonPending = false;
}

void CSteamMatchmaking::SetStatus(int32_t status)
{
    m_Status = status;
}

void CSteamMatchmaking::Update()
{
}

void CSteamMatchmaking::Shutdown()
{
    StopHosting();
    m_CurrentLobby = 0;
}

void CSteamMatchmaking::RequestInternetServers(const CString& gameDirectory)
{
    // A request that Steam never answers would keep the list refreshing for good: none is made.
}

void CSteamMatchmaking::RequestLanServers()
{
}

void CSteamMatchmaking::RequestLobbies(const CString& mod, bool notFull, bool noPassword, const CString& tags,
                                       const CString& name)
{
}

std::optional<SSteamGameEntry> CSteamMatchmaking::ReadLobbyData(uint64_t lobby)
{
    return std::nullopt;
}

bool CSteamMatchmaking::JoinLobbyBlocking(uint64_t lobby)
{
    // Only a lobby id could be joined, and only through Steam.
    return false;
}

bool CSteamMatchmaking::GetLobbyServer(uint64_t lobby, uint32_t& address, uint16_t& port, uint64_t& server)
{
    return false;
}

void CSteamMatchmaking::LeaveCurrentLobby()
{
}

void CSteamMatchmaking::JoinGroupChat(uint32_t clanAccount)
{
}

bool CSteamMatchmaking::SendGroupChatMessage(int32_t chat, const CString& text)
{
    return false;
}

bool CSteamMatchmaking::GetFriendAvatar(int32_t friendIndex, std::vector<uint8_t>& pixels, int32_t& width,
                                        int32_t& height)
{
    return false;
}

std::optional<CString> CSteamMatchmaking::GetFriendName(int32_t friendIndex)
{
    return std::nullopt;
}

bool CSteamMatchmaking::IsFriendInThisGame(int32_t friendIndex, bool& inGame)
{
    inGame = false;
    return false;
}
