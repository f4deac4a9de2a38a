// Tests of the monthly character pass: the day of the month it runs on, the conception attempts, the reign
// years counted toward the lieges, and the commanders a ruler asks to resign.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionrecord.h"
#include "source/character/unbornchild.h"
#include "source/character_manager/charactermanager.h"
#include "source/defines/defines.h"
#include "source/government/government.h"
#include "source/title/minortitle.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlefiles.h"

namespace {

class CharacterMonthTest : public CTitleFilesTest
{
protected:
    void SetUp() override
    {
        CTitleFilesTest::SetUp();
        m_SavedNotSpouse = NDefines::NCharacter::NOT_SPOUSE_FERTILITY_MULT;
        NDefines::NCharacter::NOT_SPOUSE_FERTILITY_MULT = CFixedPoint::FromRaw(1000);
        m_Content.WriteFile("common/minor_titles/a.txt", "title_regent = { }\ntitle_commander = { }\n");
        Mount();
        m_Realm = std::make_unique<CTestRealm>();
        CTitleDatabase::Instance().LoadMinorTitles();
        m_Realm->m_World.State().SetDate(DateOf("1000.3.1"));
    }
    void TearDown() override
    {
        m_Owned.clear();
        m_Realm.reset();
        NDefines::NCharacter::NOT_SPOUSE_FERTILITY_MULT = m_SavedNotSpouse;
        CTitleFilesTest::TearDown();
    }

    // A courtier of the ruler with its own id.
    CCharacter& Courtier(const char* name, CCharacter& ruler, int32_t age = 30)
    {
        CCharacter& courtier = m_Realm->MakeCharacter(name);
        courtier.SetAge(age);
        courtier.SetBirthDate(DateOf("900.1.1"));
        courtier.SetLiege(ruler);
        courtier.SetEmployer(ruler);
        courtier.SetHost(ruler);
        return courtier;
    }
    CCharacter& WithId(uint32_t id, int32_t age)
    {
        m_Owned.push_back(std::make_unique<CCharacter>(false, true));
        CCharacter& character = *m_Owned.back();
        character.AssignIdentity(CPersistentId(66, id));
        character.SetAge(age);
        character.SetBirthDate(DateOf("890.1.1"));
        // A courtier of the king: a character no court keeps would not live to its monthly day.
        character.SetEmployer(m_Realm->m_King);
        character.SetHost(m_Realm->m_King);
        return character;
    }
    // A death ends the life on today's date and frees the ruler data.
    static bool IsDead(const CCharacter& character)
    {
        return !character.IsAliveNow() && character.GetRulerData() == nullptr;
    }

