// Tests of a holding's save block: what it leaves out, its dates and its levy.
#include <gtest/gtest.h>

#include <string>

#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/unit/subunit.h"
#include "tests/support/testrealm.h"
#include "tests/support/testrecord.h"

namespace {

class SettlementTest : public testing::Test
{
protected:
    void SetUp() override { ResetSettlementTable(); }

    CSettlement& Make(int32_t type, CLandedTitle& barony = GetNullTitle())
    {
        return SettlementByIndex(CreateSettlement(nullptr, type, barony));
    }
};

TEST_F(SettlementTest, ANewHoldingWritesOnlyItsTypeAndItsLevy)
{
    const std::string text = WriteRecord(Make(HOLDING_NONE), false);
    EXPECT_EQ(text.find("type="), text.find("type=none")) << text;
    EXPECT_NE(text.find("levy="), std::string::npos) << text;
    for (const char* left : {"date=", "build_time=", "controller=", "owner=", "leader=", "maintaining"})
        EXPECT_EQ(text.find(left), std::string::npos) << left << " in " << text;
}

TEST_F(SettlementTest, ControlByTheOwnerIsNotWritten)
{
    CTestWorldCharacters world;
    CCharacter& baron = world.MakeCharacter("Osric");
    CLandedTitle& barony = world.MakeTitle("b_ashford", baron);
    CSettlement& holding = Make(HOLDING_CASTLE, barony);
    holding.SetController(baron, true);
    EXPECT_FALSE(holding.IsOccupied());
    EXPECT_EQ(WriteRecord(holding, false).find("controller="), std::string::npos);
    CCharacter& raider = world.MakeCharacter("Hrolf");
    holding.SetController(raider, true);
    EXPECT_NE(WriteRecord(holding, false).find("controller=" + std::to_string(raider.GetId())), std::string::npos);
    // The holding goes before the barony it points to.
    FreeSettlement(holding.GetHandle());
}

TEST_F(SettlementTest, AHoldingOutlivesItsBaronyAndThenFreesWithoutTouchingIt)
{
    CSettlement* holding = nullptr;
    {
        // The world's end destroys the title database while the holding stays in the table.
        CTestWorldCharacters world;
        CLandedTitle& barony = world.MakeTitle("b_ashford", world.MakeCharacter("Osric"));
        // A holding the barony gives up forgets it; the barony's new holding points to it.
        CSettlement& given = Make(HOLDING_CITY, barony);
        barony.SetHolding(given);
        holding = &Make(HOLDING_CASTLE);
        barony.SetHolding(*holding);
        EXPECT_EQ(&given.GetBaronyTitle(), &GetNullTitle());
        EXPECT_EQ(&given.GetLevyUnit().GetTitle(), &GetNullTitle());
        ASSERT_EQ(&holding->GetBaronyTitle(), &barony);
        ASSERT_EQ(&holding->GetLevyUnit().GetTitle(), &barony);
    }
    ASSERT_EQ(&holding->GetBaronyTitle(), &GetNullTitle());
    EXPECT_EQ(&holding->GetLevyUnit().GetTitle(), &GetNullTitle());
    EXPECT_FALSE(holding->GetOwner().IsValid());
    EXPECT_TRUE(FreeSettlement(holding->GetHandle()));
}

TEST_F(SettlementTest, DatesOfTheFirstDayAreNotWrittenAndReadBackAsThey)
{
    CSettlement& holding = Make(HOLDING_CITY);
    ReadRecord("type = city\nbuild_time = 1.1.1\ndate = 1066.9.14\n", holding, false);
    EXPECT_EQ(holding.GetBuildTime(), Date_1_1_1);
    const std::string text = WriteRecord(holding, false);
    EXPECT_EQ(text.find("build_time="), std::string::npos) << text;
    EXPECT_NE(text.find("date=\"1066.9.14\""), std::string::npos) << text;
}

TEST_F(SettlementTest, ReadingTheLevyTwiceKeepsTheSecond)
{
    CSettlement& holding = Make(HOLDING_CASTLE);
    ReadRecord("type = castle\nlevy = { type = 1 }\nmorale = 0.5\nlevy = { type = 2 }\n", holding, false);
    ASSERT_TRUE(holding.GetLevyUnit().IsValid());
    EXPECT_EQ(holding.GetLevyUnit().GetKind(), 2);
    EXPECT_EQ(holding.GetLevyUnit().GetMorale().GetRaw(), SubUnit::FullMorale) << "the morale went to the first levy";
    EXPECT_EQ(holding.GetLevyUnit().GetHomeHolding(), holding.GetHandle());
}

TEST_F(SettlementTest, TheFamilyPalaceIsNoExtraHolding)
{
    for (const auto& [type, extra] :
         {std::pair{HOLDING_TRADE_POST, true}, std::pair{HOLDING_FAMILY_PALACE, false}, std::pair{HOLDING_FORT, true},
          std::pair{HOLDING_HOSPITAL, true}, std::pair{HOLDING_CASTLE, false}})
        EXPECT_EQ(Make(type).IsExtraHolding(), extra) << type;
}

}  // namespace
