// Tests of the religion rules: who may reform and the reasons against, the parent chain, and the monthly
// update with the expiry of authority modifiers and the heresy takeover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/gamerules.h"
#include "source/modifier/religionmodifier.h"
#include "tests/source/religion/religionfixture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"

namespace {

namespace NR = NDefines::NReligion;

class ReligionRulesTest : public ReligionTest
{
protected:
    void TearDown() override
    {
        m_World.reset();
        CGameRuleDatabase::Instance().Load();
        ReligionTest::TearDown();
    }
    CCurrentGameState& State() { return m_World->m_World.State(); }
    // Provinces of the listed religions, as the map gives them.
    static void SetProvinces(const std::vector<std::pair<const char*, int32_t>>& counts)
    {
        std::vector<const CReligion*> provinces;
        for (const auto& [key, count] : counts)
            provinces.insert(provinces.end(), size_t(count), &Religion(key));
        ReligionDatabase::Instance().SetProvinceReligionSource(
            [provinces](bool, const std::function<void(const CReligion&)>& visit) {
                for (const CReligion* religion : provinces)
                    visit(*religion);
            });
    }

    std::unique_ptr<CTestWorldCharacters> m_World = std::make_unique<CTestWorldCharacters>();
};

TEST_F(ReligionRulesTest, BeforeTheGameStartsAnyoneMayReformAnything)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { } }"}});
    CCharacter& anyone = m_World->MakeCharacter("Anyone");
    EXPECT_TRUE(Religion("lumen").CanReform(anyone, nullptr));
    EXPECT_TRUE(GetNullReligionInstance().CanReform(anyone, nullptr));
}

TEST_F(ReligionRulesTest, WithTheRuleForPlayersAHumanMayReformAndTheAIMayNot)
{
    m_Content.WriteFile("common/game_rules/rules.txt",
                        "pagan_reformation = { option = { name = all } option = { name = players } "
                        "option = { name = disallowed } }\n");
    MountAll();
    CGameRuleDatabase::Instance().Load();
    LoadReligions({{"a.txt", "wild = { reformed_faith = { } old = { reformed = reformed_faith } }"}});
    NR::REFORM_RELIGION_MIN_AUTHORITY = CFixedPoint();
    NR::REFORM_RELIGION_MIN_HOLY_SITES = 0;
    NR::REFORM_RELIGION_PIETY_COST = CFixedPoint();
    State().SetCampaignStarted(true);
    CCharacter& human = m_World->MakeCharacter("Human");
    CCharacter& computer = m_World->MakeCharacter("Computer");
    human.SetPlayer(true);
    for (CCharacter* character : {&human, &computer})
        character->SetReligion(Religion("old"));

    const struct
    {
        const char* option;
        bool human;
        bool computer;
    } cases[] = {{"all", true, true}, {"players", true, false}, {"disallowed", false, false}};
    for (const auto& c : cases) {
        State().GetGameRules().SetOption(int32_t(GetOrAddTokenId("pagan_reformation")),
                                         int32_t(GetOrAddTokenId(c.option)));
        CString tooltip;
        EXPECT_EQ(Religion("old").CanReform(human, nullptr), c.human) << c.option;
        EXPECT_EQ(Religion("old").CanReform(computer, &tooltip), c.computer) << c.option;
        EXPECT_EQ(tooltip, "") << c.option;
    }
    // Only the unreformed form of the character's own religion can be reformed.
    EXPECT_FALSE(Religion("reformed_faith").CanReform(human, nullptr));
}

TEST_F(ReligionRulesTest, EveryFailingConditionIsListedInItsOrderBeforeTheHolySites)
{
    CInstalledTextDatabase texts("NOT_ENOUGH_AUTHORITY_TO_REFORM_RELIGION;authority $NEED$;\n"
                                 "NOT_ENOUGH_HOLY_SITES_TO_REFORM_RELIGION;sites $CURRENT$ of $NEED$;\n"
                                 "NOT_ENOUGH_PIETY_TO_REFORM_RELIGION;piety $NEED$;\n"
                                 "CANNOT_REFORM_TWICE;twice;\nNO_TEMPLE_HOLDING;no temple;\n");
    LoadReligions(
        {{"a.txt", "wild = { reformed_faith = { } old = { parent = reformed_faith reformed = reformed_faith } }"}});
    State().SetCampaignStarted(true);
    CCharacter& reformer = m_World->MakeCharacter("Reformer");
    reformer.SetReligion(Religion("old"));
    CLandedTitle& site = CTitleDatabase::Instance().CreateLandedTitle("c_grove", TITLE_TIER_COUNTY, false, nullptr);
    Religion("old").AddHolySite(site);

    CString tooltip;
    EXPECT_FALSE(Religion("old").CanReform(reformer, &tooltip));
    EXPECT_EQ(tooltip,
              "authority 100%\nsites 0 of 3\npiety 500\ntwice\n\xA7R" + site.GetName() + " \xA7Y(no temple)\xA7!");

    // A reformer who holds every holy site needs neither authority nor sites.
    site.ChangeHolder(reformer);
    tooltip.clear();
    EXPECT_FALSE(Religion("old").CanReform(reformer, &tooltip));
    EXPECT_EQ(tooltip, "piety 500\ntwice\n\xA7Y" + site.GetName() + " \xA7W(no temple)\xA7!");
}

