// Tests of the command of troops (regiments and army flanks, the commander rating, better leaders) and of
// the wars of a ruler who became unlanded.
#include <gtest/gtest.h>

#include <memory>

#include "source/character/charrealmblock.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/script/scriptedtriggerdatabase.h"
#include "source/unit/subunit.h"
#include "source/unit/unit.h"
#include "source/war/war.h"
#include "tests/support/faketriggers.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/textparser.h"

namespace {

class CharacterCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CEventManager::Instance().AccessOnActions().ReadEntries(
            *TextParser("on_command_sub_unit = { }\non_command_unit = { }\n"));
        OnAction::ResetFireCounts();
        m_World.m_World.State().SetCampaignStarted(true);
    }

    CTestWorldCharacters m_World;
};

TEST_F(CharacterCommandTest, CommandingARegimentAlreadyLedFiresNothing)
{
    CCharacter& leader = m_World.MakeCharacter("Aldric");
    SubUnit regiment;
    CommandRegiment(leader, regiment);
    EXPECT_EQ(OnAction::GetFireCount("on_command_sub_unit"), 1);
    EXPECT_EQ(&regiment.GetLeader(), &leader);
    EXPECT_EQ(&leader.GetCommandedRegiment(), &regiment);
    CommandRegiment(leader, regiment);
    EXPECT_EQ(OnAction::GetFireCount("on_command_sub_unit"), 1);

    // A new leader frees the old one's slot.
    CCharacter& next = m_World.MakeCharacter("Benedan");
    CommandRegiment(next, regiment);
    EXPECT_EQ(&leader.GetCommandedRegiment(), &GetNullSubUnit());
    EXPECT_EQ(&regiment.GetLeader(), &next);
}

TEST_F(CharacterCommandTest, TroopsOfABandObeyItsCaptainWhoeverHiredThem)
{
    CCharacter& hirer = m_World.MakeCharacter("Hirer");
    CCharacter& captain = m_World.MakeCharacter("Captain");
    CCharacter& soldier = m_World.MakeCharacter("Soldier");
    CLandedTitle& band = m_World.MakeTitle("d_free_company", captain);
    CLandedTitle& shire = m_World.MakeTitle("c_shire", hirer);
    captain.SetEmployer(captain);
    soldier.SetEmployer(captain);
    SubUnit regiment;
    regiment.SetOwner(hirer);
    CUnit army;
    army.SetOwner(hirer);
    const struct
    {
        bool bandTitle;
        bool bandTroops;
        CCharacter* leader;
        bool force;
        bool expected;
    } cases[] = {
        {false, false, &captain, false, false}, {true, false, &captain, false, false},
        {false, true, &captain, false, false},  {true, true, &captain, false, true},
        {true, true, &soldier, false, false},   {true, true, &soldier, true, true},
        {true, true, &hirer, false, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.leader->GetBirthName() << " band title " << row.bandTitle
                                        << " band troops " << row.bandTroops << " force " << row.force);
        band.SetFlag(TITLE_FLAG_MERCENARY, row.bandTitle);
        regiment.SetTitle(row.bandTroops ? band : shire);
        army.SetMercenaryOrHolyOrder(row.bandTroops);
        EXPECT_EQ(row.leader->CanCommandRegiment(regiment, row.force), row.expected);
        EXPECT_EQ(row.leader->CanCommandUnit(army, row.force), row.expected);
    }
    // A holy order is such a band too.
    band.SetFlag(TITLE_FLAG_MERCENARY, false);
    band.SetFlag(TITLE_FLAG_HOLY_ORDER, true);
    regiment.SetTitle(band);
    EXPECT_TRUE(captain.CanCommandRegiment(regiment, false));
}

TEST_F(CharacterCommandTest, TheFitToLeadTroopsTriggerDecidesWhenItIsDefined)
{
    CFakeTriggers triggers;
    CCharacter& leader = m_World.MakeCharacter("Aldric");
    EXPECT_TRUE(leader.CanCommand());
    const struct
    {
        const char* triggers;
        bool canCommand;
    } cases[] = {
        {"fit_to_lead_troops = { holds = no }\n", false},
        {"fit_to_lead_troops = { holds = yes holds = yes }\n", true},
        {"fit_to_lead_troops = { holds = yes holds = no }\n", false},
        {"unfit = { holds = no }\n", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.triggers);
        CScriptedTriggerDatabase::Instance().Clear();
        CScriptedTriggerDatabase::Instance().ReadEntries(*TextParser(row.triggers));
        EXPECT_EQ(leader.CanCommand(), row.canCommand);
    }
    CScriptedTriggerDatabase::Instance().Clear();
}

