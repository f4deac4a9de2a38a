// Tests of the sample world's game rules, death reasons and execution methods: they load without a
// complaint, the expansion's rule follows the expansion, and every text key they name is localised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/dlc/dlcmanager.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character_death/deathreasondatabase.h"
#include "source/character_death/executionmethoddatabase.h"
#include "source/gamerules.h"
#include "source/gamesettings.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/vfsfixture.h"

namespace {

int32_t Word(const char* text)
{
    return int32_t(GetOrAddTokenId(text));
}

class SampleWorldRulesTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
        ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));
        CDLCManager::Instance().ScanDescriptors();
        CDLCManager::Instance().MountEnabled();
    }
    void TearDown() override
    {
        CGameRuleDatabase::Instance().Load();
        CDLCManager::Instance().GetExclusions().clear();
        CTextDatabase::SetInstance(nullptr);
        CGameSettings::SetInstance(nullptr);
        CVirtualFileSystemTest::TearDown();
    }
};

TEST_F(SampleWorldRulesTest, TheTablesLoadWithoutAComplaint)
{
    CLogCapture capture;
    CGameRuleDatabase::Instance().Load();
    CDeathReasonDatabase reasons;
    reasons.Load();
    CExecutionMethodDatabase methods;
    methods.Load();
    for (const auto& line : capture.Lines())
        ADD_FAILURE() << line.text;

    const CGameRuleDatabase& rules = CGameRuleDatabase::Instance();
    for (const char* rule :
         {"defensive_pacts", "gender", "demesne_size", "vassal_limit", "raiding", "provincial_revolts",
          "wonder_rule_historical", "dynasty_title_names", "pagan_reformation"}) {
        const CGameRule* definition = rules.FindRule(Word(rule), false);
        ASSERT_NE(definition, nullptr) << rule;
        EXPECT_GE(definition->m_Options.size(), 2u) << rule;
    }
    EXPECT_EQ(rules.GetRuleOrder().size(), rules.GetRules().size());
    EXPECT_GT(reasons.GetReasons().size(), 1u);
    EXPECT_EQ(reasons.GetReasons().front().GetId(), Word("death_natural"));
    EXPECT_TRUE(reasons.FindById(Word("death_tide")).IsExecution());
    ASSERT_EQ(methods.GetMethods().size(), 3u);
    for (const auto& method : methods.GetMethods())
        EXPECT_NE(reasons.FindById(method->GetDeathReason()).GetId(), Word("death_natural"));

    // The defaults: pacts, raiding by raiders only, no random-world wonders at the start.
    CGameRules normal;
    normal.CacheFlags();
    EXPECT_TRUE(normal.HasDefensivePacts());
    EXPECT_TRUE(normal.HasRaiding());
    EXPECT_FALSE(normal.IsRaidingUnrestricted());
    EXPECT_EQ(normal.GetHistoricalWondersMode(), 0);
    CGameRules randomWorld(true);
    randomWorld.CacheFlags();
    EXPECT_EQ(randomWorld.GetHistoricalWondersMode(), 1);
}

TEST_F(SampleWorldRulesTest, TheExpansionsRuleFollowsTheExpansion)
{
    CGameRuleDatabase& rules = CGameRuleDatabase::Instance();
    rules.Load();
    const CGameRule* reformation = rules.FindRule(Word("pagan_reformation"), true);
    ASSERT_NE(reformation, nullptr);
    EXPECT_TRUE(reformation->m_HasExpansionRequirement);
    rules.RefreshAvailability();
    EXPECT_TRUE(reformation->m_Available);
    std::vector<CString> groups = rules.GetGroups();
    EXPECT_NE(std::find(groups.begin(), groups.end(), "RULE_GROUP_FAITH"), groups.end());

    CDLCManager::Instance().GetExclusions().push_back(
        CDLCManager::Instance().FindExpansion("Songs of Esmer")->GetDescriptorPath());
    rules.RefreshAvailability();
    EXPECT_FALSE(reformation->m_Available);
    groups = rules.GetGroups();
    EXPECT_EQ(std::find(groups.begin(), groups.end(), "RULE_GROUP_FAITH"), groups.end());
}

TEST_F(SampleWorldRulesTest, EveryTextKeyIsLocalisedInEnglish)
{
    CreateTextDatabase(JoinedLocalisationTables(), LANGUAGE_ENGLISH);
    CGameRuleDatabase& rules = CGameRuleDatabase::Instance();
    rules.Load();
    std::vector<CString> keys = rules.GetGroups();
    for (const CGameRule& rule : rules.GetRules()) {
        keys.push_back(rule.m_Name);
        for (const CGameRuleOption& option : rule.m_Options) {
            keys.push_back(option.m_Text);
            if (!option.m_Description.empty())
                keys.push_back(option.m_Description);
        }
    }
    CDeathReasonDatabase reasons;
    reasons.Load();
    for (const CDeathReason& reason : reasons.GetReasons()) {
        keys.push_back(reason.GetLongDescription());
        keys.push_back(reason.GetShortDescription());
        keys.push_back(reason.GetDeathDateDescription());
        if (reason.CanHaveNoKiller())
            keys.push_back(reason.GetLongDescription() + "_NO_KILLER");
    }
    for (const CString& key : keys)
        EXPECT_TRUE(HasLocalization(key)) << key;
}

}  // namespace
