// Tests of a landed title's de facto vassalage, its vassal rulers, the flags of its file and its forces.
#include <gtest/gtest.h>

#include <string>

#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlefiles.h"

namespace {

class LandedTitleVassalageTest : public testing::Test
{
protected:
    CTestRealm m_Realm;
};

TEST_F(LandedTitleVassalageTest, IsVassalOfFollowsTheDeFactoChainUpward)
{
    const struct
    {
        CLandedTitle* title;
        const CTitle* other;
        bool expected;
    } cases[] = {
        {&m_Realm.m_County, &m_Realm.m_Empire, true},
        {&m_Realm.m_Barony, &m_Realm.m_Duchy, true},
        {&m_Realm.m_County, &m_Realm.m_County, false},
        {&m_Realm.m_Empire, &m_Realm.m_County, false},
        {&m_Realm.m_Duchy, &m_Realm.m_Barony, false},
        {&m_Realm.m_County, &GetNullTitle(), false},
        {&m_Realm.m_Empire, &GetNullTitle(), false},
        // Only landed titles are anyone's lieges.
        {&m_Realm.m_County, &GetNullJobTitle(), false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.title->IsVassalOf(*test.other), test.expected)
            << test.title->GetKey() << " of " << test.other->GetKey();
    CLandedTitle& free = m_Realm.MakeTitle("d_free", m_Realm.m_Duke);
    EXPECT_FALSE(free.IsVassalOf(m_Realm.m_Kingdom)) << "a title without liege";
}

TEST_F(LandedTitleVassalageTest, HasVassalRulerWantsACountyOrMoreHeldBySomeoneElse)
{
    // The count's county has only baronies under it, one of them another's.
    EXPECT_FALSE(m_Realm.m_County.HasVassalRuler());
    EXPECT_TRUE(m_Realm.m_Duchy.HasVassalRuler());
    EXPECT_TRUE(m_Realm.m_Empire.HasVassalRuler());
    CLandedTitle& duchy = m_Realm.MakeTitle("d_own", m_Realm.m_Duke);
    m_Realm.MakeTitle("c_own", m_Realm.m_Duke, duchy);
    EXPECT_FALSE(duchy.HasVassalRuler()) << "the duke's own county";
    m_Realm.MakeTitle("c_other", m_Realm.m_Count, duchy);
    EXPECT_TRUE(duchy.HasVassalRuler());
}

TEST_F(LandedTitleVassalageTest, FlagTestsReadTheirKeys)
{
    const struct
    {
        const char* key;
        bool temporary;
        bool primary;
        bool holyOrder;
        bool landless;
        bool mercenaryOrHolyOrder;
    } cases[] = {
        {"temporary = yes", true, false, false, false, false}, {"primary = yes", false, true, false, false, false},
        {"holy_order = yes", false, false, true, false, true}, {"landless = yes", false, false, false, true, false},
        {"mercenary = yes", false, false, false, false, true}, {"", false, false, false, false, false},
    };
    int32_t index = 0;
    for (const auto& test : cases) {
        const std::string key = "d_flagged" + std::to_string(index++);
        CLandedTitle& title = CTitleDatabase::Instance().CreateLandedTitle(key, TITLE_TIER_DUCHY, false, nullptr);
        ReadTitleBlock(title, key, test.key);
        EXPECT_EQ(title.IsTemporary(), test.temporary) << test.key;
        EXPECT_EQ(title.IsPrimary(), test.primary) << test.key;
        EXPECT_EQ(title.IsHolyOrder(), test.holyOrder) << test.key;
        EXPECT_EQ(title.IsLandless(), test.landless) << test.key;
        EXPECT_EQ(title.IsMercenaryOrHolyOrder(), test.mercenaryOrHolyOrder) << test.key;
    }
}

TEST_F(LandedTitleVassalageTest, ArmiesAndNaviesAreForcesOfTheTitle)
{
    const std::string unit = "{ id = " + std::to_string(m_Realm.m_Count.GetId()) + " type = 66 }";
    const struct
    {
        std::string body;
        bool expected;
    } cases[] = {
        {"", false},
        {"army = " + unit, true},
        {"navy = " + unit, true},
        // What names no registered object is not kept.
        {"army = { id = 999999 type = 66 }", false},
    };
    int32_t index = 0;
    for (const auto& test : cases) {
        const std::string key = "k_forces" + std::to_string(index++);
        CLandedTitle& title = CTitleDatabase::Instance().CreateLandedTitle(key, TITLE_TIER_KINGDOM, false, nullptr);
        ReadTitleBlock(title, key, test.body);
        EXPECT_EQ(title.HasArmyOrNavy(), test.expected) << test.body;
    }
}

}  // namespace