TEST_F(CharacterCommandTest, ADyingCharacterGivesUpItsCommandButTakesNoFlank)
{
    CCharacter& leader = m_World.MakeCharacter("Aldric");
    CUnit army;
    CUnit other;
    leader.CommandUnitFlank(army, 1);
    EXPECT_EQ(&army.GetFlankCommander(1), &leader);
    EXPECT_EQ(OnAction::GetFireCount("on_command_unit"), 1);
    leader.SetDying(true);
    leader.CommandUnitFlank(other, 0);
    EXPECT_FALSE(army.GetFlankCommander(1).IsValid()) << "the old command is given up first";
    EXPECT_FALSE(other.GetFlankCommander(0).IsValid());
    EXPECT_EQ(OnAction::GetFireCount("on_command_unit"), 1);
}

TEST_F(CharacterCommandTest, AMartialOfEightEarnsTheBonusAndSevenDoesNot)
{
    const struct
    {
        int32_t martial;
        int32_t kind;
        uint32_t rating;
    } cases[] = {{8, 1, 13}, {7, 1, 7}, {8, 0, 9}, {7, 0, 3}, {8, 3, 13}, {0, 1, 0}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.martial << " kind " << expected.kind);
        CCharacter& commander = m_World.MakeCharacter("Corvin");
        commander.AccessBaseAttributes().SetClamped(ATTRIBUTE_MARTIAL, expected.martial);
        EXPECT_EQ(commander.GetCommanderRating(expected.kind), expected.rating);
    }
    EXPECT_EQ(GetNullCharacter().GetCommanderRating(1), 0u);
}

TEST_F(CharacterCommandTest, ARankHigherLeaderIsBetterDespiteLowerMartial)
{
    CCharacter& count = m_World.MakeCharacter("Darian");
    CCharacter& knight = m_World.MakeCharacter("Elsabet");
    count.AccessBaseAttributes().SetClamped(ATTRIBUTE_MARTIAL, 3);
    knight.AccessBaseAttributes().SetClamped(ATTRIBUTE_MARTIAL, 9);
    EXPECT_TRUE(knight.IsBetterLeaderThan(count));
    EXPECT_FALSE(count.IsBetterLeaderThan(knight));
    m_World.MakeTitle("c_ash", count);
    EXPECT_TRUE(count.IsBetterLeaderThan(knight)) << "the rank decides";
    EXPECT_TRUE(count.IsBetterLeaderThan(GetNullCharacter()));
}

class CharacterUnlandedWarsTest : public testing::Test
{
protected:
    CWar& StartWar(CCharacter& attacker, CCharacter& defender, CLandedTitle& title)
    {
        auto war = std::make_unique<CWar>("war");
        war->AddAttacker(attacker);
        war->AddDefender(defender);
        war->AccessCasusBelli().m_Title = title.GetKey();
        CWar& running = *war;
        m_World.m_World.State().AddActiveWar(std::move(war));
        for (CCharacter* side : {&attacker, &defender})
            side->EnsureRealmBlock().m_Flags |= REALM_AT_WAR;
        return running;
    }

    CInstalledTextDatabase m_Texts{"WAR_INVALID_CHARACTER_UNLANDED;$CHARACTER$ lost his land;\n"};
    CTestWorldCharacters m_World;
    CCharacter& m_Attacker = m_World.MakeCharacter("Aldric");
    CCharacter& m_Defender = m_World.MakeCharacter("Benedan");
    CCharacter& m_Instigator = m_World.MakeCharacter("Corvin");
    CLandedTitle& m_Title = m_World.MakeTitle("k_north", m_Defender);
};

TEST_F(CharacterUnlandedWarsTest, ADefensiveWarPassesToTheInstigatorOrEndsWithoutOne)
{
    CWar& passed = StartWar(m_Attacker, m_Defender, m_Title);
    passed.AccessCasusBelli().m_Recipient = m_Defender.GetId();
    m_Defender.InvalidateWarsOnUnlanded(&m_Instigator);
    EXPECT_FALSE(passed.IsInvalid());
    ASSERT_FALSE(passed.GetDefenders().empty());
    EXPECT_EQ(passed.GetDefenders().front(), &m_Instigator);
    EXPECT_EQ(passed.GetCasusBelli().m_Recipient, m_Instigator.GetId());

    CWar& ended = StartWar(m_Attacker, m_Instigator, m_Title);
    m_Instigator.InvalidateWarsOnUnlanded(nullptr);
    EXPECT_TRUE(ended.IsInvalid());
    EXPECT_NE(ended.GetInvalidReason().find("lost his land"), CString::npos);
    EXPECT_TRUE(ended.GetDefenders().empty());
}

TEST_F(CharacterUnlandedWarsTest, AParticipantLeavesAndTheWarGoesOn)
{
    CWar& war = StartWar(m_Attacker, m_Defender, m_Title);
    CCharacter& ally = m_World.MakeCharacter("Darian");
    war.AddDefender(ally);
    ally.EnsureRealmBlock().m_Flags |= REALM_AT_WAR;
    ally.InvalidateWarsOnUnlanded(nullptr);
    EXPECT_FALSE(war.IsInvalid());
    EXPECT_EQ(war.GetDefenders(), std::vector<CCharacter*>{&m_Defender});
}

}  // namespace
