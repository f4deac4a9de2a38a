// Tests of the serial day of a character: who has a day and how much of it, the birthday on-actions, the
// answers to offers, the death of a character no court will take; and of the monthly upkeep: when a court
// is pruned, whom it spares, and the order of the small lords' marriage and focus draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/character_player_data/charplayerdata.h"
#include "source/characterinteraction/characterinteraction.h"
#include "source/defines/defines.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/workrecord.h"
#include "source/government/government.h"
#include "source/title/landedtitle.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"
#include "tests/support/titlefiles.h"

namespace {

// The ages the roots of the on-actions had while their lists fired, by name.
std::vector<std::pair<std::string, int32_t>> g_SerialDayFiredAges;

void SerialDayRecordFiredAge(const CString& name, CCharacter& root)
{
    g_SerialDayFiredAges.emplace_back(name.c_str(), root.GetAge());
}

class CharacterSerialDayTest : public CTitleFilesTest
{
protected:
    void SetUp() override
    {
        CTitleFilesTest::SetUp();
        Mount();
        m_Realm = std::make_unique<CTestRealm>();
        // The world runs behind its view, whose local session makes this machine the host.
        State().SetInterface(&m_Realm->m_World.m_View);
        State().SetDate(DateOf("1000.3.1"));
        SetSyncRandomSeed(7);
        SetSyncRandomDisabled(0);
        WorkRecord::Reset();
        WorkRecord::SetEnabled(true);
        OnAction::ResetFireCounts();
        g_SerialDayFiredAges.clear();
        m_SavedPruneSize = NDefines::NEngine::COURT_PRUNE_SIZE;
        m_SavedPruneAge = NDefines::NEngine::PRUNE_MINIMAL_AGE;
        m_SavedFocusAge = NDefines::NCharacter::CHILDHOOD_FOCUS_ALERT_AGE;
        NDefines::NEngine::COURT_PRUNE_SIZE = 4;
        NDefines::NEngine::PRUNE_MINIMAL_AGE = 50;
        NDefines::NCharacter::CHILDHOOD_FOCUS_ALERT_AGE = 6;
    }
    void TearDown() override
    {
        OnAction::SetFireListener(nullptr);
        OnAction::ResetFireCounts();
        WorkRecord::SetEnabled(false);
        WorkRecord::Reset();
        NDefines::NEngine::COURT_PRUNE_SIZE = m_SavedPruneSize;
        NDefines::NEngine::PRUNE_MINIMAL_AGE = m_SavedPruneAge;
        NDefines::NCharacter::CHILDHOOD_FOCUS_ALERT_AGE = m_SavedFocusAge;
        m_Realm.reset();
        CTitleFilesTest::TearDown();
    }

    CCurrentGameState& State() { return m_Realm->m_World.State(); }
    CCharacterManager& Manager() { return State().GetCharacterManager(); }

    // A courtier of the ruler, living at its court, listed among the living.
    CCharacter& Courtier(const char* name, CCharacter& ruler, int32_t age, bool female = false)
    {
        CCharacter& courtier = m_Realm->MakeCharacter(name);
        courtier.SetFemale(female);
        courtier.SetBirthDate(DateOf("900.1.1"));
        courtier.SetAge(age);
        courtier.SetLiege(ruler);
        courtier.SetEmployer(ruler);
        courtier.SetHost(ruler);
        Manager().AddCharacter(courtier);
        return courtier;
    }

    // Idle old courtiers of the ruler, as many as a court may hold before it is pruned.
    std::vector<CCharacter*> FillCourtToPruneSize(CCharacter& ruler)
    {
        std::vector<CCharacter*> idle;
        for (int32_t index = 0; index < NDefines::NEngine::COURT_PRUNE_SIZE; ++index)
            idle.push_back(&Courtier("Idle", ruler, 60));
        return idle;
    }

