// Tests of flag sets: setting, clearing and dating flags, and the save form in text and binary, with the
// older block form and the blocks of other shapes it must stay in step with.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "source/gamestate/currentgamestate.h"
#include "source/script/flagregistry.h"
#include "source/script/flagset.h"
#include "tests/support/dates.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"

namespace {

// A world whose date the flag sets take as today.
class FlagSetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CCurrentGameState::Create().Init();
        SetToday("1066.9.15");
    }
    void TearDown() override { CCurrentGameState::Destroy(); }

    static void SetToday(const char* text) { CCurrentGameState::AccessInstance()->SetDate(DateOf(text)); }

    static int32_t Id(const char* name) { return FlagRegistry::GetId(CString("flag_set_test_") + name); }

    // The set's flags as (name, date text).
    static std::vector<std::pair<std::string, std::string>> Contents(const CFlagSet& set)
    {
        std::vector<std::pair<std::string, std::string>> contents;
        for (size_t i = 0; i < set.GetIds().size(); ++i)
            contents.emplace_back(FlagRegistry::GetName(set.GetIds()[i]), set.GetDates()[i].ToString());
        return contents;
    }
};

TEST_F(FlagSetTest, SettingAFlagAgainKeepsItsPlaceAndTakesTodaysDate)
{
    CFlagSet set;
    set.SetFlag(Id("a"));
    set.SetFlag(Id("b"));
    SetToday("1070.1.2");
    set.SetFlag(Id("a"));
    EXPECT_EQ(set.GetIds(), (std::vector<int32_t>{Id("a"), Id("b")}));
    EXPECT_EQ(set.GetFlagDate(Id("a")), DateOf("1070.1.2"));
    EXPECT_EQ(set.GetFlagDate(Id("b")), DateOf("1066.9.15"));
}

TEST_F(FlagSetTest, ClearingMovesTheLastFlagIntoTheFreedPlace)
{
    CFlagSet set;
    for (const char* name : {"a", "b", "c"})
        set.SetFlag(Id(name));
    set.ClearFlag(Id("a"));
    EXPECT_EQ(set.GetIds(), (std::vector<int32_t>{Id("c"), Id("b")}));
    EXPECT_EQ(set.GetDates().size(), 2u);
}

TEST_F(FlagSetTest, NoFlagAndAbsentFlagsChangeNothing)
{
    CFlagSet set;
    set.SetFlag(Id("a"));
    set.SetFlag(-1);
    set.ClearFlag(Id("never_set"));
    set.ClearFlag(-1);
    EXPECT_EQ(set.GetIds(), std::vector<int32_t>{Id("a")});
    EXPECT_EQ(set.GetFlagDate(Id("never_set")), Date_1_1_1);
    EXPECT_EQ(set.GetFlagDate(-1), Date_1_1_1);
}

TEST_F(FlagSetTest, WithoutAWorldAFlagIsDated111)
{
    CCurrentGameState::Destroy();
    CFlagSet set;
    set.SetFlag(Id("a"));
    EXPECT_EQ(set.GetFlagDate(Id("a")), Date_1_1_1);
}

