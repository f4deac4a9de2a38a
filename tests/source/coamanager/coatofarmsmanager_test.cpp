// Tests of the coat-of-arms manager: template sets and their derived colours, the choice of a religion's
// set, generation with and without the registry, and content that cannot generate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "source/coamanager/coatofarmsmanager.h"
#include "source/coamanager/coatofarmstemplateset.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religiongroup.h"
#include "tests/support/logcapture.h"
#include "tests/support/textparser.h"

namespace {

// Two light and two dark colours, three textures and two templates.
const char* const GoodSet = R"(culture = {
    textures = {
        plain = { noOfFrames = 1 color = 1 max_emblems = 1 emblem_chance = 100 }
        halves = { noOfFrames = 2 color = 2 max_emblems = 2 }
        bands = { noOfFrames = 4 color = 3 emblem = no }
    }
    emblem = { noOfFrames = 3 }
    templates = { "plain:1" "quartered:2" }
    color = { { 250 250 250 } { 240 220 100 } { 20 20 80 } { 90 10 10 } }
    rebel_colors = { 0 2 3 }
})";

class CoatOfArmsManagerTest : public testing::Test
{
protected:
    void TearDown() override
    {
        CCoatOfArmsManager::Instance().Clear();
        CReligionDatabase::Instance().ClearReligions();
    }

    static CCoatOfArmsManager& Load(const std::string& text)
    {
        CCoatOfArmsManager& manager = CCoatOfArmsManager::Instance();
        auto parser = TextParser(text);
        manager.ReadTemplateFile(*parser);
        return manager;
    }

    static CCoatOfArms Generate(uint32_t seed, bool skipRegistry, bool rebels = false)
    {
        return CCoatOfArmsManager::Instance().GenerateCoatOfArms(seed, GetNullReligion(), skipRegistry, rebels);
    }

    static bool Equivalent(const CCoatOfArms& a, const CCoatOfArms& b)
    {
        const CCoatOfArmsLess less;
        return !less(a, b) && !less(b, a);
    }
};