TEST_F(ReligionRulesTest, ReformingInARunningGameMakesTheOldReligionAChildOfTheReformedOne)
{
    LoadReligions({{"a.txt", "wild = { reformed_faith = { } old = { reformed = reformed_faith } "
                             "offshoot = { parent = old } lonely = { } }"}});
    State().SetCampaignStarted(true);
    CCharacter& reformer = m_World->MakeCharacter("Reformer");
    EXPECT_EQ(&Religion("old").Reform(reformer, {}), &Religion("reformed_faith"));
    EXPECT_EQ(&Religion("old").GetParent(), &Religion("reformed_faith"));
    EXPECT_EQ(&Religion("offshoot").GetParent(), &Religion("reformed_faith"));
    EXPECT_EQ(&Religion("lonely").Reform(reformer, {}), &GetNullReligionInstance());
}

TEST_F(ReligionRulesTest, DroppingAValidParentMarksAHeresyAndAnyNewParentClearsTheMark)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { } ardent = { } embral = { parent = lumen } }"}});
    CReligionInstance& embral = Religion("embral");
    embral.SetParent(GetNullReligionInstance());
    EXPECT_TRUE(embral.WasHeresy());
    embral.SetParent(GetNullReligionInstance());
    EXPECT_FALSE(embral.WasHeresy()) << "no valid parent was dropped this time";
    embral.SetSetting(RELIGION_SETTING_was_heresy, true);
    embral.SetParent(Religion("ardent"));
    EXPECT_FALSE(embral.WasHeresy());
    EXPECT_EQ(&embral.GetParent(), &Religion("ardent"));
    embral.SetParent(embral);
    EXPECT_FALSE(embral.GetParent().IsValid()) << "a religion is never its own parent";
}

TEST_F(ReligionRulesTest, AnAuthorityModifierEndingTodayGoesAndOneEndingTomorrowStays)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { } }"}});
    CDate today;
    today.Parse("1066.3.1");
    CDate tomorrow;
    tomorrow.Parse("1066.3.2");
    State().SetDate(today);
    CReligionModifier relics(0, "relics");
    CReligionModifier shrine(1, "shrine");
    Religion("lumen").AddAuthorityModifier(relics, today);
    Religion("lumen").AddAuthorityModifier(shrine, tomorrow);
    ReligionDatabase::Instance().MonthlyUpdate();
    ASSERT_EQ(Religion("lumen").GetAuthorityModifiers().GetEntries().size(), 1u);
    EXPECT_EQ(&Religion("lumen").GetAuthorityModifiers().GetEntries()[0]->GetDefinition(), &shrine);
}

TEST_F(ReligionRulesTest, AHeresyTakesOverWhenItOutnumbersItsParentByTheConstant)
{
    NR::HERESY_TAKEOVER_PROVINCES = 3;
    const struct
    {
        int32_t parent;
        bool takeover;
    } cases[] = {{7, true}, {8, false}};
    for (const auto& c : cases) {
        ReligionDatabase::Destroy();
        LoadReligions({{"a.txt", "faiths = { lumen = { } embral = { parent = lumen } }"}});
        State().SetCampaignStarted(true);
        SetProvinces({{"lumen", c.parent}, {"embral", 10}});
        ReligionDatabase::Instance().MonthlyUpdate();
        EXPECT_EQ(&Religion("lumen").GetParent() == &Religion("embral"), c.takeover) << c.parent;
        EXPECT_EQ(Religion("embral").GetParent().IsValid(), !c.takeover) << c.parent;
        EXPECT_EQ(Religion("embral").WasHeresy(), c.takeover) << c.parent;
    }
}

TEST_F(ReligionRulesTest, TiedHeresiesGoToTheLowerIndex)
{
    NR::HERESY_TAKEOVER_PROVINCES = 3;
    LoadReligions({{"a.txt", "faiths = { lumen = { } first = { parent = lumen } second = { parent = lumen } }"}});
    State().SetCampaignStarted(true);
    SetProvinces({{"second", 6}, {"first", 6}, {"lumen", 1}});
    ReligionDatabase::Instance().MonthlyUpdate();
    EXPECT_EQ(&Religion("lumen").GetParent(), &Religion("first"));
    EXPECT_EQ(&Religion("second").GetParent(), &Religion("first"));
}

TEST_F(ReligionRulesTest, NoTakeoverBeforeTheGameStartsOrWithoutTheContent)
{
    NR::HERESY_TAKEOVER_PROVINCES = 3;
    LoadReligions({{"a.txt", "faiths = { lumen = { } embral = { parent = lumen } }"}});
    SetProvinces({{"lumen", 1}, {"embral", 10}});
    ReligionDatabase::Instance().MonthlyUpdate();
    EXPECT_FALSE(Religion("lumen").GetParent().IsValid());
    State().SetCampaignStarted(true);
    SetExpansionContentActive(ReligionDatabase::HeresyTakeoverContent, false);
    ReligionDatabase::Instance().MonthlyUpdate();
    EXPECT_FALSE(Religion("lumen").GetParent().IsValid());
    SetExpansionContentActive(ReligionDatabase::HeresyTakeoverContent, true);
    ReligionDatabase::Instance().MonthlyUpdate();
    EXPECT_EQ(&Religion("lumen").GetParent(), &Religion("embral"));
}

}  // namespace
