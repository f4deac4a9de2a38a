// Tests of the single-player session: what it executes, in which order, and the synchronised generator
// unlocked only while a command executes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "korvathlib/order/orderfactory.h"
#include "korvathlib/session/session.h"
#include "tests/korvathlib/order/ordertestcommand.h"
#include "tests/support/logcapture.h"

namespace {

class SessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearCommandPrototypes();
        RegisterCommandPrototype(std::make_unique<COrderTestCommand>());
        COrderTestCommand::Executions().clear();
        COrderTestCommand::Removed().clear();
        COrderTestCommand::DuringExecute() = nullptr;
        SetSyncRandomSeed(867);
        // Outside command execution the application keeps the generator locked.
        SetSyncRandomDisabled(1);
    }
    void TearDown() override
    {
        COrderTestCommand::DuringExecute() = nullptr;
        SetSyncRandomDisabled(0);
        ClearCommandPrototypes();
    }

    CSession m_Session{"InitialSession", "localhost"};
};

TEST_F(SessionTest, PostedCommandsRunInTheNextUpdateInPostingOrderAsParsedCopies)
{
    auto* posted = new COrderTestCommand(1);
    m_Session.PostCommand(posted);
    m_Session.PostCommand(new COrderTestCommand(2));
    m_Session.PostCommand(new COrderTestCommand(3));
    EXPECT_TRUE(COrderTestCommand::Executions().empty());

    EXPECT_TRUE(m_Session.Update());
    const auto& runs = COrderTestCommand::Executions();
    ASSERT_EQ(runs.size(), 3u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].value, int32_t(i) + 1);
        EXPECT_EQ(runs[i].identity, uint32_t(i) + 1);
        EXPECT_EQ(runs[i].sender, "InitialSession");
    }
    m_Session.Update();
    EXPECT_EQ(runs.size(), 3u);
}

TEST_F(SessionTest, SynchronisedGeneratorIsUnlockedOnlyWhileACommandExecutes)
{
    const int32_t countBefore = GetSyncRandomCount();
    EXPECT_EQ(GetSyncRandom(), 0);
    EXPECT_EQ(GetSyncRandomCount(), countBefore);

    m_Session.PostCommand(new COrderTestCommand(1));
    m_Session.PostCommand(new COrderTestCommand(2));
    m_Session.Update();

    const auto& runs = COrderTestCommand::Executions();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NE(runs[0].draw, 0);
    EXPECT_NE(runs[1].draw, runs[0].draw);
    EXPECT_EQ(GetSyncRandomCount(), countBefore + 2);
    EXPECT_TRUE(IsSyncRandomDisabled());
    EXPECT_EQ(GetSyncRandom(), 0);
    EXPECT_EQ(GetSyncRandomCount(), countBefore + 2);
}

TEST_F(SessionTest, InvalidCommandsAreDroppedWhenPostedAndSkippedWhenExecuted)
{
    CLogCapture log;
    m_Session.PostCommand(new COrderTestCommand(-1));
    m_Session.Update();
    EXPECT_TRUE(COrderTestCommand::Executions().empty());
    EXPECT_TRUE(log.Lines().empty());

    // Valid when posted, but the command before it removes the record it names.
    COrderTestCommand::DuringExecute() = [] {
        COrderTestCommand::DuringExecute() = nullptr;
        COrderTestCommand::Removed().insert(5);
    };
    m_Session.PostCommand(new COrderTestCommand(1));
    m_Session.PostCommand(new COrderTestCommand(5));
    m_Session.PostCommand(new COrderTestCommand(6));
    m_Session.Update();
    COrderTestCommand::Removed().clear();
    const auto& runs = COrderTestCommand::Executions();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].value, 1);
    EXPECT_EQ(runs[1].value, 6);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Attempted to execute invalid order with stamp 0");
}

TEST_F(SessionTest, CommandsPostedDuringExecutionWaitForTheNextFrame)
{
    COrderTestCommand::DuringExecute() = [this] {
        COrderTestCommand::DuringExecute() = nullptr;
        m_Session.PostCommand(new COrderTestCommand(20));
    };
    m_Session.PostCommand(new COrderTestCommand(10));
    m_Session.Update();
    ASSERT_EQ(COrderTestCommand::Executions().size(), 1u);
    m_Session.Update();
    ASSERT_EQ(COrderTestCommand::Executions().size(), 2u);
    EXPECT_EQ(COrderTestCommand::Executions()[1].value, 20);
}

TEST_F(SessionTest, UpdateFromInsideExecutionExecutesNothing)
{
    CLogCapture log;
    COrderTestCommand::DuringExecute() = [this] {
        COrderTestCommand::DuringExecute() = nullptr;
        EXPECT_TRUE(m_Session.IsInExecution());
        m_Session.Update();
    };
    m_Session.PostCommand(new COrderTestCommand(1));
    m_Session.PostCommand(new COrderTestCommand(2));
    m_Session.Update();
    EXPECT_EQ(COrderTestCommand::Executions().size(), 2u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Update within execution. Skipping.");
    EXPECT_FALSE(m_Session.IsInExecution());
}

TEST_F(SessionTest, ExceptionFromExecuteIsLoggedPassedOnAndRelocksTheGenerator)
{
    CLogCapture log;
    COrderTestCommand::DuringExecute() = [] { throw std::runtime_error("broken"); };
    m_Session.PostCommand(new COrderTestCommand(1));
    EXPECT_THROW(m_Session.Update(), std::runtime_error);
    EXPECT_TRUE(IsSyncRandomDisabled());
    EXPECT_FALSE(m_Session.IsInExecution());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("Command Caused Crash!pausegame=", 0), 0u);

    COrderTestCommand::DuringExecute() = nullptr;
    m_Session.PostCommand(new COrderTestCommand(2));
    m_Session.Update();
    EXPECT_EQ(COrderTestCommand::Executions().back().value, 2);
}

}  // namespace
