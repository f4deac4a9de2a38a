// Tests of a province's technology levels: refused and accepted changes, the save block and the history's
// level and progress lists, the modifier the levels give, and the checksum.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/bytebuffer.h"
#include "source/technology/provincetechnology.h"
#include "source/technology/technologydatabase.h"
#include "tests/support/fixed.h"
#include "tests/support/textparser.h"

namespace {

// levy_size is fixed kind 4.
constexpr int32_t LevySize = 4;

class ProvinceTechnologyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CTechnologyDatabase::Instance().Read(*TextParser("TECH_GROUP_MILITARY = {\n"
                                                         "  TECH_A = { modifier = { levy_size = 0.2 } }\n"
                                                         "  TECH_B = { modifier = { levy_size = 0.4 } }\n"
                                                         "}\n"
                                                         "TECH_GROUP_ECONOMY = { TECH_C = { } }\n"));
    }
    void TearDown() override { CTechnologyDatabase::Instance().Read(*TextParser("")); }

    static void Read(CProvinceTechnology& technology, const std::string& text) { technology.Read(*TextParser(text)); }
};

TEST_F(ProvinceTechnologyTest, AChangeThatWouldLeaveTheRangeIsRefusedNotClamped)
{
    struct SCase
    {
        int32_t start;
        int32_t amount;
        int32_t level;
        bool result;
    };
    const SCase cases[] = {{7800, 500, 7800, false}, {7800, 200, 8000, true}, {200, -300, 200, false},
                           {200, -200, 0, false},    {1200, -300, 900, true}, {1200, 500, 1700, false}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(std::to_string(test.start) + " + " + std::to_string(test.amount));
        CProvinceTechnology technology;
        ASSERT_EQ(technology.CountLevels(), 3);
        ASSERT_TRUE(technology.AddToLevel(1, Fixed(test.start)) || test.start < 1000);
        technology.RecalcModifier();
        EXPECT_EQ(technology.AddToLevel(1, Fixed(test.amount)), test.result);
        EXPECT_EQ(technology.GetLevel(1).GetRaw(), test.level);
        const bool changed = test.level != test.start;
        EXPECT_EQ(technology.GetGrowth(1), changed ? test.start + test.amount : test.start);
        EXPECT_EQ(technology.IsDirty(), changed);
    }
    CProvinceTechnology technology;
    EXPECT_FALSE(technology.AddToLevel(3, Fixed(100))) << "beyond the list";
    EXPECT_EQ(technology.GetLevel(-1).GetRaw(), 0);
    EXPECT_EQ(technology.GetLevel(3).GetRaw(), 0);
}

TEST_F(ProvinceTechnologyTest, LevelAndProgressListsReadInEitherOrder)
{
    for (const char* text : {"level = { 3 1 } progress = { 5 }", "progress = { 5 } level = { 3 1 }"}) {
        SCOPED_TRACE(text);
        CProvinceTechnology technology;
        technology.AddToLevel(2, Fixed(2700));
        Read(technology, text);
        EXPECT_EQ(technology.GetLevel(0).GetRaw(), 3500);
        EXPECT_EQ(technology.GetLevel(1).GetRaw(), 1000);
        // A list shorter than the technologies keeps the levels of the rest.
        EXPECT_EQ(technology.GetLevel(2).GetRaw(), 2700);
        EXPECT_FALSE(technology.IsDirty()) << "the modifier is rebuilt after each list";
    }
}

TEST_F(ProvinceTechnologyTest, TheSavedLevelsReplaceTheListAndATokenThatIsNoNumberGivesZero)
{
    CProvinceTechnology technology;
    Read(technology, "tech_levels = { 1.500 many 2.250 }");
    EXPECT_EQ(technology.GetLevel(0).GetRaw(), 1500);
    EXPECT_EQ(technology.GetLevel(1).GetRaw(), 0);
    EXPECT_EQ(technology.GetLevel(2).GetRaw(), 2250);

    // Written and read back, the block is the same.
    CByteBuffer bytes;
    CMemoryFile file(&bytes, true, FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    technology.WriteMembers(writer);
    const std::string text(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetLength()));
    EXPECT_NE(text.find("tech_levels"), std::string::npos) << text;
    CProvinceTechnology copy;
    Read(copy, text);
    for (int32_t index = 0; index < 3; ++index)
        EXPECT_EQ(copy.GetLevel(index), technology.GetLevel(index)) << index;
}

TEST_F(ProvinceTechnologyTest, AnotherKeyIsReportedAndSkipped)
{
    CProvinceTechnology technology;
    auto parser = TextParser("levels = { 1 2 } level = { 2 }");
    technology.Read(*parser);
    EXPECT_TRUE(parser->HasReportedError());
    EXPECT_EQ(technology.GetLevel(0).GetRaw(), 2000);
}

TEST_F(ProvinceTechnologyTest, TheModifierIsEachTechnologysShareOfItsLevelEight)
{
    CProvinceTechnology technology;
    EXPECT_EQ(technology.GetModifier().GetKey(), "PROVINCE_TECHNOLOGY");
    technology.AddToLevel(0, Fixed(4000));
    EXPECT_TRUE(technology.IsDirty());
    technology.RecalcModifier();
    EXPECT_FALSE(technology.IsDirty());
    EXPECT_EQ(technology.GetModifier().GetValue(LevySize).GetRaw(), 100);
    technology.AddToLevel(1, Fixed(2000));
    technology.RecalcModifier();
    EXPECT_EQ(technology.GetModifier().GetValue(LevySize).GetRaw(), 200);
    EXPECT_EQ(technology.GetModifier().GetSources().size(), 2u);

    // Levels that do not match the database give an empty modifier and stay dirty.
    Read(technology, "tech_levels = { 8.000 }");
    EXPECT_TRUE(technology.IsDirty());
    EXPECT_EQ(technology.GetModifier().GetValue(LevySize).GetRaw(), 0);
}

TEST_F(ProvinceTechnologyTest, TheChecksumCoversTheLevelsAndGrowthOnly)
{
    CProvinceTechnology first;
    CProvinceTechnology second;
    EXPECT_EQ(first.GetChecksum(7), second.GetChecksum(7));
    first.AddToLevel(2, Fixed(100));
    EXPECT_NE(first.GetChecksum(7), second.GetChecksum(7));
    second.AddToLevel(2, Fixed(100));
    second.RecalcModifier();
    EXPECT_EQ(first.GetChecksum(7), second.GetChecksum(7)) << "the modifier and the dirty mark are derived";
    second.Reset();
    EXPECT_NE(first.GetChecksum(7), second.GetChecksum(7));
    second.CopyFrom(first);
    EXPECT_EQ(first.GetChecksum(7), second.GetChecksum(7));
}

}  // namespace