TEST_F(CoatOfArmsManagerTest, TemplatesColoursAndWeightsAreDerivedFromTheSet)
{
    std::string colors;
    for (int32_t i = 0; i < 10; ++i)
        colors += i % 2 == 0 ? "{ 1 1 1 } " : "{ 0 0 0 } ";
    const CCoatOfArmsManager& manager =
        Load("culture = { templates = { \"pale:2\" pale 3 } textures = { a = { color = 3 noOfFrames = 2 } "
             "b = { color = 2 noOfFrames = 2 } c = { color = 1 noOfFrames = 2 } } color = { " +
             colors + "} }");
    ASSERT_EQ(manager.GetTemplateSets().size(), 1u);
    const CCoatOfArmsTemplateSet& set = *manager.GetTemplateSets()[0];
    EXPECT_EQ(set.GetTemplateNames(), (std::vector<CString>{"pale", "", ""}));
    EXPECT_EQ(set.GetTemplateLayerCounts(), (std::vector<int32_t>{2, 0, 3}));
    EXPECT_EQ(set.GetTextureWeight(0), 2000);
    EXPECT_EQ(set.GetTextureWeight(1), 200);
    EXPECT_EQ(set.GetTextureWeight(2), 2);
    // Without banned colours every colour allows all the others.
    ASSERT_EQ(set.GetAllowedColors().size(), 10u);
    EXPECT_EQ(set.GetAllowedColors()[3], (std::vector<int32_t>{0, 1, 2, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(set.IsUsable());
}

TEST_F(CoatOfArmsManagerTest, BannedColoursLeaveTheAllowedLists)
{
    const CCoatOfArmsManager& manager =
        Load("culture = { templates = { \"a:1\" } textures = { t = { } } color = { { 1 1 1 } { 0 0 0 } { 1 1 0.9 } } "
             "banned_colors = { { 1 } { } { 0 1 } { 2 } } }");
    const CCoatOfArmsTemplateSet& set = *manager.GetTemplateSets()[0];
    EXPECT_EQ(set.GetBannedColors().size(), 3u) << "cut to the colours";
    EXPECT_EQ(set.GetAllowedColors()[0], (std::vector<int32_t>{2}));
    EXPECT_EQ(set.GetAllowedColors()[1], (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(set.GetAllowedColors()[2], std::vector<int32_t>{});
}

TEST_F(CoatOfArmsManagerTest, AReligionIsServedByItsListOrItsGroupElseTheFirstSet)
{
    CReligionDatabase& religions = CReligionDatabase::Instance();
    CReligionGroup& moon = religions.AddReligionGroup("moon_group");
    CReligion& tide = religions.AddReligion("tide", moon);
    CReligion& ember = religions.AddReligion("ember", moon);
    CReligion& wanderer = religions.AddReligion("wanderer", GetNullReligionGroup());
    CReligion& stray = religions.AddReligion("stray", religions.AddReligionGroup("sky_group"));
    CCoatOfArmsManager& manager = Load("culture = { religion = { ember unknown } religion_group = sky_group }" +
                                       std::string(GoodSet) + "culture = { religion_group = moon_group }");
    manager.ResolveReligions();
    const auto& sets = manager.GetTemplateSets();
    EXPECT_EQ(manager.FindTemplateSet(tide), sets[2].get());
    EXPECT_EQ(manager.FindTemplateSet(ember), sets[0].get()) << "a listed religion";
    EXPECT_EQ(manager.FindTemplateSet(wanderer), sets[1].get()) << "the set naming no group";
    EXPECT_EQ(manager.FindTemplateSet(GetNullReligion()), sets[0].get()) << "an unknown name stands for it";
    EXPECT_EQ(manager.FindTemplateSet(stray), sets[0].get()) << "no set lists it or names its group";
    EXPECT_FALSE(sets[0]->GetReligions()[1]->IsValid());
}

TEST_F(CoatOfArmsManagerTest, SkippingTheRegistryGivesTheFirstAttemptAndRegistersNothing)
{
    CCoatOfArmsManager& manager = Load(GoodSet);
    const CCoatOfArms first = Generate(1234, true);
    const CCoatOfArms second = Generate(1234, true);
    EXPECT_TRUE(first.IsSet());
    EXPECT_TRUE(Equivalent(first, second));
    EXPECT_EQ(manager.GetGenerated(), 0);
    EXPECT_TRUE(manager.GetTemplateSets()[0]->GetRegistry().empty());
}

TEST_F(CoatOfArmsManagerTest, TheSameSeedAgainGivesTheFirstUntakenAttemptWithTheSameColours)
{
    CCoatOfArmsManager& manager = Load(GoodSet);
    const CCoatOfArms first = Generate(77, false);
    EXPECT_TRUE(Equivalent(first, Generate(77, true))) << "the first attempt was free";
    const CCoatOfArms second = Generate(77, false);
    EXPECT_FALSE(Equivalent(first, second));
    for (int32_t c = 0; c < 3; ++c)
        EXPECT_EQ(first.GetLayers()[0].m_Colors[c], second.GetLayers()[0].m_Colors[c]);
    EXPECT_EQ(manager.GetGenerated(), 2);

    // Registering the first two attempts by hand leaves the third to a fresh manager's generation.
    const CCoatOfArms third = Generate(77, false);
    manager.Clear();
    Load(GoodSet);
    EXPECT_TRUE(manager.RegisterCoatOfArms(first, 77, GetNullReligion()));
    EXPECT_TRUE(manager.RegisterCoatOfArms(second, 77, GetNullReligion()));
    EXPECT_TRUE(Equivalent(Generate(77, false), third));
}

TEST_F(CoatOfArmsManagerTest, AnUnregisteredRecordStaysTaken)
{
    CCoatOfArmsManager& manager = Load(GoodSet);
    const CCoatOfArms generated = Generate(5, false);
    EXPECT_EQ(manager.GetGenerated(), 1);
    manager.UnregisterCoatOfArms(generated, GetNullReligion());
    EXPECT_EQ(manager.GetGenerated(), 0);
    EXPECT_FALSE(manager.RegisterCoatOfArms(generated, 9, GetNullReligion()));
    EXPECT_EQ(manager.GetGenerated(), 0);
}

TEST_F(CoatOfArmsManagerTest, ColoursDifferInLightnessAndRebelsTakeTheirOwn)
{
    Load(GoodSet);
    const CCoatOfArmsTemplateSet& set = *CCoatOfArmsManager::Instance().GetTemplateSets()[0];
    for (uint32_t seed = 0; seed < 200; ++seed) {
        const CCoatOfArms coatOfArms = Generate(seed, true);
        ASSERT_TRUE(coatOfArms.IsSet()) << seed;
        const CCoatOfArmsLayer& layer = coatOfArms.GetLayers()[0];
        EXPECT_NE(set.IsLightColor(layer.m_Colors[0]), set.IsLightColor(layer.m_Colors[1])) << seed;
        EXPECT_NE(set.IsLightColor(layer.m_Colors[0]), set.IsLightColor(layer.m_Colors[2])) << seed;
        EXPECT_EQ(int32_t(coatOfArms.GetLayers().size()),
                  set.GetTemplateLayerCounts()[size_t(coatOfArms.GetTemplate())]);
        const CCoatOfArms rebel = Generate(seed, true, true);
        std::vector<int32_t> colors(rebel.GetLayers()[0].m_Colors, rebel.GetLayers()[0].m_Colors + 3);
        std::sort(colors.begin(), colors.end());
        EXPECT_EQ(colors, (std::vector<int32_t>{0, 2, 3})) << seed;
        EXPECT_EQ(rebel.GetLayers()[0].m_Emblem, 0);
    }
}

TEST_F(CoatOfArmsManagerTest, ContentThatCannotGenerateIsLoggedAndGivesTheEmptyCoatOfArms)
{
    struct SCase
    {
        const char* what;
        std::string set;
        bool rebels;
    };
    const std::string textures = "textures = { a = { noOfFrames = 1 } } ";
    const std::string templates = "templates = { \"a:1\" } ";
    const std::string colors = "color = { { 1 1 1 } { 0 0 0 } } ";
    const SCase cases[] = {
        {"no colours", "culture = { " + textures + templates + "}", false},
        {"no templates", "culture = { " + textures + colors + "}", false},
        {"no weighted texture",
         "culture = { textures = { a = { random = no } b = { noOfFrames = 0 } } " + templates + colors + "}", false},
        {"only light colours", "culture = { " + textures + templates + "color = { { 1 1 1 } { 1 1 0.9 } } }", false},
        {"allowed colours of one lightness",
         "culture = { " + textures + templates +
             "color = { { 1 1 1 } { 0 0 0 } { 1 1 0.9 } } banned_colors = { { 1 } } }",
         false},
        {"too many layers", "culture = { " + textures + "templates = { \"a:100000\" } " + colors + "}", false},
        {"read with an error", "culture = { " + textures + templates + colors + "bogus = 1 }", false},
        {"two rebel colours", "culture = { " + textures + templates + colors + "rebel_colors = { 0 1 } }", true},
    };
    for (const SCase& entry : cases) {
        CCoatOfArmsManager::Instance().Clear();
        CLogCapture capture;
        Load(entry.set);
        const CCoatOfArms coatOfArms = Generate(3, false, entry.rebels);
        EXPECT_EQ(coatOfArms.GetTemplate(), -1) << entry.what;
        EXPECT_TRUE(coatOfArms.GetLayers().empty()) << entry.what;
        EXPECT_FALSE(capture.Lines().empty()) << entry.what;
    }
    CCoatOfArmsManager::Instance().Clear();
    EXPECT_EQ(Generate(3, false).GetTemplate(), -1) << "no sets at all";
}

}  // namespace
