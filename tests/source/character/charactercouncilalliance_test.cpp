// Tests of powerful vassals and council filling, the years played, alliance requirements, dissolved
// alliances and pacts, and broken betrothals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/character/diplomaticrelation.h"
#include "source/messagehandler/gamemessage.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagetype.h"
#include "source/title/jobtitle.h"
#include "source/title/minortitle.h"
#include "source/war/war.h"
#include "tests/support/opinionworld.h"

namespace {

class CharacterCouncilAllianceTest : public COpinionWorldTest
{
protected:
    void SetUp() override
    {
        COpinionWorldTest::SetUp();
        CMessageHandler::SetInstance(new CMessageHandler);
        CMessageHandler::Instance().CreateNullMessageType();
        std::string types;
        for (const char* type : {"ALLIANCE_DISSOLVED", "NON_AGG_PACT_DISSOLVED", "ALLIANCE_BROKEN", "TITLE_GAINED_JOB",
                                 "TITLE_GAINED_MINOR"})
            types += std::string(type) + " = { }\n";
        CMessageHandler::Instance().ReadMessageTypes(TextParser(types), false);
        // Every character of the house (all of them here) concerns the player.
        CMessageHandler::Instance().m_Dynasty = 2;
        m_Realm->m_World.Player().SetCharacter(m_Realm->m_Emperor);
        m_Realm->m_World.State().SetInGame(true);
    }
    void TearDown() override
    {
        CMessageHandler::SetInstance(nullptr);
        COpinionWorldTest::TearDown();
    }
    // The types of the messages shown since the last call, in order.
    std::vector<std::string> TakeMessages()
    {
        CMessageHandler::Instance().Update();
        const auto& shown = m_Realm->m_World.m_View.GetMessages();
        std::vector<std::string> types;
        for (size_t i = m_Seen; i < shown.size(); ++i)
            types.push_back(shown[i]->GetType().GetName());
        m_Seen = shown.size();
        return types;
    }
    // A landed character of its own, under no liege.
    CCharacter& MakeIndependent(const char* name, const char* county)
    {
        CCharacter& ruler = m_Realm->MakeCharacter(name);
        ruler.SetReligion(Religion("sunlit"));
        ruler.SetAge(30);
        m_Realm->MakeTitle(county, ruler);
        ruler.GetRulerData()->m_Flags2 |= RULER2_HOLDS_TITLES;
        return ruler;
    }
    static CMinorTitle& Minor(const char* key) { return CTitleDatabase::Instance().FindMinorTitle(key); }
    static CJobTitle& Job(const char* key) { return CTitleDatabase::Instance().FindJobTitle(key); }

