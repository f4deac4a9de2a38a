// Tests of the command envelope, the text form of commands and the order factory's prototype table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/order/orderfactory.h"
#include "qvn_core/bytebuffer.h"
#include "tests/korvathlib/order/ordertestcommand.h"
#include "tests/support/logcapture.h"

namespace {

// A parser over script text, reading as the named session.
std::unique_ptr<CParser> OrderTextParser(const std::string& text, const CString& session = "UNNAMED_SESSION")
{
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    return std::make_unique<CParser>(new CTextLexer(file, true), session, true);
}

std::unique_ptr<CGameCommand> ReadOneCommand(const std::string& text, const CString& session = "UNNAMED_SESSION")
{
    auto parser = OrderTextParser(text, session);
    return ReadCommand(*parser);
}

class GameCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearCommandPrototypes();
        RegisterCommandPrototype(std::make_unique<COrderTestCommand>());
    }
    void TearDown() override { ClearCommandPrototypes(); }
};

TEST_F(GameCommandTest, NewCommandWritesItsUnstampedEnvelopeWithoutChecksumKeys)
{
    EXPECT_EQ(std::string(WriteCommandText(COrderTestCommand(7)).c_str()),
              "pausegame=\n{\n\ttickstamp=65535\n\tistargetasynchronous=no\n\tidentity=0\n\tvalue=7\n}\n");
}

TEST_F(GameCommandTest, TickstampIsWrittenAsAnUnsigned16BitNumber)
{
    COrderTestCommand command(1);
    for (const auto& [stamp, text] : {std::pair<int16_t, const char*>{-1, "tickstamp=65535"},
                                      {-32768, "tickstamp=32768"},
                                      {0, "tickstamp=0"},
                                      {32767, "tickstamp=32767"}}) {
        command.SetTickstamp(stamp);
        const std::string written = WriteCommandText(command).c_str();
        EXPECT_NE(written.find(text), std::string::npos) << written;
        const auto read = ReadOneCommand(written);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetTickstamp(), stamp);
    }
}

TEST_F(GameCommandTest, EveryEnvelopeMemberReadsBackIntoAnEqualCommand)
{
    COrderTestCommand command(42);
    command.SetTickstamp(-2);
    command.SetIdentity(4000000000u);
    command.GetPreExecutionChecksums() = {1066, 4294967289u, 0, 2147483647};
    command.GetPostExecutionChecksums() = {2147483648u};
    command.SetSenderMachineId(3);
    const CString text = WriteCommandText(command);

    CLogCapture log;
    const auto read = ReadOneCommand(text.c_str(), "ingame_session");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_NE(read.get(), FindCommandPrototype(COrderTestCommand::Keyword));
    EXPECT_EQ(read->GetType(), COrderTestCommand::Keyword);
    EXPECT_EQ(std::string(WriteCommandText(*read).c_str()), text.c_str());
    EXPECT_EQ(read->GetIdentity(), 4000000000u);
    EXPECT_EQ(read->GetTickstamp(), -2);
    EXPECT_EQ(read->GetSenderName(), "ingame_session");
    EXPECT_EQ(read->GetPreExecutionChecksums(), command.GetPreExecutionChecksums());
    EXPECT_EQ(read->GetSenderMachineId(), 3u);
}

TEST_F(GameCommandTest, CopiesKeepEveryMemberButTheSenderName)
{
    COrderTestCommand command(3);
    command.SetSenderName("InitialSession");
    command.SetIdentity(9);
    command.SetTargetAddress(0x7f000001);
    command.SetTargetPort(1638);
    const std::unique_ptr<CGameCommand> clone(command.Clone(""));
    EXPECT_EQ(clone->GetSenderName(), "");
    EXPECT_EQ(clone->GetTargetAddress(), 0x7f000001);
    EXPECT_EQ(clone->GetTargetPort(), 1638);
    EXPECT_EQ(std::string(WriteCommandText(*clone).c_str()), WriteCommandText(command).c_str());
}