    // Moves the date on to the first day, from the one given, on which the courtier has its full day but
    // not its monthly day.
    void MoveToActiveDay(const CCharacter& courtier, const char* from)
    {
        State().SetDate(DateOf(from));
        const int32_t monthlyDay = courtier.GetRulerData()->m_MonthlyDay;
        while (State().GetDayCount() % 8 != int32_t(courtier.GetId() % 8) || State().GetDayOfMonth() == monthlyDay)
            State().SetDate(CDate::FromHours(State().GetCurrentDate().GetHours() + CDate::HoursPerDay));
    }

    static bool IsDead(const CCharacter& character)
    {
        // Marked dead, or dead already: a death frees the ruler data.
        const CCharRulerData* ruler = character.GetRulerData();
        return ruler != nullptr ? (ruler->m_Flags1 & RULER1_DEAD) != 0 : !character.IsAliveNow();
    }

    std::unique_ptr<CTestRealm> m_Realm;
    int32_t m_SavedPruneSize = 0;
    int32_t m_SavedPruneAge = 0;
    int32_t m_SavedFocusAge = 0;
};

TEST_F(CharacterSerialDayTest, ACharacterWithoutRulerDataIsUntouched)
{
    CCharacter light(false, false);
    light.AssignNewIdentity();
    light.DailyUpdate();
    EXPECT_EQ(light.GetRulerData(), nullptr);
    EXPECT_EQ(WorkRecord::Total("character_serial_day"), 0);
}

TEST_F(CharacterSerialDayTest, ACourtierHasItsFullDayOnlyOnEveryEighthDayAndItsMonthlyDay)
{
    CCharacter& courtier = Courtier("Idle", m_Realm->m_Count, 20);
    const int32_t monthlyDay = courtier.GetRulerData()->m_MonthlyDay;
    CCharacter& count = m_Realm->m_Count;
    int64_t expectedFull = 0;
    for (int32_t day = 0; day < 40; ++day) {
        const bool full =
            State().GetDayCount() % 8 == int32_t(courtier.GetId() % 8) || State().GetDayOfMonth() == monthlyDay;
        expectedFull += full ? 1 : 0;
        courtier.DailyUpdate();
        count.DailyUpdate();
        EXPECT_EQ(WorkRecord::Count("character_serial_day", courtier.GetId()), day + 1);
        EXPECT_EQ(WorkRecord::Count("artifact_states", courtier.GetId()), expectedFull) << "day " << day;
        // A ruler has the whole day every day.
        EXPECT_EQ(WorkRecord::Count("artifact_states", count.GetId()), day + 1);
        State().SetDate(CDate::FromHours(State().GetCurrentDate().GetHours() + CDate::HoursPerDay));
    }
    EXPECT_GE(expectedFull, 5);
    EXPECT_LT(expectedFull, 20);
}

TEST_F(CharacterSerialDayTest, ASonComingOfAgeSeesOnAdulthoodWhileHisAgeStillReadsOneLess)
{
    CEventManager::Instance().AccessOnActions().ReadEntries(*TextParser("on_adulthood = { }\non_adolescence = { }\n"));
    OnAction::SetFireListener(SerialDayRecordFiredAge);
    struct SCase
    {
        const char* born;
        int32_t age;
        bool female;
        const char* onAction;
        int32_t seenAge;
    };
    const int32_t male = NDefines::NCharacter::AGE_OF_ADULTHOOD_MALE;
    const int32_t adolescent = NDefines::NCharacter::AGE_ADOLESCENT;
    const SCase cases[] = {
        {"984.3.1", male, false, "on_adulthood", male - 1},
        {"988.3.1", adolescent, false, "on_adolescence", adolescent},
        {"990.3.1", 10, false, nullptr, 0},
        // Not his birthday: nothing fires.
        {"984.3.2", male, false, nullptr, 0},
    };
    for (const SCase& test : cases) {
        g_SerialDayFiredAges.clear();
        CCharacter& son = Courtier("Son", m_Realm->m_Count, test.age, test.female);
        son.SetBirthDate(DateOf(test.born));
        son.SetAge(test.age);
        son.DailyUpdate();
        if (test.onAction == nullptr) {
            EXPECT_TRUE(g_SerialDayFiredAges.empty()) << test.born;
            continue;
        }
        ASSERT_EQ(g_SerialDayFiredAges.size(), 1u) << test.born;
        EXPECT_EQ(g_SerialDayFiredAges[0].first, test.onAction);
        EXPECT_EQ(g_SerialDayFiredAges[0].second, test.seenAge);
        EXPECT_EQ(son.GetAge(), test.age) << "the age is restored";
    }
}

TEST_F(CharacterSerialDayTest, AnAIAnswerDelayThatCrossesTheMonthEndIsDueOnTheFirst)
{
    CCharacter& count = m_Realm->m_Count;
    CCharacter& duke = m_Realm->m_Duke;
    auto offer = [&count, &duke]() -> SInteractionOffer& {
        auto interaction = std::make_unique<CImprisonCharacterInteraction>();
        interaction->SetActor(duke);
        interaction->SetRecipient(count);
        count.GetRulerData()->m_InteractionOffers.push_back({std::move(interaction), false, 0, false});
        return count.GetRulerData()->m_InteractionOffers.back();
    };
    // The 30th of March: any delay of 3 days or more runs past the 31st.
    State().SetDate(DateOf("1000.3.30"));
    offer();
    count.DailyUpdate();
    EXPECT_EQ(count.GetRulerData()->m_InteractionOffers[0].dueHours, DateOf("1000.4.1").GetHours());
    EXPECT_FALSE(count.GetRulerData()->m_InteractionOffers[0].sent);

    // Within the month a ruler answers after the delay the world's own generator gives.
    count.GetRulerData()->m_InteractionOffers.clear();
    State().SetDate(DateOf("1000.3.1"));
    uint32_t seed = State().AccessGameRandomSeed();
    const int32_t delay = GameRandom(seed) % 14 + 3;
    offer();
    count.DailyUpdate();
    EXPECT_EQ(State().AccessGameRandomSeed(), seed);
    const int32_t due = count.GetRulerData()->m_InteractionOffers[0].dueHours;
    EXPECT_EQ(due, DateOf("1000.3.1").GetHours() + CDate::HoursPerDay * delay);
    // On the day it is due the answer goes out.
    const int64_t sent = CCharacterInteraction::GetSentCount();
    State().SetDate(CDate::FromHours(due));
    count.DailyUpdate();
    EXPECT_TRUE(count.GetRulerData()->m_InteractionOffers[0].sent);
    EXPECT_EQ(count.GetRulerData()->m_InteractionOffers[0].interaction->GetAnswerState(), INTERACTION_ANSWER_DECLINED);
    EXPECT_EQ(CCharacterInteraction::GetSentCount(), sent + 1);
}

TEST_F(CharacterSerialDayTest, ACourtierAnswersWithinTheMonthOnItsNextActiveDay)
{
    CCharacter& courtier = Courtier("Guest", m_Realm->m_Count, 30);
    MoveToActiveDay(courtier, "1000.3.1");
    auto interaction = std::make_unique<CImprisonCharacterInteraction>();
    interaction->SetActor(m_Realm->m_Duke);
    interaction->SetRecipient(courtier);
    courtier.GetRulerData()->m_InteractionOffers.push_back({std::move(interaction), false, 0, false});
    const CDate today = State().GetCurrentDate();
    courtier.DailyUpdate();
    EXPECT_EQ(courtier.GetRulerData()->m_InteractionOffers[0].dueHours, today.GetHours() + 8 * CDate::HoursPerDay);
}

TEST_F(CharacterSerialDayTest, ANonHostPeerLeavesTheAIOffersAlone)
{
    CCharacter& count = m_Realm->m_Count;
    auto interaction = std::make_unique<CImprisonCharacterInteraction>();
    interaction->SetActor(m_Realm->m_Duke);
    interaction->SetRecipient(count);
    count.GetRulerData()->m_InteractionOffers.push_back({std::move(interaction), false, 0, false});
    const uint32_t seed = State().AccessGameRandomSeed();
    // Without a session this machine is no host.
    State().SetInterface(nullptr);
    count.DailyUpdate();
    State().SetInterface(&m_Realm->m_World.m_View);
    EXPECT_EQ(count.GetRulerData()->m_InteractionOffers[0].dueHours, 0);
    EXPECT_FALSE(count.GetRulerData()->m_InteractionOffers[0].sent);
    EXPECT_EQ(State().AccessGameRandomSeed(), seed);
}

TEST_F(CharacterSerialDayTest, AWithdrawnFirstOfferEndsTheDaysPassALaterOneDoesNot)
{
    CCharacter& count = m_Realm->m_Count;
    auto add = [&count](CCharacter& actor) {
        auto interaction = std::make_unique<CImprisonCharacterInteraction>();
        interaction->SetActor(actor);
        interaction->SetRecipient(count);
        count.GetRulerData()->m_InteractionOffers.push_back({std::move(interaction), false, 0, false});
    };
    add(GetNullCharacter());
    add(m_Realm->m_Duke);
    count.DailyUpdate();
    ASSERT_EQ(count.GetRulerData()->m_InteractionOffers.size(), 1u);
    EXPECT_EQ(count.GetRulerData()->m_InteractionOffers[0].dueHours, 0) << "the pass ended with the refusal";

    add(GetNullCharacter());
    add(m_Realm->m_King);
    count.DailyUpdate();
    ASSERT_EQ(count.GetRulerData()->m_InteractionOffers.size(), 2u);
    EXPECT_NE(count.GetRulerData()->m_InteractionOffers[0].dueHours, 0);
    EXPECT_NE(count.GetRulerData()->m_InteractionOffers[1].dueHours, 0) << "the pass went on past the refusal";
}

TEST_F(CharacterSerialDayTest, AnUnlandedCharacterWithNoCourtToGoToDiesANaturalDeath)
{
    CCharacter& exile = m_Realm->MakeCharacter("Exile");
    exile.SetBirthDate(DateOf("950.1.1"));
    exile.SetAge(50);
    CCharacter& follower = Courtier("Follower", exile, 30);
    MoveToActiveDay(follower, "1000.3.1");
    follower.DailyUpdate();
    EXPECT_TRUE(IsDead(follower));
    EXPECT_EQ(follower.GetDeathCause(), KW_death_natural);
    EXPECT_EQ(follower.GetKillerId(), 0u);

    // A courtier of a ruler stays alive.
    CCharacter& kept = Courtier("Kept", m_Realm->m_Count, 30);
    MoveToActiveDay(kept, "1000.3.1");
    kept.DailyUpdate();
    EXPECT_FALSE(IsDead(kept));
}

TEST_F(CharacterSerialDayTest, ARulerLeftWithoutACountyBecomesUnlandedOnItsDay)
{
    CCharacter& duke = m_Realm->m_Duke;
    CCharacter& count = m_Realm->m_Count;
    duke.SetBirthDate(DateOf("950.1.1"));
    count.SetBirthDate(DateOf("950.1.1"));
    count.DailyUpdate();
    EXPECT_EQ(&m_Realm->m_County.GetHolder(), &count) << "a count keeps its county";
    EXPECT_FALSE(IsDead(count));

    duke.DailyUpdate();
    EXPECT_FALSE(m_Realm->m_Duchy.GetHolder().IsValid()) << "a duke holding no county loses the duchy";
    EXPECT_TRUE(duke.HasClaim(m_Realm->m_Duchy, true, false, false)) << "and keeps a pressed claim";
    EXPECT_TRUE(duke.GetDemesne().GetTitles().empty());
    EXPECT_FALSE(IsDead(duke)) << "with nothing left to hold it lives on";
    EXPECT_EQ(&m_Realm->m_County.GetHolder(), &count);
}

TEST_F(CharacterSerialDayTest, ACourtOfExactlyThePruneSizeIsNotPruned)
{
    CCharacter& count = m_Realm->m_Count;
    std::vector<CCharacter*> idle = FillCourtToPruneSize(count);
    count.MonthlyUpkeep();
    for (const CCharacter* courtier : idle)
        EXPECT_FALSE(IsDead(*courtier));

    idle.push_back(&Courtier("OneTooMany", count, 60));
    // A young courtier is not pruned.
    CCharacter& young = Courtier("Young", count, NDefines::NEngine::PRUNE_MINIMAL_AGE);
    count.MonthlyUpkeep();
    for (const CCharacter* courtier : idle) {
        EXPECT_TRUE(IsDead(*courtier));
        EXPECT_EQ(courtier->GetDeathCause(), KW_death_natural);
    }
    EXPECT_FALSE(IsDead(young));
}

TEST_F(CharacterSerialDayTest, APrunedCourtierDiesInTheNextSweepWithoutWaitingForAnotherDeath)
{
    CCharacter& count = m_Realm->m_Count;
    FillCourtToPruneSize(count);
    count.MonthlyUpkeep();
    EXPECT_FALSE(State().IsDeathSweepRequested()) << "nobody was pruned";

    CCharacter& pruned = Courtier("OneTooMany", count, 60);
    count.MonthlyUpkeep();
    ASSERT_TRUE(IsDead(pruned));
    EXPECT_TRUE(State().IsDeathSweepRequested());
    State().RunDeathSweep();
    EXPECT_FALSE(State().IsDeathSweepRequested());
    EXPECT_EQ(pruned.GetRulerData(), nullptr) << "the death ran and freed the ruler data";
    const std::vector<CCharacter*>& court = count.GetDemesne().GetCourt();
    EXPECT_EQ(std::find(court.begin(), court.end(), &pruned), court.end()) << "the dead left the court";
}

TEST_F(CharacterSerialDayTest, ACourtierWithFamilyAClaimALoverOrAFollowingPlayerIsNeverPruned)
{
    CCharacter& count = m_Realm->m_Count;
    // Another player, on another machine, follows one courtier: every peer spares it alike.
    CCharacter& remote = m_Realm->m_King;
    State().AddHumanPlayer(CHumanPlayer("Remote", 99));
    State().GetHumanPlayers().Find(99)->SetCharacter(remote);
    const std::vector<std::pair<const char*, std::function<void(CCharacter&)>>> cases = {
        {"living parent", [this](CCharacter& c) { c.SetFather(m_Realm->m_Baron); }},
        {"claim", [this](CCharacter& c) { c.AddClaim(m_Realm->m_County, false, false); }},
        {"lover", [this](CCharacter& c) { c.GetRulerData()->m_Lovers.push_back(&m_Realm->m_Duke); }},
        {"followed", [&remote](CCharacter& c) { remote.EnsurePlayerData().AddSpecialInterest(c.GetPersistentId()); }},
        {"prune immune", [](CCharacter& c) { c.SetFlag(CHARACTER_IMMUNE_TO_PRUNING, true); }},
    };
    std::vector<CCharacter*> spared;
    for (const auto& [reason, tie] : cases) {
        CCharacter& courtier = Courtier(reason, count, 70);
        tie(courtier);
        spared.push_back(&courtier);
    }
    CCharacter& idle = Courtier("Idle", count, 70);
    count.MonthlyUpkeep();
    EXPECT_TRUE(IsDead(idle));
    for (size_t index = 0; index < spared.size(); ++index)
        EXPECT_FALSE(IsDead(*spared[index])) << cases[index].first;
    remote.GetRulerData()->m_Lovers.clear();
    m_Realm->m_Duke.GetRulerData()->m_Lovers.clear();
}

class CharacterUpkeepDrawsTest : public CharacterSerialDayTest
{
protected:
    void SetUp() override
    {
        CharacterSerialDayTest::SetUp();
        m_Feudal.SetFlags(GOVERNMENT_FEUDAL);
        CCharacter& baron = m_Realm->m_Baron;
        baron.SetGovernment(m_Feudal);
        baron.GetRulerData()->m_Flags1 &= uint8_t(~RULER1_ACTIVE_RULER);
        baron.SetBirthDate(DateOf("960.1.1"));
        baron.SetAge(40);
    }
    CCharacter& Son(const char* name)
    {
        CCharacter& son = Courtier(name, m_Realm->m_Baron, 20);
        son.SetFather(m_Realm->m_Baron);
        m_Realm->m_Baron.AddChild(son);
        return son;
    }
    // A seed whose first draws pass (a multiple of 3) or fail as asked.
    static int32_t SeedFor(const std::vector<bool>& matches)
    {
        for (int32_t seed = 1; seed < 10000; ++seed) {
            SetSyncRandomSeed(seed);
            bool fits = true;
            for (const bool match : matches)
                fits = fits && ((GetSyncRandom() % 3 == 0) == match);
            if (fits)
                return seed;
        }
        return 0;
    }

