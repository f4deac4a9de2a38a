// Tests that the world's day gives every character's opinion records their upkeep.
#include <gtest/gtest.h>

#include "source/character/opinionrecord.h"
#include "source/character_manager/charactermanager.h"
#include "source/modifier/opinionmodifier.h"
#include "tests/support/dates.h"
#include "tests/support/opinionmodifiers.h"
#include "tests/support/testrealm.h"

namespace {

TEST(OpinionUpkeepDayTest, AnInstanceExpiringTodayIsGoneAfterTomorrowsDay)
{
    LoadTestOpinionModifiers();
    CTestWorldCharacters world;
    CCurrentGameState& state = world.m_World.State();
    state.SetDate(DateOf("1000.1.1"));
    CCharacter& holder = world.MakeCharacter("Aldo");
    CCharacter& other = world.MakeCharacter("Bera");
    // Born in 980, young enough that no natural-death roll takes them, and each with a county: a
    // character with no court to live at would not see the day out.
    for (CCharacter* character : {&holder, &other}) {
        character->SetBirthDate(DateOf("980.1.1"));
        state.GetCharacterManager().AddCharacter(*character);
    }
    world.MakeTitle("c_aldo", holder);
    world.MakeTitle("c_bera", other);
    // The day's date moves on before the characters' passes run: the first day is the 2nd.
    holder.AddOpinionModifierCount(other, TestOpinionModifier("test_wronged"), DateOf("1000.1.2"), "", 1);
    holder.AddOpinionModifierCount(other, TestOpinionModifier("test_grateful"), DateOf("1000.1.5"), "", 1);

    world.m_World.RunDay();
    ASSERT_EQ(state.GetCurrentDate(), DateOf("1000.1.2"));
    EXPECT_EQ(holder.GetOpinionRecord(other).GetInstances().size(), 2u) << "the day of its expiry keeps it";
    world.m_World.RunDay();
    ASSERT_NE(holder.FindOpinionRecord(other), nullptr);
    ASSERT_EQ(holder.GetOpinionRecord(other).GetInstances().size(), 1u);
    EXPECT_EQ(holder.GetOpinionRecord(other).GetInstances()[0]->GetModifier().GetName(), "test_grateful");
}

}  // namespace
