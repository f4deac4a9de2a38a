// Tests of the opinion records: the definitions' keys, adding and stacking modifiers, the sorted store,
// the reasons, the upkeep, the save block and the shared empty record.
#include <gtest/gtest.h>

#include <string>

#include "source/character/charrulerdata.h"
#include "source/character/opinionrecord.h"
#include "source/modifier/opinionmodifier.h"
#include "tests/support/dates.h"
#include "tests/support/logcapture.h"
#include "tests/support/opinionmodifiers.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/titlesave.h"

namespace {

class OpinionRecordTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadTestOpinionModifiers();
        m_World.m_World.State().SetDate(DateOf("1000.1.1"));
    }

    CTestWorldCharacters m_World;
    CCharacter& m_A = m_World.MakeCharacter("Aldo");
    CCharacter& m_B = m_World.MakeCharacter("Bera");
};

TEST_F(OpinionRecordTest, DefinitionsReadTheirKeysWithStackingAsTheDefault)
{
    const struct
    {
        const char* key;
        int32_t opinion;
        int32_t months;
        bool stacking;
    } cases[] = {
        {"opinion_friend", 40, -1, true},
        {"test_grateful", 10, 12, false},
        {"test_wronged", -5, 12, true},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.key);
        const COpinionModifier& modifier = TestOpinionModifier(expected.key);
        ASSERT_TRUE(modifier.IsValid());
        EXPECT_EQ(modifier.GetOpinion(), expected.opinion);
        EXPECT_EQ(modifier.GetMonths(), expected.months);
        EXPECT_EQ(modifier.Has(OPINION_STACKING), expected.stacking);
    }
    EXPECT_FALSE(TestOpinionModifier("no_such_modifier").IsValid());
}

TEST_F(OpinionRecordTest, ANonStackingModifierAddedTwiceKeepsOneInstanceAndTheLaterExpiry)
{
    const COpinionModifier& grateful = TestOpinionModifier("test_grateful");
    m_A.AddOpinionModifierCount(m_B, grateful, DateOf("1002.1.1"), "origin", 1);
    m_A.AddOpinionModifierCount(m_B, grateful, DateOf("1001.1.1"), "ignored", 1);
    const COpinionRecord& record = m_A.GetOpinionRecord(m_B);
    ASSERT_EQ(record.GetInstances().size(), 1u);
    EXPECT_EQ(record.GetInstances()[0]->m_Date, DateOf("1002.1.1"));
    EXPECT_EQ(record.GetInstances()[0]->m_Multiplier, 1);
    EXPECT_EQ(record.GetInstances()[0]->m_OriginDescription, "origin");
    EXPECT_EQ(record.GetOpinionSum(), 10);

    m_A.AddOpinionModifierCount(m_B, grateful, DateOf("1003.1.1"), "", 1);
    EXPECT_EQ(record.GetInstances()[0]->m_Date, DateOf("1003.1.1"));
    EXPECT_EQ(record.GetOpinionSum(), 10);
}

TEST_F(OpinionRecordTest, AStackingModifierAddedThreeTimesHasMultiplierThree)
{
    const COpinionModifier& wronged = TestOpinionModifier("test_wronged");
    m_A.AddOpinionModifierCount(m_B, wronged, DateOf("1001.1.1"), "", 3);
    const COpinionRecord& record = m_A.GetOpinionRecord(m_B);
    ASSERT_EQ(record.GetInstances().size(), 1u);
    EXPECT_EQ(record.GetInstances()[0]->m_Multiplier, 3);
    EXPECT_EQ(record.GetOpinionSum(), -15);

    // Marked removed and added again, it starts over at one.
    m_A.RemoveOpinionModifiersOf(m_B, "test_wronged");
    EXPECT_TRUE(m_A.HasOpinionModifier(m_B, wronged)) << "until the next upkeep";
    EXPECT_EQ(record.GetOpinionSum(), -15);
    m_A.AddOpinionModifierCount(m_B, wronged, DateOf("1001.1.1"), "", 1);
    EXPECT_EQ(record.GetInstances()[0]->m_Multiplier, 1);
    EXPECT_FALSE(record.GetInstances()[0]->m_Removed);
    EXPECT_EQ(record.GetOpinionSum(), -5);
}

TEST_F(OpinionRecordTest, RecordsAreStoredByTheOtherCharactersIdWhateverTheOrderOfCreation)
{
    std::vector<CCharacter*> others;
    for (uint32_t id : {30u, 7u, 1000u}) {
        others.push_back(&m_World.MakeCharacter("Other"));
        others.back()->AssignIdentity(CPersistentId(CHARACTER_ID_TYPE, 50000 + id));
    }
    for (CCharacter* other : others)
        m_A.GetOrCreateOpinionRecord(*other);
    EXPECT_EQ(&m_A.GetOrCreateOpinionRecord(*others[0]), &m_A.GetOpinionRecord(*others[0])) << "one per pair";
    std::vector<uint32_t> ids;
    for (const SOpinionEntry& entry : m_A.GetRulerData()->m_OpinionRecords)
        ids.push_back(entry.other->GetId());
    EXPECT_EQ(ids, (std::vector<uint32_t>{50007, 50030, 51000}));
}

