// Tests of the local host cache: the system is asked until it answers and then never again, and a host
// named "localhost" has the address 0.0.0.0.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <string>
#include <vector>

#include "korvathlib/server/localhostcache.h"

namespace {

// What the stand-in system answers, and what it was asked.
struct SFakeSystem
{
    std::vector<CString> names;
    size_t nameQueries = 0;
    std::vector<CString> resolved;
    bool resolves = true;
};
SFakeSystem FakeSystem;

bool FakeHostName(CString& name)
{
    const size_t query = FakeSystem.nameQueries++;
    if (query >= FakeSystem.names.size() || FakeSystem.names[query].empty())
        return false;
    name = FakeSystem.names[query];
    return true;
}

bool FakeAddress(const CString& name, uint32_t& address)
{
    FakeSystem.resolved.push_back(name);
    if (!FakeSystem.resolves)
        return false;
    in_addr parsed = {};
    inet_pton(AF_INET, "10.20.30.40", &parsed);
    address = parsed.s_addr;
    return true;
}

class LocalHostCacheTest : public testing::Test
{
protected:
    void SetUp() override { FakeSystem = SFakeSystem(); }
    CLocalHostCache m_Cache{FakeHostName, FakeAddress};
};

TEST_F(LocalHostCacheTest, TheNameIsAskedForUntilTheSystemAnswersThenKept)
{
    FakeSystem.names = {"", "varrow-keep", "esmer-hall"};
    EXPECT_EQ(m_Cache.GetName(), "");
    EXPECT_EQ(m_Cache.GetName(), "varrow-keep");
    // The machine's name changed, but the cache keeps its answer.
    EXPECT_EQ(m_Cache.GetName(), "varrow-keep");
    EXPECT_EQ(FakeSystem.nameQueries, 2u);
}

TEST_F(LocalHostCacheTest, AHostNamedLocalhostHasTheAddress0000WithoutALookUp)
{
    FakeSystem.names = {"localhost"};
    EXPECT_EQ(m_Cache.GetAddress(), "0.0.0.0");
    EXPECT_EQ(m_Cache.GetAddress(), "0.0.0.0");
    EXPECT_TRUE(FakeSystem.resolved.empty());
}

TEST_F(LocalHostCacheTest, OtherNamesAreResolvedOnceAndKept)
{
    FakeSystem.names = {"localhostess"};
    EXPECT_EQ(m_Cache.GetAddress(), "10.20.30.40");
    EXPECT_EQ(m_Cache.GetAddress(), "10.20.30.40");
    EXPECT_EQ(FakeSystem.resolved, std::vector<CString>{"localhostess"});
}

TEST_F(LocalHostCacheTest, ANameWithoutAddressIsTriedAgainLater)
{
    FakeSystem.names = {"varrow-keep"};
    FakeSystem.resolves = false;
    EXPECT_EQ(m_Cache.GetAddress(), "");
    FakeSystem.resolves = true;
    EXPECT_EQ(m_Cache.GetAddress(), "10.20.30.40");
    EXPECT_EQ(FakeSystem.resolved.size(), 2u);
}

TEST_F(LocalHostCacheTest, WithoutANameThereIsNoAddress)
{
    EXPECT_EQ(m_Cache.GetAddress(), "");
    EXPECT_TRUE(FakeSystem.resolved.empty());
}

TEST(LocalHostSystemTest, DottedAddressesResolveWithoutTheNetwork)
{
    uint32_t address = 0;
    ASSERT_TRUE(QuerySystemAddress("127.0.0.1", address));
    char text[INET_ADDRSTRLEN] = {};
    in_addr value = {};
    value.s_addr = address;
    EXPECT_STREQ(inet_ntop(AF_INET, &value, text, sizeof(text)), "127.0.0.1");
    CString name;
    EXPECT_TRUE(QuerySystemHostName(name));
    EXPECT_FALSE(name.empty());
}

}  // namespace
