// Tests of a character's day: the spread monthly work, timed modifiers that expire, the nickname chance,
// the childhood pulses, capital moves, expired factions, and results that do not depend on the thread
// or the order the passes run characters in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/defines/defines.h"
#include "source/gamestate/workrecord.h"
#include "source/government/government.h"
#include "source/modifier/modifier.h"
#include "source/modifier/modifierentry.h"
#include "tests/support/testrealm.h"

namespace {

CDate DayOf(int32_t year, int32_t month, int32_t day)
{
    CDate date = Date_1_1_1;
    date.Parse((std::to_string(year) + "." + std::to_string(month) + "." + std::to_string(day)).c_str());
    return date;
}

class CharacterDayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WorkRecord::Reset();
        WorkRecord::SetEnabled(true);
    }
    void TearDown() override
    {
        WorkRecord::SetEnabled(false);
        WorkRecord::Reset();
        m_Characters.clear();
    }

    // A full character with ruler data and exactly this id.
    CCharacter& MakeWithId(uint32_t id)
    {
        m_Characters.push_back(std::make_unique<CCharacter>(false, true));
        CCharacter& character = *m_Characters.back();
        character.AssignIdentity(CPersistentId(66, id));
        return character;
    }
    void SetDate(CDate date) { m_World.m_World.State().SetDate(date); }

    CTestWorldCharacters m_World;
    std::vector<std::unique_ptr<CCharacter>> m_Characters;
};

TEST_F(CharacterDayTest, MonthlyWorkOfId55RunsOnTheTwentyEighthOfEveryMonth)
{
    CCharacter& character = MakeWithId(55);
    ASSERT_EQ(character.GetRulerData()->m_MonthlyDay, 27);
    for (int32_t month = 1; month <= 12; ++month) {
        for (int32_t day = 1; day <= 28; ++day) {
            SetDate(DayOf(1000, month, day));
            WorkRecord::Reset();
            character.UpdatePrivateCaches(nullptr);
            EXPECT_EQ(WorkRecord::Count("monthly_private_work", 55), day == 28 ? 1 : 0) << month << "." << day;
        }
    }
}

TEST_F(CharacterDayTest, MonthlyDayAndMonthlyWorkDayThatCoincideRunBoth)
{
    // Id 2 without titles: monthly day 2 mod 28 = 2, monthly work day 2 mod 5 + 5 x 0 = 2.
    CCharacter& character = MakeWithId(2);
    character.EnsureRealmBlock();
    ASSERT_EQ(character.GetMonthlyWorkDay(), 2);
    SetDate(DayOf(1000, 3, 3));
    character.UpdatePrivateCaches(nullptr);
    EXPECT_EQ(WorkRecord::Count("monthly_private_work", 2), 1);
    EXPECT_EQ(WorkRecord::Count("monthly_realm_check", 2), 1);
    SetDate(DayOf(1000, 3, 4));
    character.UpdatePrivateCaches(nullptr);
    EXPECT_EQ(WorkRecord::Count("monthly_private_work", 2), 1);
    EXPECT_EQ(WorkRecord::Count("monthly_realm_check", 2), 1);
}

TEST_F(CharacterDayTest, TimedModifiersExpireTheDayAfterTheirDateAndPermanentOnesNever)
{
    CCharacter& character = MakeWithId(10);
    const CDate today = DayOf(1000, 6, 10);
    SetDate(today);
    CModifier modifier("test_modifier");
    struct SCase
    {
        const char* name;
        CDate expiry;
        bool kept;
    };
    const std::array<SCase, 5> cases = {{
        {"expires today", today, true},
        {"expired yesterday", CDate::FromHours(today.GetHours() - CDate::HoursPerDay), false},
        {"expires tomorrow", CDate::FromHours(today.GetHours() + CDate::HoursPerDay), true},
        // What a modifier added for good carries.
        {"1.1.1", Date_1_1_1, true},
        {"1 January of year 0", CDate::FromHours(CDate::YearZero), true},
    }};
    CCharRulerData& ruler = *character.GetRulerData();
    for (const SCase& entry : cases)
        ruler.m_DatedModifiers.push_back(std::make_unique<CModifierEntry>(modifier, entry.expiry, false, false));
    character.DailyCleanup();
    std::vector<int32_t> left;
    for (const auto& entry : ruler.m_DatedModifiers)
        left.push_back(entry->GetExpiry().GetHours());
    for (const SCase& entry : cases) {
        const bool found = std::find(left.begin(), left.end(), entry.expiry.GetHours()) != left.end();
        EXPECT_EQ(found, entry.kept) << entry.name;
    }
    // A year on, only the permanent ones are left.
    SetDate(DayOf(1001, 6, 10));
    character.DailyCleanup();
    ASSERT_EQ(ruler.m_DatedModifiers.size(), 2u);
    for (const auto& entry : ruler.m_DatedModifiers)
        EXPECT_LE(entry->GetExpiry().GetHours(), Date_1_1_1.GetHours());
}

