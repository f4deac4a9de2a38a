// Tests of succession and gender laws: their keywords both ways, the law objects kept in step with the
// numbers, the default gender law, and the acquisition types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "source/decision/decision.h"
#include "source/decision/decisiondatabase.h"
#include "source/script/scope.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlefiles.h"

namespace {

class SuccessionLawTest : public testing::Test
{
protected:
    void SetUp() override { ClearTitleTables(); }
    void TearDown() override { ClearTitleTables(); }

    CLandedTitle& Kingdom()
    {
        return CTitleDatabase::Instance().CreateLandedTitle("k_north", TITLE_TIER_KINGDOM, false, nullptr);
    }
    static std::vector<CString> LawKeys(const CLandedTitle& title)
    {
        std::vector<CString> keys;
        for (const CDecision* law : title.GetLaws())
            keys.push_back(law->GetKey());
        return keys;
    }
    static CDecision& AddLaw(const char* key, uint8_t flags = 0)
    {
        return CDecisionDatabase::Instance().AddLaw(key, flags);
    }

    CTestGameWorld m_World;
};

TEST_F(SuccessionLawTest, KeywordsReadAndWriteBothWays)
{
    const struct
    {
        const char* keyword;
        int32_t law;
    } laws[] = {{"turkish_succession", 0},  {"gavelkind", 1},          {"seniority", 2},
                {"primogeniture", 3},       {"feudal_elective", 4},    {"tanistry", 5},
                {"open_elective", 6},       {"catholic_bishopric", 7}, {"patrician_elective", 8},
                {"ultimogeniture", 9},      {"papal_succession", 10},  {"appointment", 11},
                {"elective_gavelkind", 12}, {"nomad_succession", 13},  {"offmap_succession", 14}};
    for (const auto& entry : laws) {
        const int32_t token = int32_t(GetOrAddTokenId(entry.keyword));
        EXPECT_EQ(SuccessionLawFromToken(token), entry.law) << entry.keyword;
        EXPECT_EQ(GetKeywordText(SuccessionLawToToken(entry.law)), entry.keyword);
    }
    const int32_t unknown = int32_t(GetOrAddTokenId("coin_toss_succession"));
    EXPECT_EQ(SuccessionLawFromToken(unknown), SUCCESSION_NONE);
    for (int32_t law : {15, 16, -1})
        EXPECT_EQ(GetKeywordText(SuccessionLawToToken(law)), "none") << law;

    const char* const genders[] = {"cognatic", "agnatic", "true_cognatic", "enatic", "enatic_cognatic"};
    for (int32_t gender = 0; gender < GENDER_LAW_COUNT; ++gender) {
        EXPECT_EQ(GenderLawFromToken(int32_t(GetOrAddTokenId(genders[gender]))), gender);
        EXPECT_EQ(GetKeywordText(GenderLawToToken(gender)), genders[gender]);
    }
    EXPECT_EQ(GenderLawFromToken(unknown), GENDER_AGNATIC);
    EXPECT_EQ(GetKeywordText(GenderLawToToken(7)), "agnatic");
}

TEST_F(SuccessionLawTest, UnknownKeywordsReadAsNoneAndAgnatic)
{
    CLandedTitle& kingdom = Kingdom();
    ReadTitleBlock(kingdom, "k_north", "succession = coin_toss\ngender = by_lot");
    EXPECT_EQ(kingdom.GetSuccessionLaw(), SUCCESSION_NONE);
    EXPECT_EQ(GetKeywordText(SuccessionLawToToken(kingdom.GetSuccessionLaw())), "none");
    EXPECT_EQ(kingdom.GetGenderLaw(), GENDER_AGNATIC);
    ReadTitleBlock(kingdom, "k_north", "succession = seniority\ngender = enatic");
    EXPECT_EQ(kingdom.GetSuccessionLaw(), SUCCESSION_SENIORITY);
    EXPECT_EQ(kingdom.GetGenderLaw(), GENDER_ENATIC);
}

TEST_F(SuccessionLawTest, ANewSuccessionLawTakesThePlaceOfTheOldOne)
{
    AddLaw("crown_law_a", DECISION_DE_JURE_LAW);
    AddLaw("succ_gavelkind", DECISION_SUCCESSION_LAW);
    AddLaw("crown_law_b", DECISION_DE_JURE_LAW);
    AddLaw("succ_primogeniture", DECISION_SUCCESSION_LAW);
    CLandedTitle& kingdom = Kingdom();
    ReadTitleBlock(kingdom, "k_north", "law = crown_law_a\nlaw = succ_gavelkind\nlaw = crown_law_b\nlaw = crown_law_a");
    ASSERT_EQ(LawKeys(kingdom), (std::vector<CString>{"crown_law_a", "succ_gavelkind", "crown_law_b"}));

    kingdom.SetSuccessionLaw(SUCCESSION_PRIMOGENITURE);
    EXPECT_EQ(kingdom.GetSuccessionLaw(), SUCCESSION_PRIMOGENITURE);
    EXPECT_EQ(LawKeys(kingdom), (std::vector<CString>{"crown_law_a", "succ_primogeniture", "crown_law_b"}));

    kingdom.SetSuccessionLaw(SUCCESSION_TANISTRY);
    EXPECT_EQ(kingdom.GetSuccessionLaw(), SUCCESSION_TANISTRY) << "the number is stored without its law object";
    EXPECT_EQ(LawKeys(kingdom), (std::vector<CString>{"crown_law_a", "succ_primogeniture", "crown_law_b"}));

    CLandedTitle& duchy = CTitleDatabase::Instance().CreateLandedTitle("d_ford", TITLE_TIER_DUCHY, false, nullptr);
    duchy.SetSuccessionLaw(SUCCESSION_GAVELKIND);
    EXPECT_EQ(LawKeys(duchy), std::vector<CString>{"succ_gavelkind"}) << "without a succession law it is added";
}

TEST_F(SuccessionLawTest, ASavedSuccessionLawAlreadyInForceChangesNothing)
{
    AddLaw("succ_gavelkind", DECISION_SUCCESSION_LAW);
    AddLaw("succ_seniority", DECISION_SUCCESSION_LAW);
    CLandedTitle& kingdom = Kingdom();
    ReadTitleBlock(kingdom, "k_north", "law = succ_gavelkind\nsave_succession = succ_gavelkind");
    EXPECT_FALSE(kingdom.GetSavedSuccessionLaw().IsValid());
    ReadTitleBlock(kingdom, "k_north", "save_succession = succ_seniority");
    EXPECT_EQ(kingdom.GetSavedSuccessionLaw().GetKey(), "succ_seniority");
}

TEST_F(SuccessionLawTest, ANewGenderLawFollowsTheOtherLawsInTheirOrder)
{
    AddLaw("agnatic_succession", DECISION_GENDER_LAW);
    AddLaw("cognatic_succession", DECISION_GENDER_LAW);
    AddLaw("crown_law_a", DECISION_DE_JURE_LAW);
    AddLaw("crown_law_b", DECISION_DE_JURE_LAW);
    CLandedTitle& kingdom = Kingdom();
    ReadTitleBlock(kingdom, "k_north", "law = agnatic_succession\nlaw = crown_law_a\nlaw = crown_law_b");
    kingdom.SetGenderLaw(GENDER_COGNATIC);
    EXPECT_EQ(kingdom.GetGenderLaw(), GENDER_COGNATIC);
    EXPECT_EQ(LawKeys(kingdom), (std::vector<CString>{"crown_law_a", "crown_law_b", "cognatic_succession"}));
}

TEST_F(SuccessionLawTest, AgnaticWinsEveryTieOfTheDefaultGenderLaw)
{
    const struct
    {
        int32_t agnatic;
        int32_t cognatic;
        bool cognaticIsDefault;
        int32_t expected;
    } cases[] = {
        {1, 1, true, GENDER_AGNATIC},
        {1, 2, true, GENDER_COGNATIC},
        {1, 5, false, GENDER_AGNATIC},
        {3, 2, true, GENDER_AGNATIC},
    };
    for (const auto& entry : cases) {
        CDecisionDatabase::Instance().ClearLaws();
        AddLaw("agnatic_succession", DECISION_GENDER_LAW)
            .SetDefaultSelectionFactor(CFixedPoint::FromRaw(entry.agnatic * CFixedPoint::Scale));
        AddLaw("cognatic_succession", uint8_t(DECISION_GENDER_LAW | (entry.cognaticIsDefault ? DECISION_DEFAULT : 0)))
            .SetDefaultSelectionFactor(CFixedPoint::FromRaw(entry.cognatic * CFixedPoint::Scale));
        CLandedTitle& kingdom = CTitleDatabase::Instance().CreateLandedTitle(
            "k_" + std::to_string(entry.cognatic) + std::to_string(entry.agnatic), TITLE_TIER_KINGDOM, false, nullptr);
        kingdom.ChooseDefaultGenderLaw(CScope());
        EXPECT_EQ(kingdom.GetGenderLaw(), entry.expected) << entry.agnatic << " against " << entry.cognatic;
    }
}

TEST_F(SuccessionLawTest, AcquisitionTypesByKeyword)
{
    EXPECT_EQ(AcquisitionTypeFromToken(int32_t(GetOrAddTokenId("holy_war"))), ACQUISITION_HOLY_WAR);
    EXPECT_EQ(AcquisitionTypeFromToken(int32_t(GetOrAddTokenId("by_marriage_pact"))), ACQUISITION_UNKNOWN);
    EXPECT_EQ(GetKeywordText(AcquisitionTypeToToken(ACQUISITION_DUEL)), "duel");
    for (int32_t type : {0, 14, -3})
        EXPECT_EQ(GetKeywordText(AcquisitionTypeToToken(type)), "unknown") << type;
    EXPECT_EQ(GetAcquisitionTypeText(ACQUISITION_HOLY_WAR), "ACQUISITION_HOLY_WAR");
    EXPECT_EQ(GetAcquisitionTypeText(14), "ACQUISITION_UNKNOWN");
}

}  // namespace
