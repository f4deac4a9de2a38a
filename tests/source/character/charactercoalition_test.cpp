// Tests of coalitions (founding, joining, leaving, dissolving and the day's sweep), of friendship and
// rivalry kept both ways in the opinion records, and of the commander appointment a coalition forbids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/character/charrealmblock.h"
#include "source/character/coalition.h"
#include "source/character/diplomaticrelation.h"
#include "source/character/opinionrecord.h"
#include "source/defines/definesfile.h"
#include "source/modifier/opinionmodifier.h"
#include "source/title/minortitle.h"
#include "tests/support/dates.h"
#include "tests/support/messagecapture.h"
#include "tests/support/opinionmodifiers.h"
#include "tests/support/testrealm.h"

namespace {

class CharacterCoalitionTest : public testing::Test
{
protected:
    void SetUp() override { m_World.m_World.Player().SetCharacter(m_Member); }

    CTestWorldCharacters m_World;
    CCharacter& m_Target = m_World.MakeCharacter("Aldric");
    CCharacter& m_Member = m_World.MakeCharacter("Benedan");
    CCharacter& m_Second = m_World.MakeCharacter("Corvin");
    CLandedTitle& m_Kingdom = m_World.MakeTitle("k_north", m_Target);
    CMessageCapture m_Messages{m_World.m_World,
                               {"COALITION_STARTED", "COALITION_JOINED", "COALITION_LEFT", "COALITION_DISSOLVED"}};
};

TEST_F(CharacterCoalitionTest, TheFirstJoinerFoundsAndTheLastToLeaveDissolves)
{
    m_Member.JoinCoalition(m_Kingdom, m_Target, true);
    m_Second.JoinCoalition(m_Kingdom, m_Target, true);
    EXPECT_EQ(m_Messages.Take(), (std::vector<std::string>{"COALITION_STARTED", "COALITION_JOINED"}));
    CCoalition* coalition = m_Target.GetRealmBlock()->m_CoalitionAgainstMe;
    ASSERT_NE(coalition, nullptr);
    EXPECT_EQ(coalition->GetMembers(), (std::vector<CCharacter*>{&m_Member, &m_Second}));
    EXPECT_TRUE(m_Member.IsInCoalitionAgainst(m_Target));
    EXPECT_EQ(m_Target.GetRelationWith(m_Second).m_Coalition, coalition);

    m_Second.JoinCoalition(m_Kingdom, m_Target, true);
    EXPECT_TRUE(m_Messages.Take().empty()) << "joining twice changes nothing";

    m_Second.LeaveCoalitionOf(*coalition, true);
    m_Member.LeaveCoalitionOf(*coalition, true);
    EXPECT_EQ(m_Messages.Take(), (std::vector<std::string>{"COALITION_LEFT", "COALITION_DISSOLVED"}));
    EXPECT_EQ(m_Target.GetRealmBlock()->m_CoalitionAgainstMe, nullptr);
    EXPECT_FALSE(coalition->GetTarget().IsValid());
    EXPECT_FALSE(coalition->IsActive());
    EXPECT_EQ(m_Target.GetRelationWith(m_Member).m_Coalition, nullptr);

    // The day's sweep deletes the dissolved coalition.
    EXPECT_EQ(m_World.m_World.State().GetCoalitions().size(), 1u);
    m_World.m_World.State().SweepCoalitions();
    EXPECT_TRUE(m_World.m_World.State().GetCoalitions().empty());
}

TEST_F(CharacterCoalitionTest, WithoutARealmBlockNobodyCountsAsAMember)
{
    CCharacter bare(false, false);
    bare.AssignNewIdentity();
    EXPECT_FALSE(bare.IsInCoalitionAgainst(m_Target));
    m_Member.JoinCoalition(m_Kingdom, m_Target, false);
    EXPECT_TRUE(m_Messages.Take().empty());
    EXPECT_TRUE(m_Member.IsInCoalitionAgainst(m_Target)) << "joining quietly still joins";
    EXPECT_EQ(m_Target.GetRelationWith(m_Member).m_Coalition, m_Target.GetRealmBlock()->m_CoalitionAgainstMe);
}

TEST_F(CharacterCoalitionTest, NobodyCommandsForARulerWhoseCoalitionThePlayerJoined)
{
    CMinorTitle commander("title_commander", 1);
    m_World.m_World.Player().SetCharacter(m_Member);
    m_Target.SetEmployer(m_Target);
    const bool before = m_Target.CanBeAppointedCommander(commander, false);
    m_Member.JoinCoalition(m_Kingdom, m_Target, false);
    EXPECT_FALSE(m_Target.CanBeAppointedCommander(commander, false));
    m_Member.LeaveCoalitionOf(*m_Target.GetRealmBlock()->m_CoalitionAgainstMe, false);
    EXPECT_EQ(m_Target.CanBeAppointedCommander(commander, false), before);
}

class CharacterFriendsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadTestOpinionModifiers();
        m_World.m_World.State().SetDate(DateOf("1066.9.15"));
        CDefinesFile::Instance()->m_EndDate = DateOf("1453.1.1");
    }
    void TearDown() override { CDefinesFile::Instance()->m_EndDate = Date_1_1_1; }

    CTestWorldCharacters m_World;
    CCharacter& m_One = m_World.MakeCharacter("Ivor");
    CCharacter& m_Two = m_World.MakeCharacter("Jorvan");
};

