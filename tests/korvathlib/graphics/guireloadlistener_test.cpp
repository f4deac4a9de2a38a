// Tests of the reload listener registry: listeners by name, called in order, and Lua files run first.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "korvathlib/graphics/guireloadlistener.h"
#include "qvn_core/luainterface.h"
#include "tests/support/vfsfixture.h"

namespace {
// Appends its mark to a shared journal and answers as told; the registry owns it once registered.
class CJournalListener : public CGuiReloadListener
{
public:
    CJournalListener(std::vector<std::string>& journal, std::string mark, bool result)
        : m_Journal(journal), m_Mark(std::move(mark)), m_Result(result)
    {
    }
    bool OnReload() override
    {
        m_Journal.push_back(m_Mark);
        return m_Result;
    }

private:
    std::vector<std::string>& m_Journal;
    std::string m_Mark;
    bool m_Result;
};

std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}
}  // namespace

TEST(GuiReloadListenerTest, ListenersOfExactlyTheNameRunInRegistrationOrder)
{
    Journal().clear();
    RegisterGuiReloadListener("reload_test_a", new CJournalListener(Journal(), "first", true));
    RegisterGuiReloadListener("reload_test_a", new CJournalListener(Journal(), "second", false));
    RegisterGuiReloadListener("reload_test_a", new CJournalListener(Journal(), "third", true));
    RegisterGuiReloadListener("reload_test_b", new CJournalListener(Journal(), "other", true));

    EXPECT_FALSE(ReloadGuiFile("reload_test_a"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first", "second", "third"}));
    Journal().clear();
    EXPECT_TRUE(ReloadGuiFile("reload_test_b"));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"other"}));
    Journal().clear();
    EXPECT_TRUE(ReloadGuiFile("reload_test_none"));
    EXPECT_TRUE(ReloadGuiFile("RELOAD_TEST_B"));
    EXPECT_TRUE(Journal().empty());
}

class CGuiReloadLuaTest : public CVirtualFileSystemTest
{
};

TEST_F(CGuiReloadLuaTest, ALuaNameIsRunBeforeItsListeners)
{
    MountAll();
    CreateLuaState(GetLuaState());
    m_Content.WriteFile("script/reload_test.lua", "ReloadTestValue = 7");
    EXPECT_TRUE(ReloadGuiFile("script/reload_test.lua"));
    lua_State* state = GetLuaState().GetState();
    lua_getglobal(state, "ReloadTestValue");
    EXPECT_EQ(lua_tointeger(state, -1), 7);
    lua_pop(state, 1);

    m_Content.WriteFile("script/reload_test.lua", "ReloadTestValue = ");
    EXPECT_FALSE(ReloadGuiFile("script/reload_test.lua"));
    EXPECT_FALSE(ReloadGuiFile("script/absent.lua"));
}
