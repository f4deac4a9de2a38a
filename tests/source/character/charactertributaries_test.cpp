// Tests of tributary bonds: how they pass to heirs or break at succession with their messages, how a
// vassalised tributary loses them, who pays whom, favours owed and pact re-checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/character/diplomaticrelation.h"
#include "source/tributary/tributarytypedatabase.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/textparser.h"

namespace {

class CharacterTributariesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateTributaryTypeDatabase().ReadEntries(*TextParser("protectorate = { breaks_at_tributary_death = yes }\n"
                                                              "vassal_state = { breaks_at_suzerain_death = yes }\n"
                                                              "client = { breaks_on_realm_change = yes }\n"
                                                              "league = { }\n"));
    }

    CCharacter& Ruler(const char* name, const char* title)
    {
        CCharacter& ruler = m_World.MakeCharacter(name);
        m_World.MakeTitle(title, ruler);
        return ruler;
    }
    static void Bond(CCharacter& suzerain, CCharacter& tributary, const char* type, int32_t share = 0)
    {
        CDiplomaticRelation& relation = suzerain.GetOrCreateRelationWith(tributary, true);
        relation.AccessTributary().Set(tributary.GetId(), type);
        relation.AccessTributary().m_IncomeTributePercentage = share;
    }
    void Play(CCharacter& character) { m_World.m_World.Player().SetCharacter(character); }

    CTestWorldCharacters m_World;
    CInstalledTextDatabase m_Texts{"TRIBUTARY_LOST_OUT_OF_REALM_LOG;$NEW_TOP_LIEGE$;\n"};
    CMessageCapture m_Messages{m_World.m_World,
                               {"TRIBUTARY_TRANSFER_INHERITANCE", "TRIBUTARY_LOST_TRIBUTARY_DEATH",
                                "TRIBUTARY_LOST_SUZERAIN_DEATH", "TRIBUTARY_LOST_OUT_OF_REALM",
                                "TRIBUTARY_LOST_VASSALIZED"}};
};

TEST_F(CharacterTributariesTest, ADyingTributaryWhoseTypeBreaksTellsItsSuzerainAndLeavesNoBond)
{
    CCharacter& suzerain = Ruler("Aldric", "k_north");
    CCharacter& tributary = Ruler("Benedan", "d_ford");
    CCharacter& heir = m_World.MakeCharacter("Corvin");
    Bond(suzerain, tributary, "protectorate");
    // A bond that already stood between the suzerain and the heir (the suzerain paying) ends as well.
    Bond(heir, suzerain, "league");
    Play(suzerain);

    CCharacter::InheritTributaryBonds(tributary, GetNullCharacter(), tributary, heir, false);
    EXPECT_EQ(m_Messages.Take(), std::vector<std::string>{"TRIBUTARY_LOST_TRIBUTARY_DEATH"});
    EXPECT_FALSE(heir.IsTributaryOf(suzerain));
    EXPECT_FALSE(suzerain.IsTributaryOf(heir));
    EXPECT_FALSE(suzerain.GetRelationWith(tributary).GetTributary().IsActive());
}

TEST_F(CharacterTributariesTest, ADyingSuzerainWhoseTypeBreaksTellsItsHeirOncePerTributary)
{
    CCharacter& suzerain = Ruler("Aldric", "k_north");
    CCharacter& first = Ruler("Benedan", "d_ford");
    CCharacter& second = Ruler("Corvin", "d_mill");
    CCharacter& heir = m_World.MakeCharacter("Darian");
    Bond(suzerain, first, "vassal_state");
    Bond(suzerain, second, "vassal_state");
    Play(heir);

    CCharacter::InheritTributaryBonds(suzerain, GetNullCharacter(), suzerain, heir, false);
    EXPECT_EQ(m_Messages.Take(),
              (std::vector<std::string>{"TRIBUTARY_LOST_SUZERAIN_DEATH", "TRIBUTARY_LOST_SUZERAIN_DEATH"}));
    EXPECT_FALSE(first.IsTributaryOf(heir));
    EXPECT_FALSE(second.IsTributaryOf(heir));
}

TEST_F(CharacterTributariesTest, OnlyTypesThatBreakOnARealmChangeEndWhenTheHeirServesAnotherRealm)
{
    const struct
    {
        const char* type;
        const char* message;
        bool passes;
    } cases[] = {{"client", "TRIBUTARY_LOST_OUT_OF_REALM", false}, {"league", "TRIBUTARY_TRANSFER_INHERITANCE", true}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.type);
        CCharacter& suzerain = Ruler("Aldric", expected.passes ? "k_west" : "k_north");
        CCharacter& tributary = Ruler("Benedan", expected.passes ? "d_moor" : "d_ford");
        CCharacter& king = Ruler("Galant", expected.passes ? "k_east" : "k_south");
        CCharacter& heir = Ruler("Hadrien", expected.passes ? "c_reed" : "c_ash");
        CTestWorldCharacters::MakeVassal(heir, king);
        Bond(suzerain, tributary, expected.type, 250);
        Play(suzerain);

        CCharacter::InheritTributaryBonds(tributary, GetNullCharacter(), tributary, heir, false);
        EXPECT_EQ(m_Messages.Take(), std::vector<std::string>{expected.message});
        EXPECT_EQ(heir.IsTributaryOf(suzerain), expected.passes);
        if (expected.passes)
            EXPECT_EQ(suzerain.GetRelationWith(heir).GetTributary().m_IncomeTributePercentage, 250);
    }
    // The message names the new top liege.
    CCharacter& suzerain = Ruler("Ivor", "k_far");
    CCharacter& tributary = Ruler("Jorvan", "d_far");
    CCharacter& king = Ruler("Kellan", "k_near");
    CCharacter& heir = Ruler("Lucan", "c_near");
    CTestWorldCharacters::MakeVassal(heir, king);
    Bond(suzerain, tributary, "client");
    Play(suzerain);
    CCharacter::InheritTributaryBonds(tributary, GetNullCharacter(), tributary, heir, false);
    EXPECT_EQ(m_Messages.TakeTexts(), std::vector<std::string>{king.GetDisplayName().c_str()});
}

