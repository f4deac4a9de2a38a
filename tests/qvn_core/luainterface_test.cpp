// Tests of running Lua data files in the restricted state and of the Lua error reports.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <luabind/object.hpp>

#include "korvathlib/base/log/logchannel.h"
#include "qvn_core/exception.h"
#include "qvn_core/luainterface.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {
class CLuaInterfaceTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
        CreateLuaState(m_Lua);
    }

    int32_t Run(const std::string& chunk, const CString& function = "")
    {
        m_Content.WriteFile("common/test.lua", chunk);
        return RunLuaFile(m_Lua, "common/test.lua", function);
    }

    CLuaStateHolder m_Lua;
};

int ReportFromLua(lua_State* state)
{
    lua_pushstring(state, "reported");
    ReportLuaError(state);
    return 0;
}

TEST_F(CLuaInterfaceTest, DataFileTablesAreReadBack)
{
    CLogCapture capture;
    ASSERT_EQ(Run("NDefines = { diplomacy = { MAX = 25, NAME = 'x' .. string.upper('y'), ROOT = math.floor(2.5) } }\n"
                  "table.insert(NDefines.diplomacy, 7)\n"),
              0);
    EXPECT_TRUE(capture.Lines().empty());
    lua_State* state = m_Lua.GetState();
    const luabind::object diplomacy = luabind::globals(state)["NDefines"]["diplomacy"];
    EXPECT_EQ(luabind::object_cast<int>(diplomacy["MAX"]), 25);
    EXPECT_EQ(luabind::object_cast<std::string>(diplomacy["NAME"]), "xY");
    EXPECT_EQ(luabind::object_cast<int>(diplomacy["ROOT"]), 2);
    EXPECT_EQ(luabind::object_cast<int>(diplomacy[1]), 7);
}

TEST_F(CLuaInterfaceTest, SyntaxErrorLogsOneLineWithoutTrace)
{
    CLogCapture capture;
    EXPECT_EQ(Run("x = = 1\n"), LUA_ERRSYNTAX);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].channel, LOG_KERNEL_RELEASE);
    EXPECT_EQ(capture.Lines()[0].file, "luainterface.cpp");
    EXPECT_EQ(capture.Lines()[0].text,
              "\nLUA Error: [string \"common/test.lua\"]:1: unexpected symbol near '=' - no script source to reload\n");

    EXPECT_EQ(Run("error('bad value')\n"), LUA_ERRRUN);
    EXPECT_EQ(capture.Lines().back().text,
              "\nLUA Error: [string \"common/test.lua\"]:1: bad value - no script source to reload\n");
}

TEST_F(CLuaInterfaceTest, OutsideLibrariesAreAbsent)
{
    const char* chunks[][2] = {
        {"io.open('x', 'w')", "attempt to index global 'io' (a nil value)"},
        {"os.execute('true')", "attempt to index global 'os' (a nil value)"},
        {"package.loadlib('x', 'y')", "attempt to index global 'package' (a nil value)"},
        {"debug.getinfo(1)", "attempt to index global 'debug' (a nil value)"},
        {"require('x')", "attempt to call global 'require' (a nil value)"},
        {"dofile('x')", "attempt to call global 'dofile' (a nil value)"},
        {"loadfile('x')", "attempt to call global 'loadfile' (a nil value)"},
        {"load('return 1')", "attempt to call global 'load' (a nil value)"},
        {"loadstring('return 1')", "attempt to call global 'loadstring' (a nil value)"},
    };
    for (const auto& chunk : chunks) {
        CLogCapture capture;
        EXPECT_EQ(Run(chunk[0]), LUA_ERRRUN) << chunk[0];
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_NE(capture.Lines()[0].text.find(chunk[1]), std::string::npos) << capture.Lines()[0].text;
    }
}

TEST_F(CLuaInterfaceTest, PrecompiledChunksAreRefused)
{
    lua_State* compiler = luaL_newstate();
    ASSERT_EQ(luaL_loadstring(compiler, "x = 1"), LUA_OK);
    std::string bytecode;
    lua_dump(
        compiler,
        [](lua_State*, const void* data, size_t size, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            return 0;
        },
        &bytecode);
    lua_close(compiler);
    CLogCapture capture;
    EXPECT_NE(Run(bytecode), 0);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("attempt to load a binary chunk"), std::string::npos);
}

TEST_F(CLuaInterfaceTest, NamedFunctionRunsAndItsFailureIsOnlyLogged)
{
    CLogCapture capture;
    EXPECT_EQ(Run("function Setup() Done = 5 end", "Setup"), 0);
    lua_getglobal(m_Lua.GetState(), "Done");
    EXPECT_EQ(lua_tointeger(m_Lua.GetState(), -1), 5);
    lua_pop(m_Lua.GetState(), 1);
    EXPECT_TRUE(capture.Lines().empty());

    EXPECT_EQ(Run("function Setup() error('in setup') end", "Setup"), 0);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("in setup"), std::string::npos);
    EXPECT_EQ(Run("x = 1", "Missing"), 0);
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST_F(CLuaInterfaceTest, AFailingLookUpOfTheNamedFunctionIsOnlyLogged)
{
    CLogCapture capture;
    EXPECT_EQ(Run("setmetatable(_G, {__index = function() error('no such global') end})", "Setup"), 0);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("no such global"), std::string::npos) << capture.Lines()[0].text;
    EXPECT_EQ(lua_gettop(m_Lua.GetState()), 0);
}