    CGovernment m_Feudal{"feudal_government"};
};

TEST_F(CharacterUpkeepDrawsTest, TheLordDrawsForHimselfFirstThenForEachSonInOrder)
{
    CCharacter& baron = m_Realm->m_Baron;
    CCharacter& elder = Son("Elder");
    CCharacter& younger = Son("Younger");
    // The lord's own draw fails, the elder son's succeeds and the younger's fails.
    const int32_t seed = SeedFor({false, true, false});
    ASSERT_NE(seed, 0);
    SetSyncRandomSeed(seed);
    baron.MonthlyUpkeep();
    EXPECT_TRUE(baron.GetSpouses().empty());
    EXPECT_EQ(elder.GetSpouses().size(), 1u);
    EXPECT_TRUE(younger.GetSpouses().empty());
}

TEST_F(CharacterUpkeepDrawsTest, ALordWhoMarriesGivesHisSonsNoDrawAndAMarriedLordNone)
{
    CCharacter& baron = m_Realm->m_Baron;
    CCharacter& son = Son("Son");
    SetSyncRandomSeed(SeedFor({true, true}));
    baron.MonthlyUpkeep();
    EXPECT_EQ(baron.GetSpouses().size(), 1u);
    EXPECT_TRUE(son.GetSpouses().empty());
    EXPECT_EQ(GetSyncRandomCount(), 1);

    SetSyncRandomSeed(1);
    baron.MonthlyUpkeep();
    EXPECT_EQ(GetSyncRandomCount(), 0) << "a married lord draws for nobody";
    EXPECT_TRUE(son.GetSpouses().empty());
}

TEST_F(CharacterUpkeepDrawsTest, AChildLordDrawsOnceForHisFocus)
{
    CCharacter& baron = m_Realm->m_Baron;
    baron.SetAge(NDefines::NCharacter::CHILDHOOD_FOCUS_ALERT_AGE);
    SetSyncRandomSeed(3);
    baron.MonthlyUpkeep();
    EXPECT_EQ(GetSyncRandomCount(), 1);
    EXPECT_EQ(WorkRecord::Count("focus_choice", baron.GetId()), 1);
    baron.SetAge(NDefines::NCharacter::CHILDHOOD_FOCUS_ALERT_AGE - 1);
    baron.MonthlyUpkeep();
    EXPECT_EQ(GetSyncRandomCount(), 1);
}

}  // namespace
