// Tests of disease types: the answers of a disease that sets no key, every key read, outbreak scenarios
// with their provinces once each, and the regions no map names.
#include <gtest/gtest.h>

#include "source/disease/diseasedatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/textparser.h"

namespace {

class DiseaseTest : public testing::Test
{
protected:
    const CDisease& Read(const char* text)
    {
        auto parser = TextParser(text, "diseases.txt");
        m_Database.ReadEntries(*parser);
        return *m_Database.GetEntries().back();
    }

    CDiseaseDatabase m_Database;
};

TEST_F(DiseaseTest, ADiseaseThatSetsNoKeySpreadsThroughWaterAndAnswersNothingElse)
{
    const CDisease& disease = Read("quiet_cough = { }\n");
    CFixedPoint value = CFixedPoint::FromRaw(77);
    disease.GetOutbreakChance(value);
    EXPECT_EQ(value.GetRaw(), 0);
    value = CFixedPoint::FromRaw(77);
    disease.GetContagiousness(value);
    EXPECT_EQ(value.GetRaw(), 0);
    EXPECT_EQ(disease.GetIcon(), 0);
    EXPECT_EQ(disease.GetMonths(), 0);
    EXPECT_EQ(disease.GetMinProvinces(), 0);
    EXPECT_EQ(disease.GetMaxProvinces(), 0);
    EXPECT_EQ(disease.GetMaxTotalProvinces(), 0);
    EXPECT_FALSE(disease.GetAlwaysGetMessage());
    EXPECT_FALSE(disease.GetCanOutbreakTrigger());
    EXPECT_TRUE(disease.GetSpreadThroughWater());
    EXPECT_FALSE(disease.IsOneOnly());
    EXPECT_TRUE(disease.GetOutbreakScenarios().empty());
}

TEST_F(DiseaseTest, EveryKeyAndEachScenario)
{
    CLogCapture log;
    const CDisease& disease =
        Read("marsh_fever = {\n outbreak_chance = 0.25 contagiousness = 1.5 icon = 3 months = 18\n"
             " always_get_message = yes min_nb_province = 2 max_nb_province = 9\n"
             " max_total_provinces = 40 spread_through_water = no one_only = yes\n"
             " can_outbreak = { year = 1010 } symptoms = { cough }\n"
             " outbreak_scenario = { chance = 0.5 start_provinces = { 4 7 4 } }\n"
             " outbreak_scenario = { excluded_regions = { world_nowhere } }\n}\n");
    CFixedPoint value;
    disease.GetOutbreakChance(value);
    EXPECT_EQ(value.GetRaw(), 250);
    disease.GetContagiousness(value);
    EXPECT_EQ(value.GetRaw(), 1500);
    EXPECT_EQ(disease.GetIcon(), 3);
    EXPECT_EQ(disease.GetMonths(), 18);
    EXPECT_TRUE(disease.GetAlwaysGetMessage());
    EXPECT_EQ(disease.GetMinProvinces(), 2);
    EXPECT_EQ(disease.GetMaxProvinces(), 9);
    EXPECT_EQ(disease.GetMaxTotalProvinces(), 40);
    EXPECT_FALSE(disease.GetSpreadThroughWater());
    EXPECT_TRUE(disease.IsOneOnly());
    EXPECT_TRUE(disease.GetCanOutbreakTrigger());
    ASSERT_EQ(disease.GetOutbreakScenarios().size(), 2u);
    const CDiseaseScenario& first = disease.GetOutbreakScenarios()[0];
    EXPECT_EQ(first.GetChance().GetRaw(), 500);
    EXPECT_EQ(first.GetStartProvinces(), (std::vector<int32_t>{4, 7}));
    const CDiseaseScenario& second = disease.GetOutbreakScenarios()[1];
    EXPECT_EQ(second.GetChance().GetRaw(), 1000);
    EXPECT_TRUE(second.GetExcludedRegions().empty());
    bool invalidRegion = false;
    for (const auto& line : log.Lines())
        invalidRegion = invalidRegion || line.text.find("Invalid Region in CDiseaseScenario at ") != std::string::npos;
    EXPECT_TRUE(invalidRegion);
}

}  // namespace