TEST_F(CLuaInterfaceTest, MissingFileThrows)
{
    CLogCapture capture;
    EXPECT_THROW(RunLuaFile(m_Lua, "common/none.lua", ""), CFileException);
}

TEST_F(CLuaInterfaceTest, TraceHasOneLinePerActiveFunctionOutermostFirst)
{
    lua_register(m_Lua.GetState(), "report", ReportFromLua);
    CLogCapture capture;
    EXPECT_EQ(Run("function inner()\n report()\nend\nfunction outer()\n inner()\nend\nouter()\n"), 0);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "\nLUA Error: reported - no script source to reload\n"
                                       "common/test.lua:7\n"
                                       "\touter - common/test.lua:5\n"
                                       "\t\tinner - common/test.lua:2\n"
                                       "\t\t\treport - =[C]:-1\n");
}

// A chunk that loops or keeps allocating is stopped, and its file and the limit are logged.
TEST_F(CLuaInterfaceTest, RunawayChunksAreStoppedAtTheirLimits)
{
    m_Lua.SetLimits(1'000'000, int64_t(8) << 20);
    const char* cases[][2] = {
        {"while true do end", "stopped after the instruction limit of 1000000 Lua instructions"},
        {"function f() return 1 + f() end f()", "stopped at the memory limit of 8 MB"},
        {"while true do pcall(function() while true do end end) end", "instruction limit of 1000000"},
        {"t = {} i = 0 while true do i = i + 1 t[i] = string.rep('x', 1000) .. i end",
         "stopped at the memory limit of 8 MB"},
        {"s = 'x' while true do s = s .. s end", "stopped at the memory limit of 8 MB"},
        {"while true do pcall(string.rep, 'x', 2 ^ 30) end", "instruction limit of 1000000"},
        {"setmetatable({}, {__gc = function() while true do end end})", "__gc are not allowed"},
    };
    for (const auto& c : cases) {
        CreateLuaState(m_Lua);
        CLogCapture capture;
        EXPECT_NE(Run(c[0]), 0) << c[0];
        ASSERT_EQ(capture.Lines().size(), 1u) << c[0];
        const std::string& text = capture.Lines()[0].text;
        EXPECT_NE(text.find("common/test.lua"), std::string::npos) << text;
        EXPECT_NE(text.find(c[1]), std::string::npos) << c[0] << ": " << text;
        EXPECT_EQ(lua_gettop(m_Lua.GetState()), 0);
    }
    // The state goes on: what the stopped chunk left is collected, and each file has a fresh budget.
    CLogCapture capture;
    EXPECT_NE(Run(cases[3][0]), 0);
    EXPECT_EQ(Run("t = nil collectgarbage() x = 0 for i = 1, 40000 do x = x + i end"), 0);
    EXPECT_EQ(Run("n = 0 for i = 1, 40000 do n = n + 1 end"), 0);
}

TEST_F(CLuaInterfaceTest, TheDefaultLimitsStopALoopOfTheSharedState)
{
    CLuaStateHolder& shared = GetLuaState();
    CreateLuaState(shared);
    m_Content.WriteFile("common/defines.lua", "NDefines = {}\nwhile true do end\n");
    CLogCapture capture;
    EXPECT_EQ(RunLuaFile(shared, "common/defines.lua", ""), LUA_ERRRUN);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find("common/defines.lua: stopped after the instruction limit of " +
                                           std::to_string(LUA_INSTRUCTION_LIMIT)),
              std::string::npos)
        << capture.Lines()[0].text;
}

TEST(ExtractScriptPath, FromScriptFolderToTheNextLuaExtension)
{
    const char* cases[][2] = {
        {"error in game\\script\\ai\\main.lua:12: x", "script\\ai\\main.lua"},
        {"script\\a.txt then b.lua", "script\\a.txt then b.lua"},
        {"script/ai/main.lua", ""},
        {"x.lua before script\\y", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractScriptPath(c[0]), c[1]) << c[0];
}

TEST(ReportLuaError, ScriptPathSuppressesTheReloadNote)
{
    CLuaStateHolder holder;
    CreateLuaState(holder);
    CLogCapture capture;
    lua_pushstring(holder.GetState(), "failed in script\\main.lua");
    ReportLuaError(holder.GetState());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "\nLUA Error: failed in script\\main.lua\n");
    EXPECT_EQ(lua_gettop(holder.GetState()), 0);
}

TEST_F(CLuaInterfaceTest, AnErrorThatIsNoTextIsReportedByItsType)
{
    CLogCapture capture;
    EXPECT_EQ(Run("error({})\n"), LUA_ERRRUN);
    EXPECT_EQ(Run("error()\n"), LUA_ERRRUN);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "\nLUA Error: (error object is a table value) - no script source to reload\n");
    EXPECT_EQ(capture.Lines()[1].text, "\nLUA Error: (error object is a nil value) - no script source to reload\n");
    EXPECT_EQ(lua_gettop(m_Lua.GetState()), 0);
}

TEST(GetLuaState, IsSharedAndRestricted)
{
    CLuaStateHolder& shared = GetLuaState();
    EXPECT_EQ(&shared, &GetLuaState());
    lua_getglobal(shared.GetState(), "io");
    EXPECT_TRUE(lua_isnil(shared.GetState(), -1));
    lua_pop(shared.GetState(), 1);
}

}  // namespace