TEST_F(GameCommandTest, EnvelopeValuesFromOutsideAreCheckedBeforeUse)
{
    struct SCase
    {
        const char* members;
        int16_t tickstamp;
        bool asynchronous;
        uint32_t identity;
        bool reported;
    };
    const SCase cases[] = {
        {"tickstamp=65535", -1, false, 0, false},
        {"tickstamp=32768", -32768, false, 0, false},
        {"tickstamp=65536", 0, false, 0, true},
        {"tickstamp=-40000", 0, false, 0, true},
        {"tickstamp=soon", 0, false, 0, true},
        {"tickstamp={ 1 2 }", 0, false, 0, true},
        {"istargetasynchronous=maybe", -1, false, 0, true},
        {"istargetasynchronous=yes", -1, true, 0, false},
        {"identity=12 identity=-1", -1, false, 4294967295u, false},
        {"identity=x", -1, false, 0, true},
        {"colour=red", -1, false, 0, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.members);
        CLogCapture log;
        const auto command = ReadOneCommand(std::string("pausegame={ ") + c.members + " value=5 }");
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->GetTickstamp(), c.tickstamp);
        EXPECT_EQ(command->IsTargetAsynchronous(), c.asynchronous);
        EXPECT_EQ(command->GetIdentity(), c.identity);
        EXPECT_EQ(static_cast<COrderTestCommand&>(*command).m_Value, 5);
        EXPECT_EQ(!log.Lines().empty(), c.reported);
    }
}

TEST_F(GameCommandTest, ChecksumListsWithBadEntriesStillReadTheRest)
{
    CLogCapture log;
    const auto command = ReadOneCommand("pausegame={ pre_execution_checksums={ 1 x 3 } post_execution_checksums=4 }");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetPreExecutionChecksums(), (std::vector<uint32_t>{1, 0, 3}));
    EXPECT_TRUE(command->GetPostExecutionChecksums().empty());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(GameCommandTest, UnknownCommandKeywordIsLoggedOnceAndSkipped)
{
    CLogCapture log;
    auto parser = OrderTextParser("startgame={ tickstamp=1 value={ 2 } } pausegame={ value=9 }");
    EXPECT_EQ(ReadCommand(*parser), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Couldn't find command startgame");
    EXPECT_EQ(log.Lines()[0].channel, uint32_t(LOG_KERNEL_RELEASE));
    const auto next = ReadCommand(*parser);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(static_cast<COrderTestCommand&>(*next).m_Value, 9);
}

TEST_F(GameCommandTest, CommandKeywordWithoutABlockIsNoCommand)
{
    auto parser = OrderTextParser("pausegame=5");
    EXPECT_EQ(ReadCommand(*parser), nullptr);
    EXPECT_TRUE(parser->HasErrors());
}

TEST_F(GameCommandTest, EachTypeFindsItsOwnPrototypeAndALaterOneReplacesIt)
{
    // 10466 and 10977 share a bucket of a 511-bucket table.
    class CSecondCommand : public COrderTestCommand
    {
    public:
        explicit CSecondCommand(int32_t type) { m_Type = type; }
        int32_t GetType() const override { return m_Type; }
        int32_t m_Type;
    };
    RegisterCommandPrototype(std::make_unique<CSecondCommand>(COrderTestCommand::Keyword + 511));
    const CGameCommand* first = FindCommandPrototype(COrderTestCommand::Keyword);
    const CGameCommand* second = FindCommandPrototype(COrderTestCommand::Keyword + 511);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetType(), COrderTestCommand::Keyword);
    EXPECT_EQ(second->GetType(), COrderTestCommand::Keyword + 511);

    RegisterCommandPrototype(std::make_unique<CSecondCommand>(COrderTestCommand::Keyword));
    EXPECT_NE(FindCommandPrototype(COrderTestCommand::Keyword), first);
}

TEST_F(GameCommandTest, NothingDecodesBeforeThePrototypesAreRegistered)
{
    ClearCommandPrototypes();
    CLogCapture log;
    EXPECT_EQ(ReadOneCommand("pausegame={ value=1 }"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
