// Tests of the relation records two characters share: the store on both sides, what is worth saving,
// the war between two characters, pacts, and the diplo_ and rel_ entries of the relation block.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character/opinionrecord.h"
#include "source/character/relationblock.h"
#include "source/war/war.h"
#include "tests/support/dates.h"
#include "tests/support/logcapture.h"
#include "tests/support/opinionmodifiers.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlesave.h"

namespace {

class DiplomaticRelationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadTestOpinionModifiers();
        m_World.m_World.State().SetDate(DateOf("1000.1.1"));
    }

    std::string WriteRelations(bool binary = false)
    {
        class CBlock : public CPersistent
        {
        public:
            explicit CBlock(std::vector<CCharacter*> characters) : m_Characters(std::move(characters)) {}
            void WriteMembers(CScriptWriter& writer) const override { WriteCharacterRelations(writer, m_Characters); }
            std::vector<CCharacter*> m_Characters;
        } block({&m_A, &m_B, &m_C});
        return WriteRecord("relation", block, binary);
    }

    CTestWorldCharacters m_World;
    CCharacter& m_A = m_World.MakeCharacter("Aldo");
    CCharacter& m_B = m_World.MakeCharacter("Bera");
    CCharacter& m_C = m_World.MakeCharacter("Cato");
};

TEST_F(DiplomaticRelationTest, ARecordCreatedFromOneSideIsFoundFromTheOther)
{
    CDiplomaticRelation& relation = m_A.GetOrCreateRelationWith(m_B, false);
    ASSERT_TRUE(relation.IsValid());
    EXPECT_EQ(&relation.GetFirst(), &m_A);
    EXPECT_EQ(&m_B.GetRelationWith(m_A), &relation);
    EXPECT_EQ(&m_B.GetOrCreateRelationWith(m_A, false), &relation) << "the second creation finds it";
    EXPECT_EQ(m_A.GetRulerData()->m_Relations.size(), 1u);
    EXPECT_EQ(m_B.GetRulerData()->m_Relations.size(), 1u);
    EXPECT_FALSE(m_A.GetRelationWith(m_C).IsValid());
    EXPECT_FALSE(m_A.GetOrCreateRelationWith(m_A, true).IsValid()) << "never with itself";
    EXPECT_TRUE(relation.Has(DIPLO_CAN_CALL_TO_WAR));
}

TEST_F(DiplomaticRelationTest, OnlyRecordsWorthSavingAreWrittenOnceUnderTheirFirstParty)
{
    CDiplomaticRelation& past = m_A.GetOrCreateRelationWith(m_B, false);
    past.m_TempAlliance = DateOf("999.1.1");
    EXPECT_FALSE(past.IsWorthSaving());
    EXPECT_EQ(WriteRelations().find("diplo_"), std::string::npos) << "only a past temporary alliance";

    CDiplomaticRelation& quiet = m_C.GetOrCreateRelationWith(m_A, false);
    quiet.SetFlag(DIPLO_CAN_CALL_TO_WAR, false);
    const std::string text = WriteRelations();
    EXPECT_NE(text.find("diplo_" + std::to_string(m_C.GetId())), std::string::npos) << text;
    EXPECT_EQ(text.find("diplo_" + std::to_string(m_A.GetId())), std::string::npos) << text;
    EXPECT_NE(text.find("can_call_to_war=no"), std::string::npos) << text;

    m_C.SetDying(true);
    EXPECT_EQ(WriteRelations().find("diplo_"), std::string::npos) << "a dying first party writes nothing";
}

TEST_F(DiplomaticRelationTest, AMatrilinealMarriageAndABetrothalFromAFavourOutliveALoad)
{
    m_A.GetOrCreateRelationWith(m_B, false).SetFlag2(DIPLO2_MATRILINEAL_UNION, true);
    m_C.GetOrCreateRelationWith(m_A, false).SetFlag2(DIPLO2_BETROTHAL_FROM_FAVOR, true);
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        const std::string bytes = WriteRelations(binary);
        m_A.RemoveRelationWith(m_B);
        m_B.RemoveRelationWith(m_A);
        m_C.RemoveRelationWith(m_A);
        m_A.RemoveRelationWith(m_C);
        CCharacterRelationsReader reader;
        ReadRecord(reader, bytes, binary);
        EXPECT_EQ(m_B.GetRelationWith(m_A).GetFlags2(), DIPLO2_MATRILINEAL_UNION) << "worth saving on its own";
        EXPECT_EQ(m_A.GetRelationWith(m_C).GetFlags2(), DIPLO2_BETROTHAL_FROM_FAVOR);
        EXPECT_EQ(WriteRelations(binary), bytes);
    }
}

