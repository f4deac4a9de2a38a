// CSteamMatchmaking: the one object through which the game finds, advertises and joins multiplayer games
// on Steam (lobbies, game-server lists, group chat, friends). This platform has no Steam client: the object
// reports itself unavailable and every Steam call answers false or does nothing, while the records it
// keeps and the texts it builds for Steam are the same.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "korvathlib/base/cstring.h"

// One game a list request found: a game server or a lobby.
struct SSteamGameEntry
{
    uint32_t address = 0;
    uint16_t port = 0;
    uint64_t id = 0;
    CString name;
    CString description;
    CString mod;
    CString tags;
    CString version;
    CString passwordDigest;
    // 0 starting, 1 running, 2 stopped.
    int32_t status = 2;
    int32_t ping = -1;
    int32_t members = 0;
    int32_t maxMembers = 0;
    bool passwordProtected = false;
    int32_t serverVersion = 0;
};

class CSteamMatchmaking
{
public:
    enum EStatus : int32_t
    {
        STATUS_STARTING = 0,
        STATUS_RUNNING = 1,
        STATUS_STOPPED = 2,
    };
    static constexpr uint16_t MaxMembers = 32;
    static constexpr int32_t PasswordDigestLength = 128;

    // The program's object: Steam is started once when it is made (here: it is absent, app id 0).
    static CSteamMatchmaking& Instance();

    // App id not 0, or this process runs a Steam game server.
    bool IsAvailable() const;
    // "a.b.c.d:port" (most significant byte first) in the next of four rotating buffers: the result stays
    // valid until the fourth call after it.
    static const char* FormatAddress(uint32_t address, uint16_t port);
    // "STARTING", "RUNNING" or "STOPPED"; a text beginning with the first two reads as 0 and 1, any
    // other as 2.
    static const char* GetStatusText(int32_t status);
    static int32_t ParseStatusText(const CString& text);
    // Each byte lower-cased, and the byte 0xDE as 0xFE.
    static CString LowerCaseTag(const CString& tag);
    // The game server's tags: status;version;tag,tag;digest, or status;version;digest without tags.
    static CString BuildGameTags(int32_t status, const CString& version, const std::vector<CString>& tags,
                                 const CString& digest);
    // A game server's entry fields from its tags: at most four parts split at ';', the last the digest;
    // with fewer than three parts the whole text gives the status.
    static void ReadGameTags(const CString& gameTags, SSteamGameEntry& entry);
    // Whether the Steam id names a lobby: a chat account with the lobby instance flag.
    static bool IsLobbyId(uint64_t id);

    // Keeps what the game server advertises; an empty description takes the mod. Status: starting.
    void ConfigureGameServer(const CString& mod, const CString& version, const CString& name, bool passwordProtected,
                             const CString& description, const std::vector<CString>& tags, const CString& digest);
    void StartHosting();
    void StopHosting();
    void SetStatus(int32_t status);
    void Update();
    void Shutdown();
    void RequestInternetServers(const CString& gameDirectory);
    void RequestLanServers();
    void RequestLobbies(const CString& mod, bool notFull, bool noPassword, const CString& tags, const CString& name);
    std::optional<SSteamGameEntry> ReadLobbyData(uint64_t lobby);
    bool JoinLobbyBlocking(uint64_t lobby);
    bool GetLobbyServer(uint64_t lobby, uint32_t& address, uint16_t& port, uint64_t& server);
    void LeaveCurrentLobby();
    void JoinGroupChat(uint32_t clanAccount);
    bool SendGroupChatMessage(int32_t chat, const CString& text);
    bool GetFriendAvatar(int32_t friendIndex, std::vector<uint8_t>& pixels, int32_t& width, int32_t& height);
    std::optional<CString> GetFriendName(int32_t friendIndex);
    bool IsFriendInThisGame(int32_t friendIndex, bool& inGame);

    bool IsHosting() const { return m_Hosting; }
    int32_t GetStatus() const { return m_Status; }
    const std::vector<CString>& GetTags() const { return m_Tags; }
    const CString& GetDescription() const { return m_Description; }
    uint64_t GetCurrentLobby() const { return m_CurrentLobby; }

private:
    CSteamMatchmaking() = default;

    uint32_t m_AppId = 0;
    bool m_Hosting = false;
    bool m_LogonPending = false;
    int32_t m_Status = STATUS_STARTING;
    uint16_t m_MaxMembers = MaxMembers;
    std::vector<CString> m_Tags;
    CString m_Mod;
    CString m_Version;
    CString m_Description;
    CString m_Name;
    bool m_PasswordProtected = false;
    bool m_Public = true;
    CString m_PasswordDigest;
    uint64_t m_CurrentLobby = 0;
};
