// Tests of the terms a vassal adds toward its liege: the liege's land and duchies, women rulers, the laws
// of the liege's titles, elector titles, and the opinion an heir inherits from the former ruler's vassals.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/decision/decision.h"
#include "source/decision/decisiondatabase.h"
#include "source/gamerules.h"
#include "source/modifier/opinionmodifier.h"
#include "source/title/successionlaws.h"
#include "tests/support/opinionworld.h"

namespace {

class CharacterLiegeOpinionTest : public COpinionWorldTest
{
protected:
    CLandedTitle& MakeDuchy(const char* key, const char* countyKey, CCharacter& holder, CLandedTitle& kingdom)
    {
        CLandedTitle& duchy = m_Realm->MakeTitle(key, holder, kingdom);
        duchy.SetDeJureLiege(&kingdom, true);
        CLandedTitle& county =
            CTitleDatabase::Instance().CreateLandedTitle(countyKey, TITLE_TIER_COUNTY, false, nullptr);
        county.SetDeJureLiege(&duchy, true);
        return duchy;
    }
    void SetGenderRuleAll()
    {
        CGameRuleDatabase::Instance().Load();
        CGameRuleDatabase::Instance().RefreshAvailability();
        m_Realm->m_World.State().GetGameRules().SetOption(int32_t(GetOrAddTokenId("gender")),
                                                          int32_t(GetOrAddTokenId("all")));
    }
};

TEST_F(CharacterLiegeOpinionTest, ALiegeOverItsDemesneLimitCostsOnlyForHoldingsSettledTwoMonths)
{
    CCurrentGameState& state = m_Realm->m_World.State();
    for (int32_t index = 0; index < 12; ++index) {
        const std::string key = "b_hold" + std::to_string(index);
        CLandedTitle& barony = MakeBarony(key.c_str(), King(), m_Realm->m_Kingdom);
        // Ten held since the new year, the last two taken in April.
        ReadTitleBlock(barony, key, index < 10 ? "last_change = 1000.1.1" : "last_change = 1000.4.1");
    }
    King().EnsureDemesne().SetDemesneLimit(10);
    const struct
    {
        const char* today;
        bool regent;
        int32_t opinion;
    } cases[] = {{"1000.5.1", false, 0}, {"1000.7.1", false, -6}, {"1000.7.1", true, 0}};
    for (const auto& test : cases) {
        state.SetDate(DateOf(test.today));
        King().SetRegent(test.regent ? Duke() : GetNullCharacter());
        CString text;
        EXPECT_EQ(Duke().GetLiegeOpinion(King(), true, &text), test.opinion) << test.today << " " << text;
    }
}

TEST_F(CharacterLiegeOpinionTest, DuchiesBeyondTheLegalNumberCostTenEachButNotTheRegent)
{
    SetDefine(NDefines::NDiplomacy::MAX_DUCHIES_LEGALLY_HELD, 2);
    const char* keys[][2] = {{"d_a", "c_a"}, {"d_b", "c_b"}, {"d_c", "c_c"}, {"d_d", "c_d"}, {"d_e", "c_e"}};
    for (const auto& key : keys)
        MakeDuchy(key[0], key[1], King(), m_Realm->m_Kingdom);
    EXPECT_EQ(King().CountExcessDuchies(), 3);
    CString text;
    EXPECT_EQ(Duke().GetLiegeOpinion(King(), true, &text), -30);
    EXPECT_NE(text.find("TOO_MANY_HELD_DUCHIES: \xA7R-30\xA7!"), std::string::npos) << text;
    King().SetRegent(Duke());
    EXPECT_EQ(Duke().GetLiegeOpinion(King(), true, nullptr), 0);
    King().SetRegent(GetNullCharacter());
    EXPECT_EQ(Duke().CountExcessDuchies(), -2) << "a duke never holds too many";
}

TEST_F(CharacterLiegeOpinionTest, WithTheGenderRuleAtAllNoWomanIsHeldAgainst)
{
    King().SetFemale(true);
    EXPECT_EQ(Duke().GetLiegeOpinion(King(), true, nullptr), -13);
    Duke().SetFemale(true);
    EXPECT_EQ(Duke().GetLiegeOpinion(King(), true, nullptr), 0) << "a woman does not mind";
    Duke().SetFemale(false);
    SetGenderRuleAll();
    EXPECT_EQ(Duke().GetLiegeOpinion(King(), true, nullptr), 0);
}

TEST_F(CharacterLiegeOpinionTest, AnOnlyChildTakesTheLargerOfTheOldestAndYoungestValues)
{
    CDecision& law = CDecisionDatabase::Instance().AddLaw("succ_primogeniture", DECISION_SUCCESSION_LAW);
    m_Realm->m_Kingdom.SetSuccessionLaw(SUCCESSION_PRIMOGENITURE);
    Duke().SetFather(King());
    King().AddChild(Duke());
    const struct
    {
        int32_t oldest, youngest, opinion;
    } cases[] = {{10, 5, 10}, {-10, 5, 5}, {0, 5, 5}, {-10, 0, -10}};
    for (const auto& test : cases) {
        law.SetLawOpinion(LAW_oldest_child_opinion, test.oldest);
        law.SetLawOpinion(LAW_youngest_child_opinion, test.youngest);
        CString text;
        EXPECT_EQ(Duke().GetLawsOpinion(King(), &text), test.opinion) << test.oldest << " " << test.youngest;
        EXPECT_NE(text.find("SUCCESSION"), std::string::npos) << text;
    }
    King().SetRegent(Duke());
    EXPECT_EQ(Duke().GetLawsOpinion(King(), nullptr), 0) << "the regent has no opinion of the laws";
}

TEST_F(CharacterLiegeOpinionTest, OneLawOnTwoTitlesCountsOnce)
{
    CDecision& law = CDecisionDatabase::Instance().AddLaw("cognatic_succession", DECISION_GENDER_LAW);
    law.SetLawOpinion(LAW_child_opinion, 6);
    CLandedTitle& south = m_Realm->MakeTitle("k_south", King(), m_Realm->m_Empire);
    MakeDuchy("d_southmarch", "c_southmarch", Count(), south);
    m_Realm->m_Kingdom.SetGenderLaw(GENDER_COGNATIC);
    south.SetGenderLaw(GENDER_COGNATIC);
    Duke().SetFather(King());
    King().AddChild(Duke());
    ASSERT_EQ(King().GetDemesne().GetTitles().size(), 2u);
    EXPECT_EQ(Duke().GetLawsOpinion(King(), nullptr), 6);
}

TEST_F(CharacterLiegeOpinionTest, TheGovernmentTermsOfALawFollowTheObserversGovernment)
{
    CDecision law("crown_test");
    law.SetLawOpinion(LAW_vassal_opinion, 1);
    law.SetLawOpinion(LAW_feudal_opinion, 10);
    law.SetLawOpinion(LAW_temple_opinion, 20);
    law.SetLawOpinion(LAW_city_opinion, 40);
    CGovernment feudal("feudal_government");
    feudal.SetFlags(GOVERNMENT_FEUDAL);
    CGovernment theocracy("theocracy_government");
    theocracy.SetFlags(GOVERNMENT_THEOCRACY);
    CGovernment republic("republic_government");
    republic.SetFlags(GOVERNMENT_REPUBLIC);
    const struct
    {
        const CGovernment* government;
        const char* religion;
        int32_t opinion;
    } cases[] = {
        {&feudal, "sunlit", 11}, {&theocracy, "sunlit", 21}, {&theocracy, "moonlit", 1}, {&republic, "sunlit", 41}};
    for (const auto& test : cases) {
        Duke().SetGovernment(*test.government);
        Duke().SetReligion(Religion(test.religion));
        EXPECT_EQ(Duke().GetLawOpinionByGovernment(law, King()), test.opinion) << test.government->GetKey();
    }
    Duke().SetGovernment(GetNullGovernment());
}

TEST_F(CharacterLiegeOpinionTest, ElectorTitlesBeyondTheAllowanceCostFifteenEachAndStirAmbition)
{
    SetDefine(NDefines::NDiplomacy::MAX_ELECTOR_TITLES_LEGALLY_HELD, 1);
    m_Realm->m_Kingdom.SetSuccessionLaw(SUCCESSION_FEUDAL_ELECTIVE);
    const char* keys[][2] = {{"d_a", "c_a"}, {"d_b", "c_b"}, {"d_c", "c_c"}, {"d_d", "c_d"}};
    for (const auto& key : keys)
        MakeDuchy(key[0], key[1], King(), m_Realm->m_Kingdom);
    EXPECT_EQ(King().CountExcessElectorTitles(Duke()), 3);
    uint8_t ambition = 0;
    CString text;
    EXPECT_EQ(Duke().GetLiegeGovernmentOpinion(King(), ambition, &text), -45);
    EXPECT_EQ(ambition, 1);
    EXPECT_NE(text.find("ELECTOR_TITLES_HELD: \xA7R-45\xA7W"), std::string::npos) << text;
    King().SetRegent(Duke());
    ambition = 0;
    EXPECT_EQ(Duke().GetLiegeGovernmentOpinion(King(), ambition, nullptr), 0) << "the regent is spared";
}

TEST_F(CharacterLiegeOpinionTest, AnHeirInheritsHalfTheVassalsOpinionForItsMinority)
{
    SetDefine(NDefines::NCharacter::INHERITED_OPINION_FACTOR, CFixedPoint::FromRaw(500));
    SetDefine(NDefines::NCharacter::INHERITED_OPINION_END_AGE, 16);
    SetDefine(NDefines::NCharacter::INHERITED_OPINION_MIN_MONTHS, 120);
    CCurrentGameState& state = m_Realm->m_World.State();
    state.SetDate(DateOf("1016.1.1"));
    CCharacter& heir = m_Realm->MakeCharacter("Heir");
    heir.SetBirthDate(DateOf("1000.1.1"));
    heir.SetReligion(Religion("sunlit"));
    const COpinionModifierDatabase& modifiers = COpinionModifierDatabase::Instance();
    Duke().GetOrCreateOpinionRecord(King()).AddOpinionModifier(modifiers.FindOpinionModifier("test_minus_twenty_five"),
                                                               Date_1_1_1);
    Count().GetOrCreateOpinionRecord(King()).AddOpinionModifier(modifiers.FindOpinionModifier("test_plus_ten"),
                                                                Date_1_1_1);
    EXPECT_EQ(Duke().GetInheritableOpinion(King()), -12);
    heir.InheritOpinions(King());

    CDate expiry = state.GetCurrentDate();
    AddMonthsToDate(expiry, 120);
    const struct
    {
        CCharacter* vassal;
        const char* kind;
        int32_t multiplier;
    } cases[] = {{&Duke(), "opinion_inherited_negative", 12}, {&Count(), "opinion_inherited", 5}};
    for (const auto& test : cases) {
        const COpinionRecord& record = test.vassal->GetOpinionRecord(heir);
        ASSERT_EQ(record.GetInstances().size(), 1u);
        const COpinionModifierInstance& instance = *record.GetInstances().front();
        EXPECT_EQ(instance.GetModifier().GetName(), test.kind);
        EXPECT_EQ(instance.m_Multiplier, test.multiplier);
        EXPECT_EQ(instance.m_Date, expiry) << "the minimum months, the heir being of age already";
    }
    EXPECT_EQ(Baron().FindOpinionRecord(heir), nullptr) << "nothing to inherit";
}

}  // namespace
