// Tests of the sample world's provinces at the start date: every county yields a positive tax income,
// the dated culture, religion and holding changes apply on their dates, and every static modifier the
// provinces and holdings name is defined with an English text.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/localize.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/directorysettings/directorysettings.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/sampleworld.h"
#include "tests/support/sampleworldtest.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

namespace {

CDate Date(const char* text)
{
    CDate date = Date_1_1_1;
    date.Parse(text);
    return date;
}

class SampleWorldProvincesTest : public CSampleWorldTest
{
protected:
    void SetUp() override
    {
        CSampleWorldTest::SetUp();
        CStaticModifierDatabase::Destroy();
        CMap::Instance().Load(nullptr);
        ReligionDatabase::Instance().Load();
        CTitleDatabase::Instance().LoadLandedTitles();
        CCultureDatabase::Instance().Load();
        CDynastyDatabase::Instance().LoadDynasties();
        CStaticModifierDatabase::Instance().Load("common/static_modifiers.txt");
        CHistory& history = CHistory::AccessInstance();
        history.LoadHistory();
        history.ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
        MoveTo(Date("1000.1.1"));
    }
    void TearDown() override
    {
        CSampleWorldTest::TearDown();
        CStaticModifierDatabase::Destroy();
    }
    void MoveTo(CDate date)
    {
        CHistory::AccessInstance().ExecuteHistory(m_Date, date);
        CCurrentGameState::AccessInstance()->SetDate(date);
        m_Date = date;
    }
    static CProvince& ProvinceOf(const char* county)
    {
        return CMap::Instance().GetProvince(CTitleDatabase::Instance().FindLandedTitle(county).GetProvince());
    }

    CDate m_Date = Date_2_1_1;
};

TEST_F(SampleWorldProvincesTest, AtTheStartEveryCountyHasAPositiveTaxIncome)
{
    CMap& map = CMap::Instance();
    int32_t counties = 0;
    for (int32_t id = 1; id < map.GetProvinceCount(); ++id) {
        CProvince& province = map.GetProvince(id);
        if (!province.IsLand() || !province.GetCountyTitle().IsValid())
            continue;
        ++counties;
        province.RecalcModifiers();
        CFixedPoint64 total;
        for (const uint32_t handle : province.GetSettlementHandles()) {
            CFixedPoint64 income;
            SettlementByIndex(handle).CalcTaxIncome(income, nullptr, false, false, false, true);
            total = total + income;
        }
        EXPECT_GT(total.GetRaw(), 0) << province.GetCountyTitle().GetKey();
    }
    EXPECT_GE(counties, 38);
}

TEST_F(SampleWorldProvincesTest, DatedChangesApplyOnTheirDatesAndGoBack)
{
    CProvince& pellwick = ProvinceOf("c_pellithorn");
    EXPECT_EQ(pellwick.GetCulture().GetKey(), "aurelan") << "changed before the start";
    EXPECT_EQ(pellwick.GetReligion().GetKey(), "radiant");
    CProvince& northwatch = ProvinceOf("c_nettlewold");
    EXPECT_EQ(northwatch.GetSettlementHandles().size(), 1u);
    EXPECT_EQ(ProvinceOf("c_jorvaleigh").GetCulture().GetKey(), "esmeric");

    MoveTo(Date("1040.1.1"));
    EXPECT_EQ(northwatch.GetSettlementHandles().size(), 2u) << "the chapel raised after the start";
    EXPECT_EQ(CTitleDatabase::Instance().FindLandedTitle("b_nettlewold_chapel").GetHolding().GetType(), HOLDING_TEMPLE);
    EXPECT_EQ(ProvinceOf("c_jorvaleigh").GetCulture().GetKey(), "aurelan");
    EXPECT_EQ(ProvinceOf("c_nimbrecove").GetReligion().GetKey(), "radiant");

    MoveTo(Date("1000.1.1"));
    EXPECT_EQ(northwatch.GetSettlementHandles().size(), 1u);
    EXPECT_EQ(ProvinceOf("c_jorvaleigh").GetCulture().GetKey(), "esmeric");
    EXPECT_EQ(ProvinceOf("c_nimbrecove").GetReligion().GetKey(), "veshan");
}

TEST_F(SampleWorldProvincesTest, TheReligionsCountTheMapsProvinces)
{
    std::map<std::string, int32_t> expected;
    CMap& map = CMap::Instance();
    for (int32_t id = 1; id < map.GetProvinceCount(); ++id) {
        if (map.GetProvince(id).GetReligion().IsValid())
            ++expected[map.GetProvince(id).GetReligion().GetKey().c_str()];
    }
    ASSERT_GE(expected.size(), 2u);
    ReligionDatabase& religions = ReligionDatabase::Instance();
    religions.RecountProvinces();
    for (const auto& [key, count] : expected)
        EXPECT_EQ(religions.GetReligion(key.c_str())->GetRecountedProvinces(), count) << key;

    // Held land only is a part of all the land.
    int32_t all = 0;
    int32_t held = 0;
    religions.VisitProvinceReligions(false, [&all](const CReligion&) { ++all; });
    religions.VisitProvinceReligions(true, [&held](const CReligion&) { ++held; });
    EXPECT_GT(all, 0);
    EXPECT_LE(held, all);
}

TEST_F(SampleWorldProvincesTest, TheModifiersProvincesAndHoldingsNameExistWithEnglishTexts)
{
    for (const char* key : {"province_base_values",
                            "same_culture_group",
                            "non_accepted_culture",
                            "same_religion_group",
                            "county_heresy",
                            "different_religion",
                            "county_isolated",
                            "coastal",
                            "non_coastal",
                            "mild_winter",
                            "normal_winter",
                            "severe_winter",
                            "land_province",
                            "castle",
                            "city",
                            "temple",
                            "trade_post",
                            "tribal",
                            "nomad",
                            "fort",
                            "hospital",
                            "capital_county_independent_holder",
                            "capital_county_vassal_count",
                            "capital_county_vassal",
                            "capital_duchy_independent_holder",
                            "capital_duchy_vassal",
                            "capital_kingdom",
                            "capital_empire",
                            "outside_capital_empire",
                            "occupied",
                            "occupied_different_culture",
                            "occupied_different_culturegroup",
                            "occupied_different_religion",
                            "occupied_different_religiongroup",
                            "new_administration",
                            "recently_conquered"}) {
        const CKeyedModifier* modifier = CStaticModifierDatabase::Instance().Find(key);
        ASSERT_NE(modifier, nullptr) << key;
        EXPECT_TRUE(HasLocalization(key)) << key;
    }
}

}  // namespace
