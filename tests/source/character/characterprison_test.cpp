// Tests of imprisonment and release: the prison modifiers, the court, the guardian kept or lost by the
// chain of lieges, and the message that only a running campaign posts while the on-action always fires.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

class CharacterPrisonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"the_dungeon", "house_arrest", "the_oubliette"})
            CStaticModifierDatabase::Instance().Add(std::make_unique<CKeyedModifier>(name));
        CEventManager::Instance().AccessOnActions().ReadEntries(*TextParser("on_become_imprisoned_any_reason = { }\n"));
        OnAction::ResetFireCounts();
        m_Prisoner.SetEmployer(m_Lord);
        m_Prisoner.SetHost(m_Lord);
        m_Prisoner.SetLiege(m_Lord);
        m_World.m_World.Player().SetCharacter(m_Jailer);
    }

    int32_t Count(const char* name) const
    {
        return m_Prisoner.CountCharacterModifier(*CStaticModifierDatabase::Instance().Find(name));
    }

    CTestWorldCharacters m_World;
    CMessageCapture m_Messages{m_World.m_World, {"CHAR_IMPRISONED", "CHAR_RELEASED", "CHAR_BANISHED"}};
    CCharacter& m_Lord = m_World.MakeCharacter("Lord");
    CCharacter& m_Jailer = m_World.MakeCharacter("Jailer");
    CCharacter& m_Prisoner = m_World.MakeCharacter("Prisoner");
};

TEST_F(CharacterPrisonTest, ImprisonmentPutsTheCharacterInTheJailersDungeonOnce)
{
    m_Prisoner.AddCharacterModifier("the_dungeon", -1, false, false, false);
    m_World.m_World.State().SetCampaignStarted(true);
    m_Prisoner.Imprison(m_Jailer);
    EXPECT_TRUE(m_Prisoner.IsImprisoned());
    EXPECT_EQ(Count("the_dungeon"), 1) << "a character already in the dungeon gets no second one";
    EXPECT_EQ(&m_Prisoner.GetHost(), &m_Jailer);
    EXPECT_EQ(&m_Prisoner.GetEmployer(), &m_Lord);
    EXPECT_EQ(m_Prisoner.GetImprisonmentDate(), CCharacter::Today());

    // Without a dungeon yet, imprisonment adds one.
    CCharacter& other = m_World.MakeCharacter("Other");
    other.Imprison(m_Jailer);
    EXPECT_EQ(other.CountCharacterModifier(*CStaticModifierDatabase::Instance().Find("the_dungeon")), 1);

    // A character without ruler data cannot be held.
    CCharacter bare(false, false);
    bare.Imprison(m_Jailer);
    EXPECT_FALSE(bare.IsImprisoned());
    EXPECT_EQ(bare.GetRulerData(), nullptr);
}

TEST_F(CharacterPrisonTest, OnlyARunningCampaignPostsTheMessageButTheOnActionAlwaysFires)
{
    m_World.m_World.State().SetCampaignStarted(false);
    m_Prisoner.Imprison(m_Jailer);
    EXPECT_TRUE(m_Messages.Take().empty()) << "history set-up posts nothing";
    EXPECT_EQ(OnAction::GetFireCount("on_become_imprisoned_any_reason"), 1);

    m_Prisoner.Release(false, true);
    EXPECT_TRUE(m_Messages.Take().empty()) << "nor does a release before the campaign";

    m_World.m_World.State().SetCampaignStarted(true);
    m_Prisoner.Imprison(m_Jailer);
    EXPECT_EQ(m_Messages.Take(), std::vector<std::string>{"CHAR_IMPRISONED"});
    EXPECT_EQ(OnAction::GetFireCount("on_become_imprisoned_any_reason"), 2);
}

TEST_F(CharacterPrisonTest, ReleaseEndsEveryKindOfPrisonAndSendsThePrisonerHome)
{
    m_World.m_World.State().SetCampaignStarted(true);
    const struct
    {
        bool banished;
        bool postMessage;
        std::vector<std::string> messages;
    } cases[] = {
        {false, false, {}},
        {true, false, {}},
        {false, true, {"CHAR_RELEASED"}},
        {true, true, {"CHAR_BANISHED"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "banished " << row.banished << " message " << row.postMessage);
        m_Prisoner.Imprison(m_Jailer);
        m_Prisoner.AddCharacterModifier("house_arrest", -1, false, false, false);
        m_Prisoner.AddCharacterModifier("the_oubliette", 30, false, false, false);
        m_Messages.Take();
        m_Prisoner.Release(row.banished, row.postMessage);
        EXPECT_FALSE(m_Prisoner.IsImprisoned());
        EXPECT_EQ(&m_Prisoner.GetHost(), &m_Lord) << "back at the employer's court";
        for (const char* name : {"the_dungeon", "house_arrest", "the_oubliette"})
            EXPECT_EQ(Count(name), 0) << name;
        EXPECT_EQ(m_Messages.Take(), row.messages);
    }
    // Releasing a free character does nothing; the older two-flag form releases silently.
    m_Prisoner.Release(false, true);
    EXPECT_TRUE(m_Messages.Take().empty());
    m_Prisoner.Imprison(m_Jailer);
    m_Messages.Take();
    m_Prisoner.Imprison(false, true);
    EXPECT_FALSE(m_Prisoner.IsImprisoned());
    EXPECT_EQ(&m_Prisoner.GetHost(), &m_Lord);
    EXPECT_TRUE(m_Messages.Take().empty());
}

TEST_F(CharacterPrisonTest, AGuardianKeepsItsWardOnlyUnderTheImprisonerThroughRisingTiers)
{
    // guardian -> count -> duke -> top, where top is a duke (no rise) or a king.
    const struct
    {
        const char* topTitle;
        bool jailerIsTop;
        bool jailerIsGuardian;
        bool kept;
    } cases[] = {
        {"k_top", true, false, true},
        {"d_top", true, false, false},
        {"k_top", false, false, true},
        {"k_top", false, true, false},
    };
    int32_t made = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.topTitle << " jailer top " << row.jailerIsTop << " guardian "
                                        << row.jailerIsGuardian);
        const std::string suffix = std::to_string(made++);
        CCharacter& count = m_World.MakeCharacter("Count");
        CCharacter& duke = m_World.MakeCharacter("Duke");
        CCharacter& top = m_World.MakeCharacter("Top");
        m_World.MakeTitle(("c_low" + suffix).c_str(), count);
        m_World.MakeTitle(("d_mid" + suffix).c_str(), duke);
        m_World.MakeTitle((row.topTitle + suffix).c_str(), top);
        count.SetLiege(duke);
        duke.SetLiege(top);
        CCharacter& guardian = m_World.MakeCharacter("Guardian");
        guardian.SetLiege(count);
        CCharacter& ward = m_World.MakeCharacter("Ward");
        ward.GetRulerData()->m_Guardian = &guardian;
        // The jailer is the top of the chain, or its middle (met on a rising step), or the guardian itself.
        CCharacter& jailer = row.jailerIsGuardian ? guardian : row.jailerIsTop ? top : duke;
        ward.Imprison(jailer);
        EXPECT_EQ(ward.GetRulerData()->m_Guardian == &guardian, row.kept);
    }
}

}  // namespace