TEST_F(DiplomaticRelationTest, TheRelationBlockReadsBackAndDropsEntriesWithAMissingParty)
{
    CDiplomaticRelation& alliance = m_A.GetOrCreateRelationWith(m_B, false);
    alliance.SetFlag(DIPLO_ALLIANCE, true);
    alliance.m_NonAggressionPactTimeout = DateOf("1003.1.1");
    alliance.m_SecondFavorMonthStart = 12005;
    alliance.AddMarriageTie({m_A.GetId(), m_C.GetId()});
    m_A.AddOpinionModifierCount(m_C, TestOpinionModifier("test_wronged"), DateOf("1001.1.1"), "", 2);
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        const std::string bytes = WriteRelations(binary);
        m_A.RemoveRelationWith(m_B);
        m_B.RemoveRelationWith(m_A);
        m_A.GetRulerData()->m_OpinionRecords.clear();
        CCharacterRelationsReader reader;
        ReadRecord(reader, bytes, binary);
        const CDiplomaticRelation& read = m_B.GetRelationWith(m_A);
        ASSERT_TRUE(read.IsValid());
        EXPECT_EQ(&read, &m_A.GetRelationWith(m_B));
        EXPECT_EQ(&read.GetFirst(), &m_A);
        EXPECT_TRUE(read.Has(DIPLO_ALLIANCE));
        EXPECT_EQ(read.m_SecondFavorMonthStart, 12005);
        EXPECT_EQ(read.GetMarriageTies().size(), 1u);
        EXPECT_EQ(m_A.GetOpinionRecord(m_C).GetOpinionSum(), -10);
        EXPECT_EQ(WriteRelations(binary), bytes);
    }

    const size_t before = m_A.GetRulerData()->m_Relations.size();
    CCharacterRelationsReader reader;
    ReadRecord(reader, "relation = { diplo_" + std::to_string(m_A.GetId()) +
                           " = { 999999 = { alliance = yes } } rel_999998 = { " + std::to_string(m_A.GetId()) +
                           " = { ry = 3 } } diplo_" + std::to_string(m_C.GetId()) + " = { " +
                           std::to_string(m_B.GetId()) + " = { alliance = yes } } }");
    EXPECT_EQ(m_A.GetRulerData()->m_Relations.size(), before) << "the missing party's entry creates nothing";
    EXPECT_TRUE(m_C.GetRelationWith(m_B).Has(DIPLO_ALLIANCE)) << "and the entries after it are read";
}

TEST_F(DiplomaticRelationTest, TheWarWithADeadCharacterIsNone)
{
    CWar war("The Reed War");
    m_A.GetOrCreateRelationWith(m_B, false).SetWar(&war);
    EXPECT_EQ(m_A.GetWarWith(m_B), &war);
    EXPECT_EQ(m_A.GetWarWith(m_A), nullptr);
    m_B.SetDeathDate(DateOf("999.6.1"));
    EXPECT_EQ(m_A.GetWarWith(m_B), nullptr);
    EXPECT_EQ(m_B.GetWarWith(m_A), nullptr);
}

TEST_F(DiplomaticRelationTest, PactsFromModifiersSpousesAndTiesAndTheDisablingFlagWins)
{
    EXPECT_FALSE(m_A.HasNonAggressionPactWith(m_B));
    m_A.AddOpinionModifierCount(m_B, TestOpinionModifier("test_pact"), DateOf("1001.1.1"), "", 1);
    EXPECT_TRUE(m_A.GetRelationWith(m_B).Has(DIPLO_NON_AGGRESSION_PACT));
    EXPECT_TRUE(m_A.HasNonAggressionPactWith(m_B));
    m_A.GetRelationWith(m_B).SetFlag(DIPLO_DISABLE_NON_AGGRESSION_PACTS, true);
    m_A.AddSpouse(m_B);
    EXPECT_FALSE(m_A.HasNonAggressionPactWith(m_B)) << "even with a spouse";
    m_A.GetOrCreateRelationWith(m_C, false).AddMarriageTie({1, 2});
    EXPECT_TRUE(m_A.HasNonAggressionPactWith(m_C));
    EXPECT_FALSE(m_A.HasNonAggressionPactWith(m_A));
}

TEST_F(DiplomaticRelationTest, TheSharedNullRelationNeverChanges)
{
    CDiplomaticRelation& null = GetNullDiplomaticRelation();
    null.SetFlag(DIPLO_ALLIANCE, true);
    null.AddMarriageTie({1, 2});
    EXPECT_FALSE(null.IsValid());
    EXPECT_FALSE(null.Has(DIPLO_ALLIANCE));
    EXPECT_TRUE(null.GetMarriageTies().empty());
    EXPECT_EQ(&m_A.GetRelationWith(m_B), &null);
}

}  // namespace
