// Tests of the persistent object protocol: the member loop, error charging and logging, the after-read
// hook, the factory base, and input that must not take the program down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/persistent/persistentfactory.h"
#include "tests/support/bytes.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"

namespace {

std::vector<std::string> LoggedLines(const CLogCapture& log)
{
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.channel, uint32_t(LOG_KORVATH_ERROR));
        lines.push_back(line.text);
    }
    return lines;
}

TEST(PersistentTest, KnownMembersThenTheHookOnce)
{
    CTestRecord record;
    EXPECT_EQ(ReadRecord("count = 1 version = 2 }", record, false), 1);
    EXPECT_EQ(record.m_Count, 1);
    EXPECT_EQ(record.m_Version, 2u);
    EXPECT_EQ(record.m_MembersRead, 2);
    EXPECT_EQ(record.m_AfterReadCalls, 1);
}

TEST(PersistentTest, AnEmptyBlockRunsTheHookAtOnce)
{
    CTestRecord record;
    ReadRecord("}", record, false);
    EXPECT_EQ(record.m_MembersRead, 0);
    EXPECT_EQ(record.m_AfterReadCalls, 1);
}

TEST(PersistentTest, AFileWithoutClosingBraceIsReadToTheEnd)
{
    CTestRecord record;
    ReadRecord("count = 1\nversion = 2\n", record, false);
    EXPECT_EQ(record.m_Version, 2u);
    EXPECT_EQ(record.m_AfterReadCalls, 1);
}

TEST(PersistentTest, AnUnknownKeyIsLoggedSkippedAndStopsTheHook)
{
    CLogCapture log;
    CTestRecord record;
    ReadRecord("count = 1\nc = { d = { e = 1 } }\nversion = 2\n}", record, false, "common/test.txt");
    EXPECT_EQ(record.m_Count, 1);
    EXPECT_EQ(record.m_Version, 2u);
    EXPECT_EQ(record.m_AfterReadCalls, 0);
    EXPECT_EQ(LoggedLines(log),
              std::vector<std::string>{"Error: \"Unexpected token: c, near line: 2\" in file: \"common/test.txt\"\n"});
}

// A record whose after-read work must run whatever the block held.
class CRepairingRecord : public CTestRecord
{
public:
    bool RunsAfterReadOnErrors() const override { return true; }
};

TEST(PersistentTest, AnObjectThatAlwaysRepairsRunsTheHookOnceDespiteErrors)
{
    CLogCapture log;
    for (const char* text : {"count = 1\nc = 2\nversion = 2\n}", "count = 1 version = 2 }", "}"}) {
        SCOPED_TRACE(text);
        CRepairingRecord record;
        ReadRecord(text, record, false);
        EXPECT_EQ(record.m_AfterReadCalls, 1);
    }
}

TEST(PersistentTest, AMalformedValueKeepsTheMember)
{
    CLogCapture log;
    CTestRecord record;
    record.m_Count = 5;
    ReadRecord("count = x version = 3 }", record, false);
    EXPECT_EQ(record.m_Count, 5);
    EXPECT_EQ(record.m_Version, 3u);
    EXPECT_EQ(record.m_AfterReadCalls, 0);
    EXPECT_EQ(LoggedLines(log),
              std::vector<std::string>{"Error: \"Malformed token: x, near line: 1\" in file: \"test\"\n"});
}

