// Tests of the Steam matchmaking object without Steam: it is unavailable and refuses every Steam call,
// while the tags, addresses and status texts it builds for Steam are right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/steammatchmaking.h"

namespace {

TEST(SteamMatchmakingTest, WithoutSteamNothingIsAvailable)
{
    CSteamMatchmaking& steam = CSteamMatchmaking::Instance();
    EXPECT_FALSE(steam.IsAvailable());
    uint32_t address = 0;
    uint16_t port = 0;
    uint64_t server = 0;
    // A lobby id of the public universe.
    const uint64_t lobby = (uint64_t(1) << 56) | (uint64_t(8) << 52) | (uint64_t(0x40000) << 32) | 77;
    EXPECT_FALSE(steam.JoinLobbyBlocking(lobby));
    EXPECT_FALSE(steam.GetLobbyServer(lobby, address, port, server));
    EXPECT_FALSE(steam.ReadLobbyData(lobby).has_value());
    EXPECT_FALSE(steam.SendGroupChatMessage(0, "hello"));
    EXPECT_FALSE(steam.GetFriendName(0).has_value());
    std::vector<uint8_t> pixels;
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_FALSE(steam.GetFriendAvatar(0, pixels, width, height));
    bool inGame = true;
    EXPECT_FALSE(steam.IsFriendInThisGame(0, inGame));
    EXPECT_FALSE(inGame);
    EXPECT_EQ(steam.GetCurrentLobby(), 0u);

    steam.ConfigureGameServer("vellmar", "1.0", "Game of Aldwin", false, "", {"Varrow", "Sea\xDE"}, "digest");
    EXPECT_EQ(steam.GetDescription(), "vellmar");
    EXPECT_EQ(steam.GetTags(), (std::vector<CString>{"varrow", "sea\xFE"}));
    EXPECT_EQ(steam.GetStatus(), CSteamMatchmaking::STATUS_STARTING);
    steam.StartHosting();
    EXPECT_TRUE(steam.IsHosting());
    steam.Shutdown();
    EXPECT_FALSE(steam.IsHosting());
}

TEST(SteamMatchmakingTest, GameTagsAreBuiltAndReadPartByPart)
{
    EXPECT_EQ(CSteamMatchmaking::BuildGameTags(1, "1.2", {"varrow", "esmer"}, "abc"), "RUNNING;1.2;varrow,esmer;abc");
    EXPECT_EQ(CSteamMatchmaking::BuildGameTags(0, "1.2", {}, "abc"), "STARTING;1.2;abc");
    struct SCase
    {
        const char* tags;
        int32_t status;
        const char* version;
        const char* list;
        const char* digest;
    };
    const SCase cases[] = {
        {"RUNNING;1.2;;digest", 1, "1.2", "", "digest"},
        {"STARTING;1.2;a,b;d;more", 0, "1.2", "a,b", "d;more"},
        {"RUNNING;1.2;digest", 1, "1.2", "", "digest"},
        {"RUNNING;x", 1, "", "", "x"},
        {"PAUSED", 2, "", "", "PAUSED"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.tags);
        SSteamGameEntry entry;
        CSteamMatchmaking::ReadGameTags(c.tags, entry);
        EXPECT_EQ(entry.status, c.status);
        EXPECT_EQ(entry.version, c.version);
        EXPECT_EQ(entry.tags, c.list);
        EXPECT_EQ(entry.passwordDigest, c.digest);
    }
    SSteamGameEntry longDigest;
    CSteamMatchmaking::ReadGameTags("RUNNING;1;" + std::string(300, 'f'), longDigest);
    EXPECT_EQ(longDigest.passwordDigest.size(), 128u);
}

TEST(SteamMatchmakingTest, AddressesStayValidForFourCalls)
{
    const char* first = CSteamMatchmaking::FormatAddress(0x0A000102, 1634);
    EXPECT_STREQ(first, "10.0.1.2:1634");
    const char* second = CSteamMatchmaking::FormatAddress(0xC0A80001, 80);
    CSteamMatchmaking::FormatAddress(1, 1);
    CSteamMatchmaking::FormatAddress(2, 2);
    EXPECT_STREQ(first, "10.0.1.2:1634");
    EXPECT_STREQ(second, "192.168.0.1:80");
    CSteamMatchmaking::FormatAddress(3, 3);
    EXPECT_STREQ(first, "0.0.0.3:3");
}

TEST(SteamMatchmakingTest, LobbyIdsAreChatAccountsWithTheLobbyFlag)
{
    const uint64_t universe = uint64_t(1) << 56;
    EXPECT_TRUE(CSteamMatchmaking::IsLobbyId(universe | (uint64_t(8) << 52) | (uint64_t(0x40000) << 32) | 5));
    EXPECT_FALSE(CSteamMatchmaking::IsLobbyId(universe | (uint64_t(8) << 52) | 5));
    EXPECT_FALSE(CSteamMatchmaking::IsLobbyId(universe | (uint64_t(1) << 52) | (uint64_t(0x40000) << 32) | 5));
}

}  // namespace