TEST_F(OpinionRecordTest, TheSharedEmptyRecordAnswersFailedLookUpsAndNeverChanges)
{
    CCharacter plain(false, false);
    plain.AssignNewIdentity();
    EXPECT_EQ(&m_A.GetOpinionRecord(m_A), &GetNullOpinionRecord());
    EXPECT_EQ(m_A.FindOpinionRecord(GetNullCharacter()), nullptr);
    EXPECT_EQ(&plain.GetOpinionRecord(m_A), &GetNullOpinionRecord());
    EXPECT_EQ(plain.GetRulerData(), nullptr) << "a look-up creates nothing";
    EXPECT_EQ(&m_A.GetOrCreateOpinionRecord(m_A), &GetNullOpinionRecord());

    COpinionRecord& null = GetNullOpinionRecord();
    null.AddOpinionModifier(TestOpinionModifier("test_wronged"), DateOf("1001.1.1"));
    null.SetRuledYears(4);
    null.SetTruce(DateOf("1001.1.1"), "War", 1, 2, 0);
    ReadRecord(null, "x = { test_wronged = { d = \"1005.1.1\" } ry = 3 embargo = yes }");
    EXPECT_FALSE(null.IsValid());
    EXPECT_TRUE(null.GetInstances().empty());
    EXPECT_EQ(null.GetRuledYears(), 0);
    EXPECT_EQ(null.GetFlags1(), 0);
    EXPECT_EQ(null.GetTruceEndDate(), Date_1_1_1);
}

TEST_F(OpinionRecordTest, AnInstanceExpiringTodayIsGoneAfterTomorrowsUpkeep)
{
    m_A.AddOpinionModifierCount(m_B, TestOpinionModifier("test_wronged"), DateOf("1000.1.1"), "", 1);
    m_A.UpdateOpinionRecords();
    ASSERT_NE(m_A.FindOpinionRecord(m_B), nullptr);
    EXPECT_EQ(m_A.GetOpinionRecord(m_B).GetInstances().size(), 1u);

    m_World.m_World.State().SetDate(DateOf("1000.1.2"));
    m_A.UpdateOpinionRecords();
    EXPECT_EQ(m_A.FindOpinionRecord(m_B), nullptr) << "empty, the record goes too";
}

TEST(OpinionRecordRealmTest, TheUpkeepDropsRecordsTowardTheDeadAndKeepsRuledYearsOnlyTowardALiegeAbove)
{
    LoadTestOpinionModifiers();
    CTestRealm realm;
    realm.m_World.State().SetDate(DateOf("1000.1.1"));
    realm.m_Baron.GetOrCreateOpinionRecord(realm.m_Duke).SetRuledYears(5);
    realm.m_Baron.GetOrCreateOpinionRecord(realm.m_Count).SetRuledYears(5);
    realm.m_Count.GetOrCreateOpinionRecord(realm.m_Baron).SetRuledYears(5);
    realm.m_Baron.GetOrCreateOpinionRecord(realm.m_King).SetLooterHostilityDays(1);
    realm.m_King.SetDeathDate(DateOf("999.1.1"));
    realm.m_Baron.UpdateOpinionRecords();
    realm.m_Count.UpdateOpinionRecords();
    EXPECT_EQ(realm.m_Baron.GetOpinionRecord(realm.m_Duke).GetRuledYears(), 5) << "the liege's liege";
    EXPECT_EQ(realm.m_Baron.GetOpinionRecord(realm.m_Count).GetRuledYears(), 5);
    EXPECT_EQ(realm.m_Count.FindOpinionRecord(realm.m_Baron), nullptr) << "a vassal rules nobody above";
    EXPECT_EQ(realm.m_Baron.FindOpinionRecord(realm.m_King), nullptr) << "the dead are dropped";
}

TEST_F(OpinionRecordTest, ClearingRevokeReasonsMarksOneOrAllAndKeepsTheBitWhileOneIsLeft)
{
    const COpinionModifier& revoke = TestOpinionModifier("test_revoke");
    m_A.AddOpinionModifierCount(m_B, revoke, DateOf("1001.1.1"), "", 1);
    COpinionRecord& record = *m_A.FindOpinionRecord(m_B);
    record.AddOpinionModifierInstance(std::make_unique<COpinionModifierInstance>(revoke, DateOf("1001.1.1")));
    ASSERT_EQ(record.GetInstances().size(), 2u);
    m_A.ClearRevokeReasons(m_B, false);
    EXPECT_TRUE(record.GetInstances()[0]->m_Removed);
    EXPECT_FALSE(record.GetInstances()[1]->m_Removed);
    EXPECT_NE(record.GetFlags1() & OPINION1_REVOKE_REASON, 0);
    m_A.ClearRevokeReasons(m_B, true);
    EXPECT_EQ(record.GetFlags1() & OPINION1_REVOKE_REASON, 0);
}