    CFixedPoint m_SavedNotSpouse;
    std::unique_ptr<CTestRealm> m_Realm;
    std::vector<std::unique_ptr<CCharacter>> m_Owned;
};

TEST_F(CharacterMonthTest, IdsTwentyEightAndZeroShareTheFirstDay)
{
    // Past 103 every roll is 0, so the pass kills whoever it runs for.
    CCharacter& zero = WithId(0, 110);
    CCharacter& twentySeven = WithId(27, 110);
    CCharacter& twentyEight = WithId(28, 110);
    EXPECT_EQ(zero.GetRulerData()->m_MonthlyDay, 0);
    EXPECT_EQ(twentyEight.GetRulerData()->m_MonthlyDay, 0);
    EXPECT_EQ(twentySeven.GetRulerData()->m_MonthlyDay, 27);
    for (CCharacter* character : {&zero, &twentySeven, &twentyEight})
        character->DailyUpdate();
    EXPECT_TRUE(IsDead(zero));
    EXPECT_TRUE(IsDead(twentyEight));
    EXPECT_FALSE(IsDead(twentySeven));
    m_Realm->m_World.State().SetDate(DateOf("1000.3.28"));
    twentySeven.DailyUpdate();
    EXPECT_TRUE(IsDead(twentySeven)) << "day 27 of the month, counted from 0";
}

TEST_F(CharacterMonthTest, ARulerWithFiveCommandersAndRoomForThreeDismissesTheLastTwo)
{
    CCharacter& king = m_Realm->m_King;
    CGovernment government("commanding_government");
    government.SetFlags(GOVERNMENT_FEUDAL);
    king.SetGovernment(government);
    const int32_t room = king.GetMaxCommanders();
    ASSERT_GE(room, 0);
    government.SetCommanderLimit(3 - room);
    ASSERT_EQ(king.GetMaxCommanders(), 3);
    CCharacterManager& manager = m_Realm->m_World.State().GetCharacterManager();
    CMinorTitle& commander = CTitleDatabase::Instance().GetSpecialMinorTitle(MINOR_ROLE_COMMANDER);
    ASSERT_TRUE(commander.IsValid());
    std::vector<CCharacter*> commanders;
    for (const char* name : {"Arn", "Bera", "Cole", "Dag", "Eir"}) {
        CCharacter& courtier = Courtier(name, king);
        manager.AddCharacter(courtier);
        courtier.GiveMinorTitle(commander, false);
        commanders.push_back(&courtier);
    }
    std::vector<CCharacter*> excess;
    king.GetExcessCommanders(excess);
    EXPECT_EQ(excess, (std::vector<CCharacter*>{commanders[4], commanders[3]}));

    king.MonthlyUpdate();
    for (size_t position = 0; position < commanders.size(); ++position)
        EXPECT_EQ(commanders[position]->HoldsMinorTitle(commander), position < 3) << position;
    king.GetExcessCommanders(excess);
    EXPECT_TRUE(excess.empty());
}

TEST_F(CharacterMonthTest, AWifeTriesToConceiveWithHerHusbandUnlessHeIsInPrison)
{
    CSyncRandomLock unlocked(false);
    CCharacter& husband = Courtier("Egil", m_Realm->m_Count);
    CCharacter& wife = Courtier("Hild", m_Realm->m_Count, 25);
    CCharacter& lover = Courtier("Odd", m_Realm->m_Count);
    wife.SetFemale(true);
    wife.AddSpouse(husband);
    husband.AddSpouse(wife);
    for (CCharacter* character : {&husband, &wife, &lover}) {
        character->GetRulerData()->m_Fertility = CFixedPoint::FromRaw(5000);
        character->GetRulerData()->m_EffectiveFertility = CFixedPoint::FromRaw(5000);
    }
    const auto pregnantWithin = [&wife](int32_t months) {
        for (int32_t month = 0; month < months && wife.GetRulerData()->m_Unborn.empty(); ++month)
            wife.MonthlyUpdate();
        return !wife.GetRulerData()->m_Unborn.empty();
    };
    husband.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
    EXPECT_FALSE(pregnantWithin(300)) << "a husband in prison is no partner";
    wife.GetRulerData()->m_Lovers.push_back(&lover);
    ASSERT_TRUE(pregnantWithin(300)) << "her lover still is";
    const CUnbornChild& child = *wife.GetRulerData()->m_Unborn.front();
    EXPECT_EQ(&child.GetFather(), &lover);
    EXPECT_TRUE(child.m_IsBastard);
    EXPECT_FALSE(child.m_FatherKnown) << "she is married";
}

TEST_F(CharacterMonthTest, JanuaryCountsAReignYearTowardAtMostSixLieges)
{
    m_Realm->m_World.State().SetDate(DateOf("1000.1.1"));
    // Eight rulers, each the vassal of the next.
    std::vector<CCharacter*> chain;
    for (int32_t index = 0; index < 8; ++index) {
        CCharacter& ruler = m_Realm->MakeCharacter("Liege");
        ruler.SetAge(30);
        ruler.SetBirthDate(DateOf("970.1.1"));
        if (!chain.empty())
            chain.back()->SetLiege(ruler);
        chain.push_back(&ruler);
    }
    chain.front()->MonthlyUpdate();
    for (size_t index = 1; index < chain.size(); ++index)
        EXPECT_EQ(chain.front()->GetOpinionRecord(*chain[index]).GetRuledYears(), index <= 6 ? 1 : 0) << index;
    m_Realm->m_World.State().SetDate(DateOf("1000.2.1"));
    chain.front()->MonthlyUpdate();
    EXPECT_EQ(chain.front()->GetOpinionRecord(*chain[1]).GetRuledYears(), 1) << "only in January";
}

}  // namespace