TEST_F(CharacterTributariesTest, ADeadSuzerainsBondPassesToItsHeirWhateverTheRealm)
{
    CCharacter& suzerain = Ruler("Aldric", "k_north");
    CCharacter& tributary = Ruler("Benedan", "d_ford");
    CCharacter& heir = Ruler("Corvin", "c_ash");
    Bond(suzerain, tributary, "client", 100);
    Play(heir);

    CCharacter::InheritTributaryBonds(suzerain, GetNullCharacter(), suzerain, heir, false);
    EXPECT_EQ(m_Messages.Take(), std::vector<std::string>{"TRIBUTARY_TRANSFER_INHERITANCE"});
    EXPECT_TRUE(tributary.IsTributaryOf(heir));
    EXPECT_EQ(&tributary.GetSuzerain(), &heir);
    EXPECT_FALSE(tributary.IsTributaryOf(suzerain)) << "every bond of the departing ruler ends";
}

TEST_F(CharacterTributariesTest, ATributaryOfTwoSuzerainsWhoIsVassalisedEndsBothBonds)
{
    CCharacter& first = Ruler("Aldric", "k_north");
    CCharacter& second = Ruler("Benedan", "k_south");
    CCharacter& tributary = Ruler("Corvin", "d_ford");
    CCharacter& ownTributary = Ruler("Darian", "c_ash");
    CCharacter& liege = Ruler("Elsabet", "e_varr");
    Bond(first, tributary, "league");
    Bond(second, tributary, "league");
    Bond(tributary, ownTributary, "league");
    Play(first);

    std::vector<CCharacter*> partners;
    tributary.GetTributaryPartners(partners, true);
    EXPECT_EQ(partners, std::vector<CCharacter*>{&ownTributary}) << "only its own tributaries";

    EXPECT_EQ(tributary.EndTributaryBondsOnVassalization(liege), 2);
    EXPECT_EQ(m_Messages.Take(), (std::vector<std::string>{"TRIBUTARY_LOST_VASSALIZED", "TRIBUTARY_LOST_VASSALIZED"}));
    EXPECT_FALSE(tributary.IsTributaryOf(first));
    EXPECT_FALSE(tributary.IsTributaryOf(second));
    EXPECT_TRUE(ownTributary.IsTributaryOf(tributary)) << "a suzerain keeps its own tributaries";
}

TEST_F(CharacterTributariesTest, TributaryTestsOfTheDeadAndTheUnrelated)
{
    CCharacter& suzerain = Ruler("Aldric", "k_north");
    CCharacter& tributary = Ruler("Benedan", "d_ford");
    CCharacter& stranger = m_World.MakeCharacter("Corvin");
    Bond(suzerain, tributary, "league");

    CDiplomaticRelation* relation = nullptr;
    EXPECT_FALSE(tributary.IsTributaryOf(stranger, &relation));
    EXPECT_EQ(relation, &GetNullDiplomaticRelation());
    relation = nullptr;
    EXPECT_FALSE(tributary.IsTributaryOf(tributary, &relation));
    EXPECT_EQ(relation, nullptr);
    tributary.SetDying(true);
    EXPECT_FALSE(tributary.IsTributaryOf(suzerain, &relation));
    EXPECT_EQ(relation, nullptr) << "a dead character's relation is left untouched";
}

TEST_F(CharacterTributariesTest, FavoursOwedAndPactRechecks)
{
    CCharacter& first = m_World.MakeCharacter("Aldric");
    CCharacter& second = m_World.MakeCharacter("Benedan");
    CDiplomaticRelation& relation = first.GetOrCreateRelationWith(second, true);
    relation.SetFlag(DIPLO_FIRST_FAVOR_STATUS, true);
    std::vector<CCharacter*> found{&first};
    CCharacter::GetFavorDebtors(first, found);
    EXPECT_EQ(found, std::vector<CCharacter*>{&second});
    CCharacter::GetFavorCreditors(second, found);
    EXPECT_EQ(found, std::vector<CCharacter*>{&first});
    CCharacter::GetFavorCreditors(first, found);
    EXPECT_TRUE(found.empty());

    first.QueuePactRecheck(second);
    first.QueuePactRecheck(second);
    EXPECT_EQ(first.GetRulerData()->m_PactRecheck.size(), 1u);
    first.RemoveRelationWith(second);
    first.RunPactRechecks();
    EXPECT_TRUE(first.GetRulerData()->m_PactRecheck.empty()) << "emptied though the relation went";
}

}  // namespace
