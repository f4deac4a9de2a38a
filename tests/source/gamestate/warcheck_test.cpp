// Tests of the daily war check: wars between a vassal and its liege end as invalid, a liege's enforced
// peace ends wars inside its realm and, past five, tells the liege; wars already ending are left alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/main/gamelogchannel.h"
#include "source/war/war.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

CDate DayOf(const char* text)
{
    CDate date = Date_1_1_1;
    date.Parse(text);
    return date;
}

class WarCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CEventManager::Instance().AccessOnActions().ReadEntries(*TextParser("on_enforce_peace_six_vassals = { }\n"));
        OnAction::ResetFireCounts();
        State().SetDate(DayOf("1000.3.10"));
        m_Realm.MakeVassal(m_OtherCount, m_Realm.m_Duke);
    }
    void TearDown() override { OnAction::ResetFireCounts(); }

    CCurrentGameState& State() { return m_Realm.m_World.State(); }
    CWar& AddWar(const char* name, std::vector<CCharacter*> attackers, std::vector<CCharacter*> defenders)
    {
        auto war = std::make_unique<CWar>(name);
        for (CCharacter* attacker : attackers)
            war->AddAttacker(*attacker);
        for (CCharacter* defender : defenders)
            war->AddDefender(*defender);
        CWar& added = *war;
        State().AddActiveWar(std::move(war));
        return added;
    }
    std::vector<std::string> EndedLines(const CLogCapture& log) const
    {
        std::vector<std::string> lines;
        for (const std::string& text : log.Texts(LOG_GAME)) {
            if (text.find("ended as invalid") != std::string::npos)
                lines.push_back(text);
        }
        return lines;
    }

    CTestRealm m_Realm;
    CCharacter& m_OtherCount = m_Realm.MakeCharacter("OtherCount");
    CLandedTitle& m_OtherCounty = m_Realm.MakeTitle("c_reed", m_OtherCount, m_Realm.m_Duchy);
    CCharacter& m_Stranger = m_Realm.MakeCharacter("Stranger");
    CLandedTitle& m_StrangerKingdom = m_Realm.MakeTitle("k_far", m_Stranger);
};

TEST_F(WarCheckTest, SixWarsEndedByOneLiegesPeaceTellTheLiegeOnceAndFiveTellNothing)
{
    m_Realm.m_King.EnsureDemesne().SetEnforcedPeaceUntil(DayOf("1001.1.1"));
    for (const int32_t wars : {5, 6}) {
        OnAction::ResetFireCounts();
        for (int32_t index = 0; index < wars; ++index)
            AddWar("Feud", {&m_Realm.m_Count}, {&m_OtherCount});
        CLogCapture log;
        State().CheckWars();
        EXPECT_TRUE(State().GetActiveWars().empty());
        const std::vector<std::string> ended = EndedLines(log);
        ASSERT_EQ(ended.size(), size_t(wars));
        EXPECT_NE(ended[0].find("WAR_ENFORCED_PEACE"), std::string::npos) << ended[0];
        EXPECT_EQ(OnAction::GetFireCount("on_enforce_peace_six_vassals"), wars == 6 ? 1 : 0) << wars;
    }
}

TEST_F(WarCheckTest, WarAgainstOnesOwnLiegeEndsWithTheTriggerReasonUnlessItCarriesItsOwn)
{
    AddWar("Rebellion", {&m_Realm.m_Baron}, {&m_Realm.m_Count});
    CWar& own = AddWar("Uprising", {&m_Realm.m_Baron}, {&m_Realm.m_Count});
    own.SetInvalid("The crown forbids it");
    CLogCapture log;
    State().CheckWars();
    EXPECT_TRUE(State().GetActiveWars().empty());
    EXPECT_EQ(EndedLines(log), (std::vector<std::string>{"War Rebellion ended as invalid: WAR_INVALID_CB_TRIGGER",
                                                         "War Uprising ended as invalid: The crown forbids it"}));
    EXPECT_TRUE(State().IsWarNameUsed("Rebellion"));
}

