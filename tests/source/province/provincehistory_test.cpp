// Tests of the province history commands: slots, nested dates, terrain, holdings forward and back, the
// capital command, unknown keys and the dated culture and religion changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/culture/culture.h"
#include "source/demesne/demesne.h"
#include "source/main/gamelogchannel.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/terrain/terraintype.h"
#include "source/title/landedtitle.h"
#include "tests/support/historyworld.h"
#include "tests/support/logcapture.h"

namespace {

bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

class ProvinceHistoryTest : public CHistoryWorldTest
{
protected:
    void Alpha(const std::string& history) { m_Content.WriteFile("history/provinces/1 - Alpha.txt", history); }
    void ToStart() { History().ExecuteHistory(Date_Minus1_1_1, Date("1066.1.1")); }
};

TEST_F(ProvinceHistoryTest, SlotsAreClampedToOneToSevenAndTheFirstSetsTheTemplate)
{
    struct SCase
    {
        const char* value;
        int32_t slots;
    };
    for (const SCase& test : {SCase{"0", 1}, SCase{"9", 7}, SCase{"3", 3}, SCase{"0x4", 4}, SCase{"260", 4}}) {
        SCOPED_TRACE(test.value);
        Alpha(std::string("max_settlements = ") + test.value + "\n");
        Load();
        Province(1).GetTemplate().SetDefaultHoldingSlots(-1);
        ToStart();
        EXPECT_EQ(Province(1).GetMaxHoldings(), test.slots);
        EXPECT_EQ(Province(1).GetTemplate().GetDefaultHoldingSlots(), test.slots);
        TearDown();
        SetUp();
    }
}

TEST_F(ProvinceHistoryTest, ANestedDateIsLoggedAndStillRead)
{
    Alpha("title = c_alpha\n1000.1.1 = { 1001.1.1 = { b_alpha_keep = castle } }\n");
    const CLogCapture log;
    Load();
    EXPECT_TRUE(Contains(log.Texts(LOG_ERROR), "Putting date entry within another date entry ==>'1001.1.1'<=="));
    ToStart();
    EXPECT_EQ(Title("b_alpha_keep").GetHolding().GetType(), HOLDING_CASTLE);
}

TEST_F(ProvinceHistoryTest, ATopLevelTerrainSetsTheTemplatesAndALaterOneOnlyTheProvinces)
{
    Alpha("terrain = plains\n1050.1.1 = { terrain = ocean }\n");
    Load();
    Province(1).GetTemplate().SetTerrain(nullptr);
    ToStart();
    ASSERT_NE(Province(1).GetTerrain(), nullptr);
    EXPECT_EQ(Province(1).GetTerrain()->GetKey(), "ocean");
    ASSERT_NE(Province(1).GetTemplate().GetTerrain(), nullptr);
    EXPECT_EQ(Province(1).GetTemplate().GetTerrain()->GetKey(), "plains");
}

TEST_F(ProvinceHistoryTest, AHoldingRunForwardAndBackKeepsTheSameObjectAndType)
{
    Alpha("title = c_alpha\nculture = plainsfolk\nreligion = old_way\nmax_settlements = 2\n"
          "b_alpha_keep = castle\n1050.1.1 = { b_alpha_keep = city b_alpha_market = temple }\n");
    Load();
    History().ExecuteHistory(Date_Minus1_1_1, Date("1000.1.1"));
    CSettlement& keep = Title("b_alpha_keep").GetHolding();
    ASSERT_TRUE(keep.IsValid());
    const uint32_t handle = keep.GetHandle();
    History().ExecuteHistory(Date("1000.1.1"), Date("1066.1.1"));
    EXPECT_EQ(Title("b_alpha_keep").GetHolding().GetHandle(), handle) << "retyped in place";
    EXPECT_EQ(Title("b_alpha_keep").GetHolding().GetType(), HOLDING_CITY);
    EXPECT_EQ(Province(1).GetSettlementHandles().size(), 2u);
    const uint32_t temple = Title("b_alpha_market").GetHolding().GetHandle();

    History().ExecuteHistory(Date("1066.1.1"), Date("1000.1.1"));
    EXPECT_EQ(&Title("b_alpha_keep").GetHolding(), &SettlementByIndex(handle));
    EXPECT_EQ(Title("b_alpha_keep").GetHolding().GetType(), HOLDING_CASTLE);
    EXPECT_FALSE(Title("b_alpha_market").GetHolding().IsValid());
    EXPECT_EQ(Province(1).GetSettlementHandles(), std::vector<uint32_t>{handle});
    EXPECT_EQ(Province(1).GetCulture().GetKey(), "plainsfolk") << "taking back a holding keeps the culture";

    History().ExecuteHistory(Date("1000.1.1"), Date("1066.1.1"));
    EXPECT_EQ(Title("b_alpha_market").GetHolding().GetHandle(), temple) << "the removed holding is used again";
}

TEST_F(ProvinceHistoryTest, ACapitalNamingThePrimaryBaronyChangesAndLogsNothing)
{
    Alpha("title = c_alpha\nmax_settlements = 2\nb_alpha_keep = castle\nb_alpha_market = city\n"
          "1000.1.1 = { capital = b_alpha_keep }\n1010.1.1 = { capital = b_alpha_market }\n");
    Load();
    const CLogCapture log;
    History().ExecuteHistory(Date_Minus1_1_1, Date("1005.1.1"));
    const std::vector<uint32_t> before = Province(1).GetSettlementHandles();
    EXPECT_EQ(&Province(1).GetPrimarySettlement(), &Title("b_alpha_keep").GetHolding());
    EXPECT_TRUE(log.Texts(LOG_KORVATH_ERROR).empty());
    EXPECT_FALSE(Contains(log.Texts(LOG_ERROR), "capital"));

    History().ExecuteHistory(Date("1005.1.1"), Date("1066.1.1"));
    EXPECT_EQ(&Province(1).GetPrimarySettlement(), &Title("b_alpha_market").GetHolding());
    History().ExecuteHistory(Date("1066.1.1"), Date("1005.1.1"));
    EXPECT_EQ(Province(1).GetSettlementHandles(), before);
}

TEST_F(ProvinceHistoryTest, BadKeysAndValuesAreLoggedAndSkipped)
{
    struct SCase
    {
        const char* history;
        const char* line;
    };
    for (const SCase& test : {
             SCase{"frobnicate = yes\n", "Unknown History Command ==>'frobnicate'<==  for province: "},
             SCase{"b_alpha_keep = palace\n",
                   "Invalid settlement type/building ==>'palace'<==  for holding: b_alpha_keep"},
             SCase{"culture = nobody\n", "Unknown Culture in ProvinceHistory ==>'nobody'<==  for Alpha"},
             SCase{"religion = nothing\n", "Unknown Religion in ProvinceHistory ==>'nothing'<==  for Alpha"},
             SCase{"terrain = lava\n", "Unknown Terrain in ProvinceHistory ==>'lava'<==  for Alpha"},
         }) {
        SCOPED_TRACE(test.history);
        Alpha(test.history);
        const CLogCapture log;
        Load();
        ToStart();
        EXPECT_TRUE(Contains(log.Texts(LOG_ERROR), test.line));
        EXPECT_TRUE(Province(1).GetSettlementHandles().empty());
        TearDown();
        SetUp();
    }
}

TEST_F(ProvinceHistoryTest, UnknownCommandNamesTheFile)
{
    Alpha("frobnicate = yes\n");
    const CLogCapture log;
    Load();
    EXPECT_TRUE(Contains(log.Texts(LOG_ERROR), "for province: history/provinces/1 - Alpha.txt"));
}

TEST_F(ProvinceHistoryTest, DatedCultureAndReligionChangesGoForwardAndBack)
{
    m_Content.WriteFile("common/religions/a.txt", "plains_faiths = { old_way = { } new_way = { } }\n");
    Alpha("title = c_alpha\nculture = plainsfolk\nreligion = old_way\nb_alpha_keep = castle\n"
          "1050.1.1 = { religion = new_way }\n");
    Load();
    ToStart();
    EXPECT_EQ(Province(1).GetReligion().GetKey(), "new_way");
    History().ExecuteHistory(Date("1066.1.1"), Date("1000.1.1"));
    EXPECT_EQ(Province(1).GetReligion().GetKey(), "old_way");
    EXPECT_EQ(ReligionDatabase::Instance().GetReligion("old_way")->GetProvinceCount(), 1);
    EXPECT_EQ(ReligionDatabase::Instance().GetReligion("new_way")->GetProvinceCount(), 0);
}

}  // namespace