    size_t m_Seen = 0;
};

TEST_F(CharacterCouncilAllianceTest, ABaronUnderADukeIsNeverPowerful)
{
    SetDefine(NDefines::NDiplomacy::DUKE_POWERFUL_VASSAL_COUNT, 4);
    CCharacter& baron = m_Realm->MakeCharacter("Ridley");
    CTestWorldCharacters::MakeVassal(baron, Duke());
    MakeBarony("b_ridley", baron, m_Realm->m_Duchy);
    ASSERT_EQ(baron.GetPrimaryTitle().GetTier(), TITLE_TIER_BARONY);
    const struct
    {
        CCharacter* vassal;
        bool powerful;
    } cases[] = {{&baron, false}, {&Count(), true}, {&Duke(), false}};
    for (const auto& test : cases)
        EXPECT_EQ(test.vassal->IsPowerfulVassal(), test.powerful) << test.vassal->GetBirthName();
}

TEST_F(CharacterCouncilAllianceTest, ASeatFlaggedViceroyIsNeverFilled)
{
    ASSERT_TRUE(Job("job_viceroy").IsViceroy());
    King().FillCouncilPreferringPowerfulVassals();
    EXPECT_FALSE(King().GetDemesne().GetSeatHolder(Job("job_viceroy")).IsValid());
    EXPECT_EQ(&King().GetDemesne().GetSeatHolder(Job("job_chancellor")), &Duke()) << "the only vassal takes the seat";
    std::vector<CTitle*> grantable;
    King().GetGrantableTitles(grantable);
    EXPECT_NE(std::find(grantable.begin(), grantable.end(), &Job("job_viceroy")), grantable.end())
        << "still empty, still listed";
}

TEST_F(CharacterCouncilAllianceTest, AMinorTitleWithAGrantLimitStaysOnTheGrantList)
{
    std::vector<CTitle*> titles = {&Minor("cupbearer"), &Minor("keeper_of_hounds")};
    EXPECT_TRUE(Duke().GrantOneOfTitles(titles));
    EXPECT_TRUE(Duke().HoldsMinorTitle(Minor("keeper_of_hounds")));
    EXPECT_EQ(titles.size(), 2u) << "grant_limit 3 keeps it for the next";
    EXPECT_TRUE(Duke().GrantOneOfTitles(titles));
    EXPECT_TRUE(Duke().HoldsMinorTitle(Minor("cupbearer")));
    EXPECT_EQ(titles, std::vector<CTitle*>{&Minor("keeper_of_hounds")}) << "a title without a limit leaves";
    EXPECT_FALSE(Duke().GrantOneOfTitles(titles)) << "held already";
}

TEST_F(CharacterCouncilAllianceTest, YearsPlayedCountWholeYearsFromTheStartYear)
{
    CCurrentGameState& state = m_Realm->m_World.State();
    state.SetStartDate(DateOf("1066.1.1"));
    const struct
    {
        const char* date;
        int32_t years;
    } cases[] = {{"1066.1.1", 0}, {"1066.12.31", 0}, {"1067.1.1", 1}, {"1076.1.1", 10}, {"1076.9.15", 10}};
    for (const auto& test : cases) {
        state.SetDate(DateOf(test.date));
        EXPECT_EQ(state.GetTotalYearsPlayed(), test.years) << test.date;
    }
}

TEST_F(CharacterCouncilAllianceTest, BrothersAtWarCannotAllyAndNoLineIsWritten)
{
    CCharacter& first = MakeIndependent("Aldo", "c_first");
    CCharacter& second = MakeIndependent("Bren", "c_second");
    first.SetFather(m_Realm->m_Emperor);
    second.SetFather(m_Realm->m_Emperor);
    CString tooltip;
    EXPECT_TRUE(first.CanFormAllianceWith(second, &tooltip, false)) << tooltip;
    EXPECT_NE(tooltip.find("(\xA7G*"), std::string::npos);
    CWar war("Brothers' War");
    CDiplomaticRelation& relation = first.GetOrCreateRelationWith(second, true);
    relation.SetWar(&war);
    tooltip.clear();
    EXPECT_FALSE(first.CanFormAllianceWith(second, &tooltip, false));
    EXPECT_TRUE(tooltip.empty()) << tooltip;
    relation.SetWar(nullptr);
}

TEST_F(CharacterCouncilAllianceTest, AFatherCannotAllyWithHisVassalSon)
{
    Duke().SetFather(King());
    King().AddChild(Duke());
    CString tooltip;
    EXPECT_FALSE(King().CanFormAllianceWith(Duke(), &tooltip, false));
    EXPECT_NE(tooltip.find("(\xA7G*\xA7!) HAS_CLOSE_RELATIVE_OR_NON_AGGRESSION_PACT_WITH"), std::string::npos)
        << tooltip;
    EXPECT_NE(tooltip.find("(\xA7RX\xA7!) NOT_LIEGE_OR_VASSAL_OF"), std::string::npos) << tooltip;
}

TEST_F(CharacterCouncilAllianceTest, APactNeedsNoKinshipWhenPactsCount)
{
    CCharacter& first = MakeIndependent("Aldo", "c_first");
    CCharacter& second = MakeIndependent("Bren", "c_second");
    EXPECT_FALSE(first.CanFormAllianceWith(second, nullptr, true));
    first.GetOrCreateRelationWith(second, true).SetFlag(DIPLO_NON_AGGRESSION_PACT, true);
    EXPECT_TRUE(first.CanFormAllianceWith(second, nullptr, true));
    EXPECT_FALSE(first.CanFormAllianceWith(second, nullptr, false));
}

TEST_F(CharacterCouncilAllianceTest, DissolvingTellsAllianceFromPact)
{
    CCharacter& first = MakeIndependent("Aldo", "c_first");
    CCharacter& second = MakeIndependent("Bren", "c_second");
    const struct
    {
        bool brothers;
        bool message;
        std::vector<std::string> messages;
        bool allianceAfter;
    } cases[] = {
        {true, true, {"NON_AGG_PACT_DISSOLVED"}, true},
        {false, true, {"ALLIANCE_DISSOLVED", "ALLIANCE_BROKEN"}, false},
        {false, false, {"ALLIANCE_BROKEN"}, false},
    };
    for (const auto& test : cases) {
        first.SetFather(test.brothers ? m_Realm->m_Emperor : GetNullCharacter());
        second.SetFather(test.brothers ? m_Realm->m_Emperor : GetNullCharacter());
        CDiplomaticRelation& relation = first.GetOrCreateRelationWith(second, true);
        relation.SetFlag(DIPLO_ALLIANCE, true);
        TakeMessages();
        DissolveAllianceOrPact(first, second, test.message);
        EXPECT_EQ(TakeMessages(), test.messages);
        EXPECT_EQ(relation.Has(DIPLO_ALLIANCE), test.allianceAfter);
    }
}

TEST_F(CharacterCouncilAllianceTest, BreakingABetrothalRemovesTheTiesOfTheUnion)
{
    CCharacter plain(false, false);
    plain.AssignNewIdentity();
    plain.BreakBetrothal(true, true);
    EXPECT_EQ(plain.GetRulerData(), nullptr) << "a character without ruler data changes nothing";

    CCharacter& bride = MakeIndependent("Celda", "c_bride");
    Duke().SetFather(King());
    King().AddChild(Duke());
    Duke().GetRulerData()->m_Betrothed = &bride;
    bride.GetRulerData()->m_Betrothed = &Duke();
    CDiplomaticRelation& tie = King().GetOrCreateRelationWith(bride, true);
    tie.AddMarriageTie({Duke().GetId(), bride.GetId()});
    tie.SetFlag(DIPLO_ALLIANCE, true);
    Duke().BreakBetrothal(false, true);
    EXPECT_FALSE(Duke().GetBetrothed().IsValid());
    EXPECT_FALSE(bride.GetBetrothed().IsValid());
    EXPECT_TRUE(tie.GetMarriageTies().empty());
    EXPECT_TRUE(tie.Has(DIPLO_ALLIANCE)) << "an explicit alliance outlives its ties";
}

}  // namespace
