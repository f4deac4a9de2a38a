// Tests of religion features: the groups and slots read, the pick of a slot by seed and weight, the
// conditions that keep a feature out, and the roll while the features' content is disabled.
#include <gtest/gtest.h>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/character.h"
#include "source/religion/religionfeature.h"
#include "source/religion/religionfeaturegroup.h"
#include "source/script/scope.h"
#include "tests/source/religion/religionfixture.h"

namespace {

class ReligionFeatureTest : public ReligionTest
{
protected:
    void SetUp() override
    {
        ReligionTest::SetUp();
        LoadFeatures(R"(
doctrine_group = {
    buttons = { doctrine_first doctrine_second }
    feature_a = { picture = GFX_a }
    feature_b = { potential = { always = yes } }
    feature_c = { ai_will_do = { factor = 0 } }
}
)");
        LoadReligions({{"a.txt", "wild = { reformed_faith = { } old_faith = { reformed = reformed_faith } }"}});
        m_Character.SetReligion(Religion("old_faith"));
    }

    const std::vector<CReligionFeature*> Features() const
    {
        return ReligionDatabase::Instance().GetFeatureGroups().front()->GetFeatures();
    }
    std::vector<const CReligionFeature*> Roll(int32_t seed, bool weighted)
    {
        return ReligionDatabase::Instance().RollFeatures(m_Character, seed, weighted, nullptr);
    }

    CCharacter m_Character{false, true};
};

TEST_F(ReligionFeatureTest, TheGroupKeepsItsSlotsAndItsFeaturesInOrder)
{
    const CReligionFeatureGroup& group = *ReligionDatabase::Instance().GetFeatureGroups().front();
    EXPECT_EQ(group.GetButtons(), (std::vector<CString>{"doctrine_first", "doctrine_second"}));
    ASSERT_EQ(Features().size(), 3u);
    EXPECT_EQ(Features()[0]->GetPicture(), "GFX_a");
    EXPECT_EQ(Features()[2]->m_WeightFactor.GetRaw(), 0);
    EXPECT_EQ(ReligionDatabase::Instance().FindFeature(FindTokenId("feature_b")), Features()[1]);
    EXPECT_EQ(ReligionDatabase::Instance().FindFeature(FindTokenId("doctrine_first")), nullptr);
}

TEST_F(ReligionFeatureTest, UnweightedSlotsPickBySeedAndNeverRepeatAPick)
{
    const std::vector<CReligionFeature*> features = Features();
    EXPECT_EQ(Roll(2500, false), (std::vector<const CReligionFeature*>{features[2], features[0]}));
    EXPECT_EQ(Roll(4, false), (std::vector<const CReligionFeature*>{features[0], features[1]}));
}

TEST_F(ReligionFeatureTest, AFeatureWhosePotentialFailsIsNeverACandidate)
{
    const std::vector<CReligionFeature*> features = Features();
    features[0]->m_Potential = [](const CScope&) { return false; };
    EXPECT_FALSE(features[0]->IsAllowed(Religion("reformed_faith"), m_Character, nullptr));
    for (int32_t seed : {0, 1, 999, 1000, 2500, 4})
        for (const CReligionFeature* picked : Roll(seed, false))
            EXPECT_NE(picked, features[0]) << seed;
    // Only two candidates are left for two slots.
    EXPECT_EQ(Roll(0, false).size(), 2u);
}

TEST_F(ReligionFeatureTest, WeightsDecideAndAllZeroWeightsFallBackToTheSeedsPosition)
{
    const std::vector<CReligionFeature*> features = Features();
    // feature_c weighs 0: never picked while another has a weight.
    for (int32_t seed : {0, 2, 1001, 2999})
        EXPECT_EQ(Roll(seed, true).size(), 2u);
    for (int32_t seed : {0, 2, 1001, 2999})
        for (const CReligionFeature* picked : Roll(seed, true))
            EXPECT_NE(picked, features[2]) << seed;
    for (CReligionFeature* feature : features)
        feature->m_WeightFactor = CFixedPoint();
    // Every candidate weighs 0: the candidate at seed mod count.
    EXPECT_EQ(Roll(5, true), (std::vector<const CReligionFeature*>{features[2], features[1]}));
}

TEST_F(ReligionFeatureTest, WithTheFeaturesContentDisabledTheRollIsEmpty)
{
    SetExpansionContentActive(ReligionDatabase::ReligionFeaturesContent, false);
    EXPECT_TRUE(Roll(2500, false).empty());
    EXPECT_TRUE(ReligionDatabase::AccessSelectedFeatures().empty());
}

}  // namespace
