// Tests of the religious-head candidate cache: who is listed for a title that controls a religion, with
// which score, and the locked table that keeps the lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religiousheadcandidates.h"
#include "tests/support/testrealm.h"

namespace {

// The candidate's id times ten, plus one when the head asked is the duke of the test realm.
const CCharacter* ScoringHead = nullptr;
int32_t ScoreByIdAndHead(const CLandedTitle&, const CCharacter& head, const CCharacter& candidate)
{
    return int32_t(candidate.GetId()) * 10 + (&head == ScoringHead ? 1 : 0);
}

class ReligiousHeadCandidatesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (CCharacter* character :
             {&m_Realm.m_Emperor, &m_Realm.m_King, &m_Realm.m_Duke, &m_Realm.m_Count, &m_Realm.m_Baron})
            character->SetReligion(m_Radiant);
        CTitleDatabase::Instance().SetReligiousHeadTitle(m_Radiant, m_Realm.m_Duchy);
        ScoringHead = &m_Realm.m_Duke;
        ReligiousHeadCandidates::SetScoreFunction(ScoreByIdAndHead);
        ReligiousHeadCandidates::GetTable().Clear();
    }
    void TearDown() override
    {
        ReligiousHeadCandidates::SetScoreFunction(nullptr);
        ReligiousHeadCandidates::GetTable().Clear();
    }

    // A count of the religion with a county of its own.
    CCharacter& Count(const char* name, const char* county, const CReligion& religion)
    {
        CCharacter& count = m_Realm.MakeCharacter(name);
        count.SetReligion(religion);
        m_Realm.MakeTitle(county, count, m_Realm.m_Duchy);
        return count;
    }

    // The faiths outlive the realm whose characters and titles point at them.
    CReligionGroup m_Group{"candidate_faiths", 0};
    CReligion m_Radiant{m_Group, "radiant_test"};
    CReligion m_Other{m_Group, "other_test"};
    CTestRealm m_Realm;
};

TEST_F(ReligiousHeadCandidatesTest, ListsEachCountOfTheFaithOnceWithItsScore)
{
    CCharacter& heretic = Count("Heretic", "c_far", m_Other);
    CCharacter& excluded = Count("Excluded", "c_shut", m_Radiant);
    excluded.GetRulerData()->m_TitleMarks.assign(1, 1);
    UpdateReligiousHeadCandidates();
    const SKeyedEntry* entry = ReligiousHeadCandidates::Find(m_Realm.m_Duchy);
    ASSERT_NE(entry, nullptr);
    // The count holds a county and a barony and is listed once; the duke and those above hold no county.
    const std::vector<CCharacter*> expected{&m_Realm.m_Count, &m_Realm.m_Baron};
    EXPECT_EQ(entry->characters, expected);
    ASSERT_EQ(entry->values.size(), 2u);
    EXPECT_EQ(entry->values[0], int32_t(m_Realm.m_Count.GetId()) * 10 + 1);
    EXPECT_EQ(entry->values[1], int32_t(m_Realm.m_Baron.GetId()) * 10 + 1);
    EXPECT_EQ(std::count(entry->characters.begin(), entry->characters.end(), &heretic), 0);

    // A rebuild starts from empty lists, and the head is the title's holder of the day.
    m_Realm.m_Baron.SetReligion(m_Other);
    ScoringHead = nullptr;
    UpdateReligiousHeadCandidates();
    EXPECT_EQ(ReligiousHeadCandidates::Find(m_Realm.m_Duchy), entry) << "the entry stays where it is";
    EXPECT_EQ(entry->characters, std::vector<CCharacter*>{&m_Realm.m_Count});
    EXPECT_EQ(entry->values, std::vector<int32_t>{int32_t(m_Realm.m_Count.GetId()) * 10});
    EXPECT_EQ(ReligiousHeadCandidates::Find(m_Realm.m_County), nullptr) << "only titles that control a faith";
}

TEST_F(ReligiousHeadCandidatesTest, WithoutAScoringEveryCandidateScoresZero)
{
    ReligiousHeadCandidates::SetScoreFunction(nullptr);
    SKeyedEntry entry;
    entry.characters.push_back(&m_Realm.m_King);
    entry.values.push_back(5);
    ReligiousHeadCandidates::Rebuild(entry, m_Realm.m_Duchy);
    EXPECT_EQ(entry.characters, (std::vector<CCharacter*>{&m_Realm.m_Count, &m_Realm.m_Baron}));
    EXPECT_EQ(entry.values, (std::vector<int32_t>{0, 0}));
}

TEST(KeyedEntryTableTest, FindsOrAddsByKeyUnderItsLockAndClears)
{
    KeyedEntryTable table;
    SKeyedEntry& first = table.FindOrAdd(7);
    first.values.push_back(1);
    EXPECT_EQ(&table.FindOrAdd(7), &first);
    EXPECT_NE(&table.FindOrAdd(8), &first);
    EXPECT_EQ(table.Find(9), nullptr);
    EXPECT_EQ(table.GetCount(), 2u);
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0u);
    EXPECT_EQ(table.Find(7), nullptr);

    // Threads asking for overlapping keys at once get one entry per key.
    std::vector<std::thread> threads;
    std::atomic<int32_t> mismatches{0};
    for (int32_t thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&table, &mismatches, thread] {
            for (uint64_t key = 0; key < 200; ++key) {
                SKeyedEntry& entry = table.FindOrAdd(key + uint64_t(thread % 2) * 100);
                if (entry.key != key + uint64_t(thread % 2) * 100)
                    ++mismatches;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(table.GetCount(), 300u);
}

}  // namespace