TEST_F(WarCheckTest, AttackerWhoIsNotTheLeaderAndAVassalOfADefenderLeavesTheWar)
{
    CWar& war = AddWar("Border", {&m_Stranger, &m_Realm.m_King}, {&m_Realm.m_Emperor});
    // A vassal leader: an attacker below it makes the war invalid although it was removed first.
    AddWar("Meadow", {&m_OtherCount, &m_Realm.m_Baron}, {&m_Realm.m_Count});
    CLogCapture log;
    State().CheckWars();
    ASSERT_EQ(State().GetActiveWars().size(), 1u);
    EXPECT_EQ(State().GetActiveWars()[0].get(), &war);
    EXPECT_EQ(war.GetAttackers(), (std::vector<CCharacter*>{&m_Stranger}));
    EXPECT_EQ(war.GetDefenders(), (std::vector<CCharacter*>{&m_Realm.m_Emperor}));
    EXPECT_EQ(EndedLines(log), (std::vector<std::string>{"War Meadow ended as invalid: WAR_INVALID_CB_TRIGGER"}));
}

TEST_F(WarCheckTest, WarAlreadyEndingIsNeitherCheckedNorWoundUp)
{
    CWar& ending = AddWar("Closing", {&m_Realm.m_Baron}, {&m_Realm.m_Count});
    ending.SetEnding(true);
    CWar& empty = AddWar("Hollow", {&m_Realm.m_Baron}, {});
    empty.SetEnding(true);
    State().CheckWars();
    EXPECT_EQ(State().GetActiveWars().size(), 2u);
    EXPECT_EQ(ending.GetAttackers().size(), 1u);
    // Once it no longer ends, the next check winds up the emptied war.
    empty.SetEnding(false);
    State().CheckWars();
    ASSERT_EQ(State().GetActiveWars().size(), 1u);
    EXPECT_EQ(State().GetActiveWars()[0].get(), &ending);
}

// A war whose casus belli test asks for another check while the first runs.
class CNestingWar : public CWar
{
public:
    explicit CNestingWar(CCurrentGameState& state) : CWar("Nested"), m_State(state) {}
    bool CheckValidity(CString& reason) const override
    {
        ++m_Checks;
        m_State.CheckWars();
        return CWar::CheckValidity(reason);
    }

    CCurrentGameState& m_State;
    mutable int32_t m_Checks = 0;
};

TEST_F(WarCheckTest, CheckCalledDuringACheckReturnsAtOnce)
{
    auto war = std::make_unique<CNestingWar>(State());
    war->AddAttacker(m_Stranger);
    war->AddDefender(m_Realm.m_Emperor);
    CNestingWar& nesting = *war;
    State().AddActiveWar(std::move(war));
    State().CheckWars();
    EXPECT_EQ(nesting.m_Checks, 1);
    EXPECT_EQ(State().GetActiveWars().size(), 1u);
}

// A war whose ending takes its tyrant out of the world before the tyrants are told.
class CTyrantEndingWar : public CWar
{
public:
    CTyrantEndingWar(std::unique_ptr<CCharacter>& tyrant, std::vector<CCharacter*> subjects)
        : CWar("Last"), m_Tyrant(tyrant), m_Subjects(std::move(subjects))
    {
    }
    void EndAsInvalid(const CString& reason) override
    {
        CWar::EndAsInvalid(reason);
        for (CCharacter* subject : m_Subjects)
            subject->SetLiege(*subject);
        m_Tyrant.reset();
    }

    std::unique_ptr<CCharacter>& m_Tyrant;
    std::vector<CCharacter*> m_Subjects;
};

TEST_F(WarCheckTest, TyrantWhoNoLongerResolvesIsSkipped)
{
    auto tyrant = std::make_unique<CCharacter>(false, true);
    tyrant->AssignNewIdentity();
    CCharacter& west = m_Realm.MakeCharacter("West");
    CCharacter& east = m_Realm.MakeCharacter("East");
    west.SetLiege(*tyrant);
    east.SetLiege(*tyrant);
    tyrant->EnsureDemesne().SetEnforcedPeaceUntil(DayOf("1001.1.1"));
    for (int32_t index = 0; index < 5; ++index)
        AddWar("Quarrel", {&west}, {&east});
    auto last = std::make_unique<CTyrantEndingWar>(tyrant, std::vector<CCharacter*>{&west, &east});
    last->AddAttacker(west);
    last->AddDefender(east);
    State().AddActiveWar(std::move(last));
    State().CheckWars();
    EXPECT_EQ(tyrant, nullptr);
    EXPECT_TRUE(State().GetActiveWars().empty());
    EXPECT_EQ(OnAction::GetFireCount("on_enforce_peace_six_vassals"), 0);
}

}  // namespace