TEST_F(CharacterFriendsTest, RivalsWhoWereFriendsAreRivalsBothWays)
{
    m_One.MakeFriends(m_Two);
    EXPECT_TRUE(m_One.CountsAsFriend(m_Two));
    EXPECT_TRUE(m_Two.CountsAsFriend(m_One));
    m_One.MakeRivals(m_Two);
    EXPECT_TRUE(m_One.CountsAsRival(m_Two));
    EXPECT_TRUE(m_Two.CountsAsRival(m_One));
    EXPECT_FALSE(m_One.CountsAsFriend(m_Two));
    EXPECT_FALSE(m_Two.CountsAsFriend(m_One));
}

TEST_F(CharacterFriendsTest, AFriendshipMadeTodayLastsUntilTheEndDate)
{
    m_One.MakeFriends(m_Two);
    const auto& instances = m_One.GetOpinionRecord(m_Two).GetInstances();
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_EQ(instances.front()->m_Date, DateOf("1453.1.1"));
}

TEST_F(CharacterFriendsTest, OneSidedFriendshipsAndTheCachedLists)
{
    m_Two.AddOpinionModifierUntil(m_One, "opinion_friend", DateOf("1453.1.1"));
    m_One.MakeFriends(m_Two);
    EXPECT_EQ(m_Two.GetOpinionRecord(m_One).GetInstances().size(), 1u) << "the side that had it gets no second";
    m_One.RebuildFriendAndRivalLists();
    EXPECT_TRUE(m_One.IsFriendOf(m_Two));
    m_Two.SetDying(true);
    m_One.RebuildFriendAndRivalLists();
    EXPECT_FALSE(m_One.IsFriendOf(m_Two)) << "a dying friend leaves the list";
    EXPECT_TRUE(m_One.CountsAsFriend(m_Two)) << "though the record still holds the friendship";
}

TEST_F(CharacterFriendsTest, LivingChildrenAreCounted)
{
    CCharacter& alive = m_World.MakeCharacter("Kellan");
    CCharacter& dead = m_World.MakeCharacter("Lucan");
    CCharacter& later = m_World.MakeCharacter("Mathis");
    dead.SetDeathDate(DateOf("1060.1.1"));
    later.SetDeathDate(DateOf("1070.1.1"));
    for (CCharacter* child : {&alive, &dead, &later})
        m_One.AddChild(*child);
    EXPECT_EQ(m_One.CountLivingChildren(), 2);
}

}  // namespace
