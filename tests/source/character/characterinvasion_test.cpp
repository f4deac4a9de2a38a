// Tests of prepared invasions: the expiry day still counts, the day after expires; a target that becomes
// a vassal or a preparation that vanished aborts; the AI is hurried before the end; a dead target's heir
// inherits the preparation; and who prepares to invade a character.
#include <gtest/gtest.h>

#include <memory>

#include "source/ai/characterai.h"
#include "source/character/charrealmblock.h"
#include "source/character/opinionrecord.h"
#include "source/demesne/demesne.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

class CharacterInvasionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        COpinionModifierDatabase::Instance().ReadOpinionModifiers(
            *TextParser("test_invading = { opinion = 0 preparing_invasion = yes }\n"
                        "test_invaded = { opinion = -10 preparing_to_invade_me = yes }\n",
                        "opinion_modifiers.txt"));
        CEventManager::Instance().AccessOnActions().ReadEntries(
            *TextParser("on_prepared_invasion_expires = { }\non_prepared_invasion_aborts = { }\n"
                        "on_prepared_invasion_monthly = { }\n"));
        OnAction::ResetFireCounts();
        m_Faith.SetSetting(RELIGION_SETTING_allow_viking_invasion_override, true);
        for (CCharacter* ruler : {&m_Invader, &m_Target, &m_Heir}) {
            ruler->SetReligion(m_Faith);
            ruler->GetRulerData()->m_Flags1 |= RULER1_ACTIVE_RULER;
            ruler->EnsureRealmBlock();
        }
        SetToday("1066.3.10");
    }

    void SetToday(const char* date) { m_World.m_World.State().SetDate(DateOf(date)); }
    void Prepare(CCharacter& target, const char* expiry)
    {
        m_Invader.AddOpinionModifierUntil(target, "test_invading", DateOf(expiry));
        target.AddOpinionModifierUntil(m_Invader, "test_invaded", DateOf(expiry));
    }
    void Check(bool monthly = false) { CCharacter::UpdatePreparedInvasion(m_Invader, monthly, m_Invader); }
    static int64_t Fired(const char* name) { return OnAction::GetFireCount(name); }
    CCharacter& Remembered() const { return m_Invader.GetDemesne().GetInvasionTarget(); }

    CTestWorldCharacters m_World;
    CReligionGroup m_Group{"northern", 0};
    CReligion m_Faith{m_Group, "old_ways"};
    CCharacter& m_Invader = m_World.MakeCharacter("Invader");
    CCharacter& m_Target = m_World.MakeCharacter("Target");
    CCharacter& m_Heir = m_World.MakeCharacter("Heir");
};

TEST_F(CharacterInvasionTest, TheExpiryDayIsStillValidAndTheNextDayExpires)
{
    Prepare(m_Target, "1066.3.12");
    for (const char* day : {"1066.3.10", "1066.3.11", "1066.3.12"}) {
        SCOPED_TRACE(day);
        SetToday(day);
        Check();
        EXPECT_EQ(Fired("on_prepared_invasion_expires"), 0);
        EXPECT_EQ(&Remembered(), &m_Target);
    }
    EXPECT_EQ(Fired("on_prepared_invasion_monthly"), 0) << "only the monthly check announces the preparation";
    Check(true);
    EXPECT_EQ(Fired("on_prepared_invasion_monthly"), 1);

    SetToday("1066.3.13");
    Check();
    EXPECT_EQ(Fired("on_prepared_invasion_expires"), 1);
    EXPECT_EQ(Fired("on_prepared_invasion_aborts"), 0);
    EXPECT_FALSE(Remembered().IsValid());
}

TEST_F(CharacterInvasionTest, ATargetThatBecomesAVassalAbortsAtTheNextCheck)
{
    Prepare(m_Target, "1066.6.1");
    Check();
    EXPECT_EQ(Fired("on_prepared_invasion_aborts"), 0);
    EXPECT_EQ(&Remembered(), &m_Target);

    m_Target.SetLiege(m_Heir);
    Check();
    EXPECT_EQ(Fired("on_prepared_invasion_aborts"), 1);
    EXPECT_EQ(Fired("on_prepared_invasion_expires"), 0);
    EXPECT_FALSE(Remembered().IsValid());
}

TEST_F(CharacterInvasionTest, ARememberedTargetWithoutAPreparationAborts)
{
    // The preparation vanished (script removed the modifier), the memory did not.
    m_Invader.GetRealmBlock()->m_Demesne->SetInvasionTarget(m_Target);
    Check();
    EXPECT_EQ(Fired("on_prepared_invasion_aborts"), 1);
    EXPECT_FALSE(Remembered().IsValid());
    // Nothing to check any more.
    Check();
    EXPECT_EQ(Fired("on_prepared_invasion_aborts"), 1);
}

TEST_F(CharacterInvasionTest, AfterALoadTheRememberedTargetIsFoundAgainFromThePreparation)
{
    // The save keeps the preparation (the opinion modifiers), not the target the demesne remembers.
    Prepare(m_Target, "1066.6.1");
    ASSERT_FALSE(Remembered().IsValid());
    m_Invader.FinishLoading();
    EXPECT_EQ(&Remembered(), &m_Target);
    EXPECT_EQ(Fired("on_prepared_invasion_aborts"), 0);
    EXPECT_EQ(Fired("on_prepared_invasion_monthly"), 0) << "the check after a load is not the monthly one";
}

TEST_F(CharacterInvasionTest, TheAIDecidesBeforeThePreparationRunsOut)
{
    CCharacterAI ai(m_Invader);
    m_Invader.SetAI(&ai);
    const struct
    {
        const char* expiry;
        uint8_t countdown;
        uint8_t expected;
    } cases[] = {
        {"1066.3.13", 10, 2},
        {"1066.3.13", 1, 1},
        {"1066.3.10", 10, 10},
    };
    Prepare(m_Target, "1066.6.1");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.expiry);
        m_Invader.SetPreparedInvasionExpiry(DateOf(row.expiry));
        ai.SetForeignMinisterCountdown(row.countdown);
        Check();
        EXPECT_EQ(ai.GetForeignMinisterCountdown(), row.expected);
    }
    m_Invader.SetAI(nullptr);
}

TEST_F(CharacterInvasionTest, TheHeirOfADeadTargetInheritsThePreparation)
{
    Prepare(m_Target, "1066.5.1");
    EXPECT_EQ(&m_Target.GetPreparingInvader(GetNullCharacter()), &m_Invader);
    EXPECT_FALSE(m_Target.GetPreparingInvader(m_Invader).IsValid()) << "the excluded invader is passed over";
    EXPECT_FALSE(m_Heir.GetPreparingInvader(GetNullCharacter()).IsValid());

    CCharacter::RetargetPreparedInvasion(m_Invader, m_Heir);
    CDate expiry = Date_1_1_1;
    EXPECT_TRUE(m_Invader.HasOpinionModifier(
        m_Heir, COpinionModifierDatabase::Instance().FindOpinionModifier("test_invading")));
    int32_t instances = 0;
    for (const auto& instance : m_Invader.GetOpinionRecord(m_Heir).GetInstances()) {
        ++instances;
        expiry = instance->m_Date;
    }
    EXPECT_EQ(instances, 1);
    EXPECT_EQ(expiry, DateOf("1066.5.1"));
    EXPECT_EQ(Fired("on_prepared_invasion_aborts"), 0);
}

}  // namespace