namespace {

class ProvinceHandOverTest : public ProvinceHistoryTest
{
};

TEST_F(ProvinceHandOverTest, ACountyHolderTakesTheCapitalHeldByAnotherOrTheProvinceWithoutOne)
{
    m_Content.WriteFile("history/characters/a.txt", "1 = { name = Count }\n2 = { name = Baron }\n");
    m_Content.WriteFile("history/titles/c_alpha.txt", "900.1.1 = { holder = 1 }\n");
    m_Content.WriteFile("history/titles/c_beta.txt", "900.1.1 = { holder = 1 }\n");
    m_Content.WriteFile("history/titles/b_alpha_keep.txt", "900.1.1 = { holder = 2 }\n");
    Alpha("title = c_alpha\nb_alpha_keep = castle\n");
    m_Content.WriteFile("history/provinces/2 - Beta.txt", "title = c_beta\n");
    Load();
    ToStart();
    CCharacter& count = CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, 1));
    ASSERT_TRUE(count.IsValid());
    const CDemesne& demesne = count.GetDemesne();
    EXPECT_EQ(demesne.GetHoldings(), std::vector<uint32_t>{Title("b_alpha_keep").GetHolding().GetHandle()});
    EXPECT_EQ(demesne.GetProvinces(), std::vector<CProvince*>{&Province(2)});
}

}  // namespace