TEST_F(FlagSetTest, WrittenNamesAndDatesReadBackEqualInBothForms)
{
    CFlagSet set;
    set.SetFlag(Id("crown_focus"));
    SetToday("1.1.1");
    set.SetFlag(Id("early"));
    SetToday("1200.12.31");
    set.SetFlag(FlagRegistry::GetId("flag set test with blanks"));
    set.SetFlag(FlagRegistry::GetId("flag_set_test_\xE9t\xE9"));
    // A long name is cut to what a token holds.
    set.SetFlag(FlagRegistry::GetId("flag_set_test_" + std::string(600, 'x')));
    // A flag whose name is empty is not written.
    set.SetFlag(FlagRegistry::GetId(""));

    const std::string text = WriteRecord(set, false);
    EXPECT_NE(text.find("\tflag_set_test_crown_focus=1066.9.15\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"flag set test with blanks\"=1200.12.31\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\t="), std::string::npos) << text;

    for (const bool binary : {false, true}) {
        CLogCapture capture;
        CFlagSet read;
        ReadRecord(WriteRecord(set, binary), read, binary);
        EXPECT_TRUE(capture.Lines().empty()) << binary;
        auto expected = Contents(set);
        expected.pop_back();
        expected.back().first.resize(511);
        EXPECT_EQ(Contents(read), expected) << binary;
        EXPECT_EQ(WriteRecord(read, binary), WriteRecord(set, binary)) << binary;
    }
    // The binary form carries the name and the date, with its line feed, as string tokens.
    const std::string binary = WriteRecord(set, true);
    EXPECT_NE(binary.find(std::string("\x0f\x00\x19\x00", 4) + "flag_set_test_crown_focus" +
                          std::string("\x01\x00\x0f\x00\x0a\x00", 6) + "1066.9.15\n"),
              std::string::npos);
}

TEST_F(FlagSetTest, ReadingKeepsRepeatsAndIgnoresAStatementKeyedByTheEqualsSign)
{
    CFlagSet read;
    ReadRecord("flag_set_test_a = 1070.2.3 flag_set_test_a = 1071.1.1 flag_set_test_b = nonsense", read, false);
    EXPECT_EQ(Contents(read), (std::vector<std::pair<std::string, std::string>>{
                                  {"flag_set_test_a", "1070.2.3"},
                                  {"flag_set_test_a", "1071.1.1"},
                                  {"flag_set_test_b", "1.1.1"},
                              }));
}

TEST_F(FlagSetTest, TheOlderBlockFormIsReadUpToItsOwnClosingBrace)
{
    using SContents = std::vector<std::pair<std::string, std::string>>;
    const struct
    {
        const char* text;
        int32_t malformed;
        SContents contents;
    } cases[] = {
        {"flag_set_test_a = { x = yes y = 1066.9.15 } flag_set_test_z = 1070.1.1",
         0,
         {{"flag_set_test_a", "1066.9.15"}, {"flag_set_test_z", "1070.1.1"}}},
        {"flag_set_test_a = { x = maybe y = 1066.9.15 } flag_set_test_z = 1070.1.1",
         1,
         {{"flag_set_test_a", "1066.9.15"}, {"flag_set_test_z", "1070.1.1"}}},
        // Shapes the form does not have: the set stays in step with what follows the block.
        {"flag_set_test_a = { } flag_set_test_z = 1070.1.1",
         0,
         {{"flag_set_test_a", "1.1.1"}, {"flag_set_test_z", "1070.1.1"}}},
        {"flag_set_test_a = { x = no } flag_set_test_z = 1070.1.1",
         0,
         {{"flag_set_test_a", "1.1.1"}, {"flag_set_test_z", "1070.1.1"}}},
        {"flag_set_test_a = { x = yes y = 1066.9.15 w = 2 v = 3 } flag_set_test_z = 1070.1.1",
         0,
         {{"flag_set_test_a", "1066.9.15"}, {"flag_set_test_z", "1070.1.1"}}},
        {"flag_set_test_a = { x = { q = 1 } y = 1066.9.15 } flag_set_test_z = 1070.1.1",
         1,
         {{"flag_set_test_a", "1066.9.15"}, {"flag_set_test_z", "1070.1.1"}}},
    };
    for (const auto& c : cases) {
        CLogCapture capture;
        CFlagSet read;
        ReadRecord(c.text, read, false);
        int32_t malformed = 0;
        for (const auto& line : capture.Lines())
            malformed += line.text.find("Malformed") != std::string::npos;
        EXPECT_EQ(malformed, c.malformed) << c.text;
        EXPECT_EQ(Contents(read), c.contents) << c.text;
    }
}

}  // namespace
