// Governments read from script: holding rules, list resolution, group-bound settings, bad values and the
// feature text.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/localizationscopecontext.h"
#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/decision/decisiondatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/script/scopelocalization.h"
#include "source/settlement/settlement.h"
#include "source/tooltiptext.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/textparser.h"

namespace {

class GovernmentTest : public ::testing::Test
{
protected:
    ~GovernmentTest() override { CDecisionDatabase::Instance().ClearGovernments(); }

    static void Load(const std::string& text)
    {
        CDecisionDatabase& database = CDecisionDatabase::Instance();
        database.ReadGovernmentFile(*TextParser(text, "common/governments/test.txt"));
        database.ResolveGovernments();
    }
    static const CGovernment& Find(const char* key) { return CDecisionDatabase::Instance().FindGovernment(key); }
};

TEST_F(GovernmentTest, HoldingsFollowTheAllowedListsAndTheProvincesCulture)
{
    Load("feudal_governments = { plain = { allowed_holdings = { castle } allowed_holdings_culture = { temple } "
         "preferred_holdings = { castle nowhere } } }\n");
    const CGovernment& plain = Find("plain");
    ASSERT_TRUE(plain.IsValid());
    CTestWorldCharacters world;
    CCulture ours("ours");
    CCulture theirs("theirs");
    CCharacter& ruler = world.MakeCharacter("Ruler");
    ruler.SetCulture(ours);
    // Before the campaign runs a province without holdings takes a culture.
    world.m_World.State().SetGameRunning(false);
    CProvinceTemplate templateOurs(3, 0, "");
    CProvince home(3, templateOurs);
    home.SetCulture(ours);
    CProvinceTemplate templateTheirs(4, 0, "");
    CProvince abroad(4, templateTheirs);
    abroad.SetCulture(theirs);

    const struct
    {
        int32_t type;
        const CProvince* province;
        bool allowed;
    } cases[] = {
        {HOLDING_CASTLE, &home, true},        {HOLDING_CASTLE, &abroad, true}, {HOLDING_TEMPLE, &home, true},
        {HOLDING_TEMPLE, &abroad, false},     {HOLDING_CITY, &home, false},    {HOLDING_TRADE_POST, &home, false},
        {HOLDING_TRADE_POST, nullptr, false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(plain.CanHoldHoldingType(test.type, ruler, test.province), test.allowed)
            << test.type << " " << (test.province != nullptr ? test.province->GetId() : 0);
    EXPECT_TRUE(plain.IsPreferredHolding(HOLDING_CASTLE));
    EXPECT_EQ(plain.GetHoldingList(GOVERNMENT_PREFERRED_HOLDINGS),
              (std::vector<int32_t>{HOLDING_CASTLE, HOLDING_NONE}));
    EXPECT_TRUE(plain.AllowsHoldingType(HOLDING_TEMPLE));

    // Any government may hold a trade post where a trade route passes.
    abroad.SetTradeRouteCount(1);
    EXPECT_TRUE(plain.CanHoldHoldingType(HOLDING_TRADE_POST, ruler, &abroad));
    EXPECT_FALSE(plain.CanHoldHoldingType(HOLDING_TRADE_POST, ruler, &home));
}

TEST_F(GovernmentTest, ALiegeListKeepsEachKnownGovernmentOnce)
{
    Load("feudal_governments = { lord = { accepts_liege_governments = { lord lord nobody } "
         "no_vassal_tax = { council } } }\n"
         "republic_governments = { council = { vassal_call_to_arms = { lord } } }\n");
    const CGovernment& lord = Find("lord");
    const CGovernment& council = Find("council");
    EXPECT_EQ(lord.GetList(GOVERNMENT_ACCEPTS_LIEGE), (std::vector<const CGovernment*>{&lord}));
    EXPECT_TRUE(lord.GetListNames(GOVERNMENT_ACCEPTS_LIEGE).empty());
    EXPECT_FALSE(lord.TaxesVassalsOf(council));
    EXPECT_TRUE(lord.TaxesVassalsOf(lord));
    EXPECT_TRUE(council.HasVassalCallToArms(lord));
    EXPECT_EQ(lord.GetVassalTaxCategory(), 18);
    EXPECT_EQ(council.GetVassalTaxCategory(), 17);
}

TEST_F(GovernmentTest, AMerchantRepublicIsARepublicOnly)
{
    Load("feudal_governments = { lord = { merchant_republic = yes } }\n"
         "republic_governments = { guild = { merchant_republic = yes } plain_council = { merchant_republic = no } }\n");
    EXPECT_FALSE(Find("lord").IsMerchantRepublic());
    EXPECT_TRUE(Find("guild").IsMerchantRepublic());
    EXPECT_FALSE(Find("plain_council").IsMerchantRepublic());
    EXPECT_TRUE(Find("guild").IsRepublic());
}

TEST_F(GovernmentTest, NegativeAggressionIsLoggedAndKeptAsZero)
{
    CLogCapture log;
    Load("feudal_governments = { calm = { aggression = -1 } eager = { aggression = 1.5 } }\n");
    EXPECT_EQ(Find("calm").GetAggression().GetRaw(), 0);
    EXPECT_EQ(Find("eager").GetAggression().GetRaw(), 1500);
    const std::vector<std::string> lines = log.Texts(LOG_ERROR);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("AI aggression cannot be negative"), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find("common/governments/test.txt"), std::string::npos) << lines.front();
}

TEST_F(GovernmentTest, AFewerCommandersLineCarriesTheNegativeNumber)
{
    const CInstalledTextDatabase texts("GOV_FEWER_COMMANDERS_DESC;$NAME$ leads $NUM$ commanders;\n"
                                       "GOV_CANNOT_BUILD_DESC;Builds nothing;\nfew;Few;\n");
    Load("feudal_governments = { few = { commander_limit = -1 can_build_holdings = no can_build_forts = no } }\n");
    const std::string text = Find("few").GetFeatureDescription();
    EXPECT_NE(text.find("Few leads -1 commanders"), std::string::npos) << text;
    EXPECT_NE(text.find("Builds nothing"), std::string::npos) << text;
    EXPECT_EQ(text.find("GOV_CAN_BUILD_DESC"), std::string::npos) << text;
}

TEST_F(GovernmentTest, DefaultsAndTheNullGovernment)
{
    Load("tribal_governments = { clan = { } }\n");
    const CGovernment& clan = Find("clan");
    EXPECT_TRUE(clan.GetSetting(GOVERNMENT_SETTING_men_can_take_consorts));
    EXPECT_FALSE(clan.GetSetting(GOVERNMENT_SETTING_women_can_take_consorts));
    EXPECT_TRUE(clan.IsTribal());
    EXPECT_EQ(clan.GetAggression().GetRaw(), 1000);
    EXPECT_TRUE(clan.GetColor().IsWhite());
    EXPECT_FALSE(GetNullGovernment().IsValid());
    EXPECT_EQ(GetNullGovernment().GetKey(), "nogovernment");
    EXPECT_FALSE(GetNullGovernment().GetColor().IsWhite());
    EXPECT_EQ(&Find("nobody"), &GetNullGovernment());
}

TEST_F(GovernmentTest, BadFilesAreReportedAndTheRestIsRead)
{
    CLogCapture log;
    Load("empire_governments = { odd = { } }\nfeudal_governments = { loose = 3 ok = { dukes_called_kings = maybe "
         "free_revoke_on_tiers = { count kaiser } } ok = { } }\n}\nfeudal_governments = { late = { }");
    EXPECT_FALSE(Find("odd").IsValid());
    const CGovernment& ok = Find("ok");
    ASSERT_TRUE(ok.IsValid());
    EXPECT_FALSE(ok.GetSetting(GOVERNMENT_SETTING_dukes_called_kings));
    EXPECT_EQ(ok.GetTierList(GOVERNMENT_FREE_REVOKE_TIERS), (std::vector<int32_t>{2, 0}));
    EXPECT_TRUE(Find("late").IsValid());
    EXPECT_EQ(CDecisionDatabase::Instance().GetGovernments().size(), 2u);
}

TEST_F(GovernmentTest, TheTooltipAndTheScopeValuesShowNameDescriptionAndFeatures)
{
    InstallLocalizationScope();
    CTestWorldCharacters world;
    CCharacter& player = world.MakeCharacter("Aldric");
    world.m_World.State().GetLocalPlayer().SetCharacter(player);
    const CInstalledTextDatabase texts("guild;Guild Rule;\nguild_desc;Ruled by [GetFirstName];\n"
                                       "GOV_CANNOT_BUILD_DESC;Builds nothing;\n"
                                       "republic_governments_FEATURES;Elected by [GetFirstName];\n");
    Load("republic_governments = { guild = { can_build_holdings = no can_build_forts = no } }\n");
    const CGovernment& guild = Find("guild");
    const CString features = guild.GetFeatureDescription();
    EXPECT_EQ(features.find("\xA7Y*\xA7! Builds nothing\n"), 0u) << features;
    // The group's text closes the features, its command evaluated for the local player.
    EXPECT_EQ(features.substr(features.size() - 18), "\nElected by Aldric") << features;

    const CTooltipText tooltip = guild.GetTooltip();
    EXPECT_EQ(tooltip.m_Text, "\xA7YGuild Rule \xA7W");
    EXPECT_EQ(tooltip.m_Description, "Ruled by [GetFirstName]\n" + features);
    EXPECT_EQ(tooltip.m_Scope.GetObject(), &player);

    const struct
    {
        const char* value;
        CString expected;
    } values[] = {{"GetName", "Guild Rule"}, {"GetDesc", "Ruled by Aldric"}, {"GetFeatures", features}};
    for (const auto& test : values) {
        CLocalizationScopeContext context;
        context.SetObject(SCOPE_KIND_GOVERNMENT, const_cast<CGovernment*>(&guild));
        CString output;
        context.GetValue(output, test.value, 0);
        EXPECT_EQ(output, test.expected) << test.value;
    }
}

TEST_F(GovernmentTest, AFeatureTextThatNamesItselfEndsInsteadOfRecursing)
{
    InstallLocalizationScope();
    CTestWorldCharacters world;
    CCharacter& player = world.MakeCharacter("Aldric");
    world.m_World.State().GetLocalPlayer().SetCharacter(player);
    const CInstalledTextDatabase texts("loop_FEATURES;Again [Government.GetFeatures];\n");
    Load("feudal_governments = { loop = { } }\n");
    player.SetGovernment(Find("loop"));
    const CString features = Find("loop").GetFeatureDescription();
    EXPECT_NE(features.find("Again"), std::string::npos);
    EXPECT_LE(features.size(), size_t(CLocalizationScopeContext::MaxExpansionLength) * 2);
}

}  // namespace