TEST_F(CharacterDayTest, NicknameChanceComesOnTheDayAfterTheIdsDayOfTheYear)
{
    CCharacter& late = MakeWithId(364);
    CCharacter& early = MakeWithId(365);
    m_World.MakeTitle("d_late", late);
    m_World.MakeTitle("d_early", early);
    ASSERT_EQ(late.GetPrimaryTitle().GetTier(), 3);
    struct SCase
    {
        int32_t day;
        int64_t late;
        int64_t early;
    };
    for (const SCase& entry : {SCase{1, 1, 0}, SCase{2, 0, 1}, SCase{3, 0, 0}}) {
        WorkRecord::Reset();
        SetDate(DayOf(1000, 1, entry.day));
        late.DailyPrivateUpdate(nullptr);
        early.DailyPrivateUpdate(nullptr);
        EXPECT_EQ(WorkRecord::Count("nickname_draw", 364), entry.late) << entry.day;
        EXPECT_EQ(WorkRecord::Count("nickname_draw", 365), entry.early) << entry.day;
    }
}

TEST_F(CharacterDayTest, ChildTurningAnOddAgeGetsNoChildhoodOrAdolescencePulse)
{
    const int32_t savedPulse = NDefines::NCharacter::AGE_CHILDHOOD_PULSE;
    NDefines::NCharacter::AGE_CHILDHOOD_PULSE = 6;
    struct SCase
    {
        int32_t age;
        const char* pulse;
    };
    const std::array<SCase, 5> cases = {
        {{7, nullptr}, {8, "on_childhood_pulse"}, {11, nullptr}, {12, "on_adolescence_pulse"}, {13, nullptr}}};
    // Born in January, the pulse month is July; id 28 has its monthly day on the 1st.
    CCharacter& child = MakeWithId(28);
    child.GetRulerData()->m_BirthMonth = 0;
    SetDate(DayOf(1000, 7, 1));
    for (const SCase& entry : cases) {
        ASSERT_LT(entry.age, CCharacter::GetAdulthoodAge(false));
        child.SetAge(entry.age);
        child.GetRulerData()->m_PendingEvents.clear();
        child.DailyScriptTriggers(nullptr);
        const std::vector<const char*>& pending = child.GetRulerData()->m_PendingEvents;
        const auto named = [&pending](const char* name) {
            return std::count_if(pending.begin(), pending.end(),
                                 [name](const char* queued) { return std::string(queued) == name; });
        };
        EXPECT_EQ(named("on_childhood_pulse"),
                  entry.pulse != nullptr && std::string(entry.pulse) == "on_childhood_pulse")
            << entry.age;
        EXPECT_EQ(named("on_adolescence_pulse"),
                  entry.pulse != nullptr && std::string(entry.pulse) == "on_adolescence_pulse")
            << entry.age;
    }
    NDefines::NCharacter::AGE_CHILDHOOD_PULSE = savedPulse;
}

