// Tests of the elector records: each member's vote, the winner, funds and what is saved of them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "source/character/charrulerdata.h"
#include "source/character/electorrecord.h"
#include "source/title/minortitle.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlesave.h"

namespace {

class ElectorRecordTest : public testing::Test
{
protected:
    // The score each voter gives each candidate: 0 unless set.
    CElectorRecord::CVoteScore Scores()
    {
        return [this](const CCharacter& candidate, const CCharacter& voter) {
            const auto found = m_Scores.find({&candidate, &voter});
            return found != m_Scores.end() ? found->second : 0;
        };
    }

    CTestWorldCharacters m_World;
    CCharacter& m_A = m_World.MakeCharacter("Aldo");
    CCharacter& m_B = m_World.MakeCharacter("Bera");
    CCharacter& m_C = m_World.MakeCharacter("Cato");
    std::vector<CCharacter*> m_Body{&m_A, &m_B, &m_C};
    std::map<std::pair<const CCharacter*, const CCharacter*>, int32_t> m_Scores;
};

TEST_F(ElectorRecordTest, AnAmbitiousMemberVotesForItselfUnlessAnotherScoresAboveItsOwnPlusNinety)
{
    m_A.EnsureRulerData().m_AIPersonality[AI_AMBITION] = 10;
    const struct
    {
        int32_t own;
        int32_t other;
        const CCharacter* vote;
    } cases[] = {
        {0, 90, &m_A},
        {0, 91, &m_B},
        {20, 110, &m_A},
        {20, 111, &m_B},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.other);
        m_Scores[{&m_A, &m_A}] = expected.own;
        m_Scores[{&m_B, &m_A}] = expected.other;
        EXPECT_EQ(&m_A.EnsureElectorRecord().ChooseVote(m_Body, Scores()), expected.vote);
    }
}

TEST_F(ElectorRecordTest, UpdateVotesStoresEachMembersChoiceInItsOwnRecord)
{
    for (CCharacter* member : m_Body)
        member->EnsureRulerData().m_AIPersonality[AI_AMBITION] = -20;
    // Everyone but Cato likes Bera best; Cato likes Aldo.
    m_Scores[{&m_B, &m_A}] = 100;
    m_Scores[{&m_B, &m_B}] = 100;
    m_Scores[{&m_A, &m_C}] = 100;
    m_A.EnsureElectorRecord().UpdateVotes(m_Body, Scores());
    EXPECT_EQ(&m_A.EnsureElectorRecord().GetVote(), &m_B) << "not the last member's choice";
    EXPECT_EQ(&m_B.EnsureElectorRecord().GetVote(), &m_B);
    EXPECT_EQ(&m_C.EnsureElectorRecord().GetVote(), &m_A);
    EXPECT_EQ(&m_A.EnsureElectorRecord().FindWinner(m_Body, Scores(), m_A), &m_B) << "two votes win";
}

TEST_F(ElectorRecordTest, WithOneVoteEachTheHeadsBestScoredMemberWins)
{
    m_A.EnsureElectorRecord().SetVote(m_A);
    m_B.EnsureElectorRecord().SetVote(m_B);
    m_C.EnsureElectorRecord().SetVote(m_C);
    CCharacter& head = m_World.MakeCharacter("Head");
    m_Scores[{&m_B, &head}] = 5;
    m_Scores[{&m_C, &head}] = 5;
    EXPECT_EQ(&m_A.EnsureElectorRecord().FindWinner(m_Body, Scores(), head), &m_B) << "ties keep the earlier";
    m_Scores.clear();
    EXPECT_EQ(&m_A.EnsureElectorRecord().FindWinner(m_Body, Scores(), head), &m_A) << "no score above 0";
}

TEST_F(ElectorRecordTest, FundsNeverGoBelowZeroAndANewGiverNeedsAtLeastOne)
{
    CElectorRecord& record = m_A.EnsureElectorRecord();
    record.AddFund(m_B.GetPersistentId(), 0, false);
    EXPECT_TRUE(record.GetFunds().empty());
    record.AddFund(m_B.GetPersistentId(), 30, false);
    record.AddFund(m_B.GetPersistentId(), -50, false);
    ASSERT_EQ(record.GetFunds().size(), 1u);
    EXPECT_EQ(m_A.GetFundsFrom(m_B), 0);

    m_C.EnsureRulerData().m_Money[MONEY_WEALTH] = CFixedPoint64(12.9f);
    record.AddFund(m_C.GetPersistentId(), 20, true);
    EXPECT_EQ(m_A.GetFundsFrom(m_C), 12);
    EXPECT_EQ(m_C.GetRulerData()->m_Money[MONEY_WEALTH], CFixedPoint64(12.9f) - CFixedPoint64(12.0f));
}

TEST_F(ElectorRecordTest, FundsAreSavedOnlyForElectorsAndReadBack)
{
    m_A.EnsureElectorRecord().AddFund(m_B.GetPersistentId(), 7, false);
    EXPECT_EQ(WriteRecord("1", m_A).find("elector_funds"), std::string::npos);
    m_A.CreateElectorRecord(GetNullMinorTitle(), true);
    m_A.EnsureElectorRecord().AddFund(m_B.GetPersistentId(), 7, false);
    const std::string text = WriteRecord("1", m_A);
    EXPECT_NE(text.find("elector_funds"), std::string::npos) << text;

    CCharacter read(false, false);
    ReadRecord(read, text);
    EXPECT_TRUE(read.IsElector());
    EXPECT_EQ(read.GetFundsFrom(m_B), 7);
}

TEST_F(ElectorRecordTest, TheChecksumFollowsValuesNotAddresses)
{
    m_A.EnsureElectorRecord().AddFund(m_B.GetPersistentId(), 7, false);
    const uint32_t before = m_A.EnsureElectorRecord().GetChecksum(0);
    EXPECT_EQ(m_A.EnsureElectorRecord().GetChecksum(0), before);
    m_A.EnsureElectorRecord().AddFund(m_B.GetPersistentId(), 1, false);
    EXPECT_NE(m_A.EnsureElectorRecord().GetChecksum(0), before);
}

}  // namespace