TEST_F(OpinionRecordTest, DecayTakesTheMultiplierDownOverTheDaysLeft)
{
    const COpinionModifier& fading = TestOpinionModifier("test_fading");
    m_A.AddOpinionModifierCount(m_B, fading, DateOf("1000.1.3"), "", 2);
    COpinionRecord& record = *m_A.FindOpinionRecord(m_B);
    EXPECT_EQ(record.GetOpinionSum(), 20);
    m_A.UpdateOpinionRecords();
    // Two days left for two steps: one step a day.
    EXPECT_EQ(record.GetInstances()[0]->m_Multiplier, 2) << "10000 is not passed on the first day";
    m_A.UpdateOpinionRecords();
    EXPECT_EQ(record.GetInstances()[0]->m_Multiplier, 1);
    EXPECT_EQ(record.GetOpinionSum(), 10);
}

TEST_F(OpinionRecordTest, TheSaveBlockRoundTripsInTextAndBinaryAndReadsBothKeysOfRuledYears)
{
    COpinionRecord& record = m_A.GetOrCreateOpinionRecord(m_B);
    m_A.AddOpinionModifierCount(m_B, TestOpinionModifier("test_wronged"), DateOf("1001.1.1"), "a feud", 2);
    m_A.AddOpinionModifierCount(m_B, TestOpinionModifier("test_grateful"), DateOf("1001.1.1"), "", 1);
    record.SetRuledYears(12);
    record.SetRaisedDays(3);
    record.SetTruce(DateOf("1002.1.1"), "The Border War", m_A.GetId(), m_B.GetId(), 2);
    CCasusBelli claim;
    claim.m_Type = "claim";
    claim.m_Actor = m_A.GetId();
    claim.m_Recipient = m_B.GetId();
    claim.m_Date = DateOf("1001.1.1");
    record.AddCasusBelli(claim);
    record.AddCasusBelli(claim);
    EXPECT_EQ(record.GetCasusBelli().size(), 1u) << "the same casus belli only renews its date";
    record.SetFlags(uint8_t(record.GetFlags1() | OPINION1_EMBARGO), uint8_t(record.GetFlags2() | OPINION2_IS_LOOTER));

    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        const std::string bytes = WriteRecord("7", record, binary);
        COpinionRecord read;
        ReadRecord(read, bytes, binary);
        EXPECT_EQ(WriteRecord("7", read, binary), bytes);
        EXPECT_EQ(read.GetOpinionSum(), record.GetOpinionSum());
        EXPECT_EQ(read.GetRuledYears(), 12);
        EXPECT_EQ(read.GetCasusBelli().size(), 1u);
        EXPECT_TRUE(read.HasTruce());
    }
    const std::string text = WriteRecord("7", record);
    EXPECT_NE(text.find("ry=12"), std::string::npos) << text;
    EXPECT_EQ(text.find("ruled_years"), std::string::npos);

    COpinionRecord shortKey;
    COpinionRecord longKey;
    ReadRecord(shortKey, "7 = { ry = 12 }");
    ReadRecord(longKey, "7 = { ruled_years = 12 }");
    EXPECT_EQ(shortKey.GetRuledYears(), 12);
    EXPECT_EQ(longKey.GetRuledYears(), 12);

    CLogCapture log;
    COpinionRecord unknown;
    ReadRecord(unknown, "7 = { no_such_modifier = { d = \"1005.1.1\" } raised_days = 4 }");
    EXPECT_TRUE(unknown.GetInstances().empty());
    EXPECT_EQ(unknown.GetRaisedDays(), 4) << "the rest of the block is read";
}

TEST_F(OpinionRecordTest, ATruceIsDescribedByItsOutcomeAndAnEndedOneIsNotWritten)
{
    const CInstalledTextDatabase texts("DS_WHITEPEACE;white $ATTACKER$ $DEFENDER$;\n"
                                       "DS_ACCEPTED;$WINNER$ over $LOSER$;\nDS_INVALID;invalid $ATTACKER$;\n");
    COpinionRecord& record = m_A.GetOrCreateOpinionRecord(m_B);
    const struct
    {
        int32_t peaceOffer;
        const char* text;
    } cases[] = {{0, "white Aldo Bera"}, {1, "Aldo over Bera"}, {2, "Bera over Aldo"}, {7, "invalid Aldo"}};
    for (const auto& expected : cases) {
        record.SetTruce(DateOf("999.12.31"), "War", m_A.GetId(), m_B.GetId(), expected.peaceOffer);
        EXPECT_EQ(record.GetTruceDescription(), expected.text) << expected.peaceOffer;
    }
    EXPECT_FALSE(record.HasTruce());
    EXPECT_EQ(record.GetTruceEndDate(), DateOf("999.12.31"));
    EXPECT_EQ(WriteRecord("1", record).find("truce"), std::string::npos);
}

}  // namespace