TEST_F(CharacterDayTest, CapitalMovesOnceWithoutDelayAndAfterTheDelayWithOne)
{
    CGovernment once("once_government");
    CGovernment delayed("delayed_government");
    delayed.SetCapitalMoveDelay(3);
    CCharacter& ruler = MakeWithId(40);
    CCharacter& other = MakeWithId(41);
    ruler.SetGovernment(once);
    other.SetGovernment(delayed);
    EXPECT_FALSE(ruler.CanMoveCapital()) << "no realm";
    ruler.EnsureRealmBlock();
    other.EnsureRealmBlock();
    SetDate(DayOf(1000, 5, 1));
    EXPECT_TRUE(ruler.CanMoveCapital());
    EXPECT_TRUE(other.CanMoveCapital());
    ruler.SetCapitalMoved();
    other.SetCapitalMoved();
    struct SCase
    {
        CDate date;
        bool delayedMay;
    };
    for (const SCase& entry : {SCase{DayOf(1000, 5, 20), false}, SCase{DayOf(1000, 8, 31), false},
                               SCase{DayOf(1000, 9, 1), true}, SCase{DayOf(1100, 1, 1), true}}) {
        SetDate(entry.date);
        EXPECT_FALSE(ruler.CanMoveCapital());
        EXPECT_EQ(other.CanMoveCapital(), entry.delayedMay) << entry.date.GetMonth();
    }
}

TEST_F(CharacterDayTest, FactionKindExpiredTwiceKeepsOneRecordWithTheLaterStamp)
{
    CCharacter& character = MakeWithId(42);
    EXPECT_EQ(character.FindExpiredFaction(3), -1);
    SetDate(DayOf(1000, 2, 1));
    character.SetFactionExpired(3);
    character.SetFactionExpired(5);
    SetDate(DayOf(1001, 4, 1));
    character.SetFactionExpired(3);
    const std::vector<SExpiredFaction>& records = character.GetRealmBlock()->m_ExpiredFactions;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(character.FindExpiredFaction(3), 0);
    EXPECT_EQ(character.FindExpiredFaction(5), 1);
    EXPECT_EQ(records[0].month, 1001 * 12 + 3);
    EXPECT_EQ(records[1].month, 1000 * 12 + 1);
}

TEST_F(CharacterDayTest, TwoCharactersOnDifferentThreadsInEitherOrderGetTheSameEventsAndFlags)
{
    std::array<int32_t, 1000> table{};
    for (size_t index = 0; index < table.size(); ++index)
        table[index] = int32_t(index * 7919 % 100003);
    // Ids 1 and 29 share the monthly day 1; in June of 1000 id 1 has its yearly pulse.
    CCharacter& first = MakeWithId(1);
    CCharacter& second = MakeWithId(29);
    SetDate(DayOf(1000, 6, 2));
    for (CCharacter* character : {&first, &second}) {
        character->SetBirthDate(DayOf(970, 3, 4));
        character->SetAge(30);
    }
    struct SResult
    {
        std::vector<std::string> events;
        std::array<int32_t, 3> seeds;
        uint8_t flags;
        bool operator==(const SResult&) const = default;
    };
    auto run = [&](CCharacter& a, CCharacter& b) {
        for (CCharacter* character : {&first, &second}) {
            character->GetRulerData()->m_PendingEvents.clear();
            character->GetRulerData()->m_Flags3 = PENDING_JOBS_CHECK;
        }
        auto day = [&table](CCharacter& character) {
            character.DailyScriptTriggers(table.data());
            character.DailyPrivateUpdate(table.data());
        };
        std::thread one([&] { day(a); });
        one.join();
        std::thread two([&] { day(b); });
        two.join();
        std::vector<SResult> results;
        for (CCharacter* character : {&first, &second}) {
            const CCharRulerData& ruler = *character->GetRulerData();
            SResult result{{}, {ruler.m_EventSeeds[0], ruler.m_EventSeeds[1], ruler.m_EventSeeds[2]}, ruler.m_Flags3};
            for (const char* name : ruler.m_PendingEvents)
                result.events.push_back(name);
            results.push_back(result);
        }
        return results;
    };
    const std::vector<SResult> forward = run(first, second);
    const std::vector<SResult> backward = run(second, first);
    EXPECT_EQ(forward, backward);
    EXPECT_FALSE(forward[0].events.empty());
    EXPECT_NE(forward[0].seeds, forward[1].seeds);
}

}  // namespace