TEST(PersistentTest, ErrorsAreChargedToTheObjectWhoseStatementMadeThem)
{
    CLogCapture log;
    CTestRecord record;
    ReadRecord("child = { count = bad }\nchild = { count = 2 }\ncount = 3\n}", record, false);
    ASSERT_EQ(record.m_Children.size(), 2u);
    EXPECT_EQ(record.m_Children[0]->m_AfterReadCalls, 0);
    EXPECT_EQ(record.m_Children[1]->m_AfterReadCalls, 1);
    EXPECT_EQ(record.m_AfterReadCalls, 1);
    EXPECT_EQ(record.m_Count, 3);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A file that repeats one error thousands of times logs it a hundred times and then says how many more.
TEST(PersistentTest, OneErrorRepeatedInAFileIsLoggedAHundredTimes)
{
    CLogCapture log;
    {
        CTestRecord record;
        std::string text;
        for (int i = 0; i < 250; ++i)
            text += "stray = 1 count = x ";
        ReadRecord(text + "version = 2 }", record, false, "common/big.txt");
        EXPECT_EQ(record.m_Version, 2u);
    }
    const std::vector<std::string> lines = LoggedLines(log);
    ASSERT_EQ(lines.size(), 202u);
    EXPECT_EQ(lines[0], "Error: \"Unexpected token: stray, near line: 1\" in file: \"common/big.txt\"\n");
    EXPECT_EQ(lines[1], "Error: \"Malformed token: x, near line: 1\" in file: \"common/big.txt\"\n");
    EXPECT_EQ(lines[199].substr(0, 21), "Error: \"Malformed tok");
    EXPECT_EQ(lines[200], "Error: \"Unexpected\" 150 more times in file: \"common/big.txt\", left out of the log\n");
    EXPECT_EQ(lines[201], "Error: \"Malformed\" 150 more times in file: \"common/big.txt\", left out of the log\n");

    // Each input has its own count.
    CLogCapture second;
    CTestRecord record;
    ReadRecord("stray = 1 }", record, false);
    EXPECT_EQ(LoggedLines(second).size(), 1u);
}

TEST(PersistentTest, AClosingBraceItemEndsABinaryObject)
{
    CTestRecord record;
    // count = 4, then }, then a statement that belongs to no one.
    const std::string bytes =
        Bytes({0xE0, 0x28, 1, 0, 0x0C, 0, 4, 0, 0, 0, 4, 0, 0xE0, 0x28, 1, 0, 0x0C, 0, 9, 0, 0, 0});
    ASSERT_EQ(FindTokenId("count"), 0x28E0);
    EXPECT_EQ(ReadRecord(bytes, record, true), 1);
    EXPECT_EQ(record.m_Count, 4);
}

TEST(PersistentTest, TheBaseFactoryReportsTheKeyAndMakesNothing)
{
    CByteBuffer* buffer = new CByteBuffer;
    const std::string text = "k = { a = 1 } next = 2";
    buffer->Append(text.data(), int32_t(text.size()));
    CParser parser(new CTextLexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true), "UNNAMED_SESSION", true);
    parser.ReadAssignment();
    CPersistentFactory factory;
    EXPECT_EQ(factory.Create(parser, parser.GetToklhs().GetKind()), nullptr);
    ASSERT_EQ(parser.GetErrors().size(), 1u);
    EXPECT_EQ(parser.GetErrors()[0].GetDescription(), "Unexpected token: k, near line: 1");
    parser.ReadAssignment();
    EXPECT_STREQ(parser.GetToklhs().GetText(), "next");
}

TEST(PersistentTest, NestingTooDeepIsReportedNotFollowed)
{
    CLogCapture log;
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "child={";
    text += "count=1";
    for (int i = 0; i < 100000; ++i)
        text += "}";
    text += " version = 7 }";
    CTestRecord record;
    ReadRecord(text, record, false);
    EXPECT_EQ(record.m_Version, 7u);
    size_t depth = 0;
    for (const CTestRecord* child = &record; !child->m_Children.empty(); child = child->m_Children[0].get())
        ++depth;
    EXPECT_EQ(depth, size_t(CParser::MaxObjectDepth));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Block nested too deeply token: child"), std::string::npos);
}

TEST(PersistentTest, RunningOutOfTokenIdsIsAnErrorNotACrash)
{
    // Fill the id space, as a long run over hostile input could.
    ClearTokenRegistry();
    for (int i = 0;; ++i) {
        try {
            GetOrAddTokenId("fill_" + ToString(i));
        } catch (const std::runtime_error&) {
            break;
        }
    }
    CLogCapture log;
    CTestRecord record;
    ReadRecord("flags = { fill_1 = yes brand_new_flag = yes fill_2 = no }\ncount = 3\n}", record, false);
    ClearTokenRegistry();
    EXPECT_EQ(record.m_Count, 3);
    EXPECT_EQ(record.m_Flags.m_Values.size(), 2u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "Error: \"Out of token space! token: brand_new_flag, near line: 1\" in file: \"test\"\n");
}

}  // namespace
