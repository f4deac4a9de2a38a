// Tests of the server list: every live server is in it once, in the order of construction.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "korvathlib/server/localserver.h"
#include "korvathlib/session/session.h"

namespace {

TEST(ServerListTest, ServersEnterWhenMadeAndLeaveWhenDestroyedInOrder)
{
    ASSERT_TRUE(GetServerList().empty());
    {
        // Each session makes its server.
        CSession first("first", "localhost");
        CSession second("second", "localhost");
        EXPECT_EQ(GetServerList().size(), 2u);

        auto a = std::make_unique<CLocalServer>(first);
        auto b = std::make_unique<CLocalServer>(first);
        auto c = std::make_unique<CLocalServer>(second);
        const std::vector<CServer*> tail(GetServerList().end() - 3, GetServerList().end());
        EXPECT_EQ(tail, (std::vector<CServer*>{a.get(), b.get(), c.get()}));

        a.reset();
        EXPECT_EQ(GetServerList().size(), 4u);
        const std::vector<CServer*> rest(GetServerList().end() - 2, GetServerList().end());
        EXPECT_EQ(rest, (std::vector<CServer*>{b.get(), c.get()}));
        c.reset();
        EXPECT_EQ(GetServerList().back(), b.get());
        EXPECT_EQ(std::count(GetServerList().begin(), GetServerList().end(), b.get()), 1);
    }
    EXPECT_TRUE(GetServerList().empty());
}

}  // namespace
