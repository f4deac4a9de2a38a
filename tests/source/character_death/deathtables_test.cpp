// Tests of the death tables: the death reasons with their fall-backs, and the weighted choice of an
// execution method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/random.h"
#include "source/character_death/deathreasondatabase.h"
#include "source/character_death/executionmethoddatabase.h"
#include "source/script/scope.h"
#include "source/succession_voting/successionentry.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {

int32_t Token(const char* text)
{
    return int32_t(GetOrAddTokenId(text));
}

class DeathTablesTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
    }
    void TearDown() override
    {
        SetSyncRandomDisabled(0);
        CVirtualFileSystemTest::TearDown();
    }

    CDeathReasonDatabase m_Reasons;
    CExecutionMethodDatabase m_Methods;
};

TEST_F(DeathTablesTest, WithoutDeathReasonsTheTableHoldsDeathNaturalForEveryId)
{
    m_Reasons.Load();
    ASSERT_EQ(m_Reasons.GetReasons().size(), 1u);
    const CDeathReason& natural = m_Reasons.GetReasons().front();
    EXPECT_EQ(natural.GetId(), Token("death_natural"));
    EXPECT_EQ(natural.GetIcon(), 1u);
    EXPECT_EQ(natural.GetKillerIcon(), 0u);
    EXPECT_TRUE(natural.HasSound());
    EXPECT_FALSE(natural.IsViolent() || natural.CanHaveNoKiller() || natural.IsExecution() || natural.HasOwnSounds() ||
                 natural.IsMurderUnknown());
    EXPECT_EQ(natural.GetDeathDateDescription(), "DEATH_DATE_DESC");
    for (const char* id : {"death_natural", "death_murder", "death_trait"})
        EXPECT_EQ(&m_Reasons.FindById(Token(id)), &natural) << id;
    EXPECT_EQ(&m_Reasons.FindById(-1), &natural);
}

TEST_F(DeathTablesTest, ReasonsAreReadInLoadOrderAndUnknownIdsFindTheFirst)
{
    m_Content.WriteFile("common/death/00_a.txt", R"(
death_battle = {
    icon = 4 killer_icon = 7 violent = YES can_nokiller = no execution = yes murder_unknown = yes
    long_desc = DEATH_BATTLE short_desc = DEATH_BATTLE_SHORT death_date_desc = DEATH_DATE_BATTLE
    sound_list = { female = { death_cry_f } male = { death_cry_m death_groan_m } }
}
death_quiet = { sound = no sound_list = { female = { } male = { } } }
)");
    m_Content.WriteFile("common/death/01_b.txt", "death_battle = { icon = 9 }\n");
    CLogCapture capture;
    m_Reasons.Load();
    EXPECT_TRUE(capture.Lines().empty());
    const std::vector<CDeathReason>& reasons = m_Reasons.GetReasons();
    ASSERT_EQ(reasons.size(), 3u);
    const CDeathReason& battle = reasons[0];
    EXPECT_EQ(battle.GetId(), Token("death_battle"));
    EXPECT_EQ(battle.GetIcon(), 4u);
    EXPECT_EQ(battle.GetKillerIcon(), 7u);
    EXPECT_TRUE(battle.IsViolent() && battle.IsExecution() && battle.IsMurderUnknown() && battle.HasSound());
    EXPECT_FALSE(battle.CanHaveNoKiller());
    EXPECT_EQ(battle.GetLongDescription(), "DEATH_BATTLE");
    EXPECT_EQ(battle.GetShortDescription(), "DEATH_BATTLE_SHORT");
    EXPECT_EQ(battle.GetDeathDateDescription(), "DEATH_DATE_BATTLE");
    EXPECT_TRUE(battle.HasOwnSounds());
    EXPECT_EQ(battle.GetSoundList().m_Male, (std::vector<CString>{"death_cry_m", "death_groan_m"}));
    EXPECT_FALSE(reasons[1].HasSound());
    EXPECT_FALSE(reasons[1].HasOwnSounds());
    // A key defined twice is kept twice; look-ups find the first.
    EXPECT_EQ(reasons[2].GetIcon(), 9u);
    EXPECT_EQ(&m_Reasons.FindById(Token("death_battle")), &reasons[0]);
    EXPECT_EQ(&m_Reasons.FindById(Token("death_quiet")), &reasons[1]);
    EXPECT_EQ(&m_Reasons.FindById(Token("death_natural")), &reasons[0]);
}

TEST_F(DeathTablesTest, LoadingAgainKeepsOnlyTheSecondLoad)
{
    m_Content.WriteFile("common/death/a.txt", "death_first = { }\n");
    m_Reasons.Load();
    ASSERT_EQ(m_Reasons.GetReasons().size(), 1u);
    m_Content.WriteFile("common/death/a.txt", "death_second = { } death_third = { }\n");
    m_Reasons.Load();
    ASSERT_EQ(m_Reasons.GetReasons().size(), 2u);
    EXPECT_EQ(m_Reasons.GetReasons()[0].GetId(), Token("death_second"));
    EXPECT_EQ(m_Reasons.FindById(Token("death_first")).GetId(), Token("death_second"));
}

TEST_F(DeathTablesTest, BadValuesAreReportedAndTheRestIsRead)
{
    m_Content.WriteFile("common/death/a.txt",
                        "death_a = { icon = many violent = maybe colour = red long_desc = DEATH_A }\n"
                        "stray = 3\n"
                        "death_b = { }\n");
    CLogCapture capture;
    m_Reasons.Load();
    ASSERT_EQ(m_Reasons.GetReasons().size(), 2u);
    EXPECT_EQ(m_Reasons.GetReasons()[0].GetIcon(), 1u);
    EXPECT_FALSE(m_Reasons.GetReasons()[0].IsViolent());
    EXPECT_EQ(m_Reasons.GetReasons()[0].GetLongDescription(), "DEATH_A");
    EXPECT_EQ(m_Reasons.GetReasons()[1].GetId(), Token("death_b"));
    EXPECT_EQ(capture.Lines().size(), 4u);
    for (const auto& line : capture.Lines())
        EXPECT_NE(line.text.find("a.txt"), std::string::npos) << line.text;
}

TEST_F(DeathTablesTest, WithoutMethodsAnExecutionIsDeathExecution)
{
    m_Methods.Load();
    CScope scope;
    EXPECT_EQ(m_Methods.ChooseMethod(scope), Token("death_execution"));
}

TEST_F(DeathTablesTest, MethodsAreReadAndOtherTopLevelKeysAreReported)
{
    m_Content.WriteFile("common/execution_methods/a.txt", R"(
execution_method = { death = death_beheaded trigger = { always = yes } weight_multiplier = { factor = 2 } }
beheading = { death = death_wrong }
execution_method = { extra_effect = { add_trait = wounded } }
)");
    CLogCapture capture;
    m_Methods.Load();
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find(
                  "Badly scripted execution_method at  file: common/execution_methods/a.txt line: 3"),
              std::string::npos)
        << capture.Lines()[0].text;
    ASSERT_EQ(m_Methods.GetMethods().size(), 2u);
    EXPECT_EQ(m_Methods.GetMethods()[0]->GetDeathReason(), Token("death_beheaded"));
    EXPECT_EQ(m_Methods.GetMethods()[1]->GetDeathReason(), Token("death_execution"));
}

// Three methods whose conditions and weights the test sets, as the script framework will.
class ExecutionChoiceTest : public DeathTablesTest
{
protected:
    void SetUp() override
    {
        DeathTablesTest::SetUp();
        m_Content.WriteFile("common/execution_methods/a.txt", "execution_method = { death = death_light }\n"
                                                              "execution_method = { death = death_heavy }\n"
                                                              "execution_method = { death = death_never }\n");
        m_Methods.Load();
        ASSERT_EQ(m_Methods.GetMethods().size(), 3u);
        SetWeight(0, 1000, 0);
        SetWeight(1, 3000, 1);
        m_Methods.GetMethods()[2]->m_Trigger = [](const CScope&) { return false; };
        SetWeight(2, 5000, 2);
    }

    void SetWeight(size_t method, int32_t weight, int32_t effect)
    {
        m_Methods.GetMethods()[method]->m_Weight = [weight](const CScope&) { return CFixedPoint::FromRaw(weight); };
        m_Methods.GetMethods()[method]->m_ExtraEffect = [this, effect](CScope&) { m_Effects.push_back(effect); };
    }

    std::vector<int32_t> m_Effects;
};

TEST_F(ExecutionChoiceTest, TheDrawWalksTheCandidatesLargestWeightFirst)
{
    // Weights 3000 and 1000: a draw modulo 4000 from 0 to 3000 picks the heavier, above it the lighter.
    int32_t heavy = 0;
    int32_t light = 0;
    for (int32_t seed = 1; seed <= 200; ++seed) {
        SetSyncRandomSeed(seed);
        const int32_t r = GetSyncRandom() % 4000;
        SetSyncRandomSeed(seed);
        m_Effects.clear();
        CScope scope;
        const int32_t chosen = m_Methods.ChooseMethod(scope);
        if (r <= 3000) {
            EXPECT_EQ(chosen, Token("death_heavy")) << r;
            EXPECT_EQ(m_Effects, std::vector<int32_t>{1});
            ++heavy;
        } else {
            EXPECT_EQ(chosen, Token("death_light")) << r;
            EXPECT_EQ(m_Effects, std::vector<int32_t>{0});
            ++light;
        }
        // One draw of the synchronised generator.
        EXPECT_EQ(GetSyncRandomCount(), 1);
    }
    EXPECT_GT(heavy, 0);
    EXPECT_GT(light, 0);
}

TEST_F(ExecutionChoiceTest, EqualWeightsKeepLoadOrder)
{
    SetWeight(1, 1000, 1);
    for (int32_t seed = 1; seed <= 50; ++seed) {
        SetSyncRandomSeed(seed);
        const int32_t r = GetSyncRandom() % 2000;
        SetSyncRandomSeed(seed);
        CScope scope;
        EXPECT_EQ(m_Methods.ChooseMethod(scope), Token(r <= 1000 ? "death_light" : "death_heavy")) << r;
    }
}

TEST_F(ExecutionChoiceTest, NoCandidateGivesDeathExecutionAndRunsNoEffect)
{
    SetWeight(0, 0, 0);
    SetWeight(1, -500, 1);
    SetSyncRandomSeed(7);
    CScope scope;
    EXPECT_EQ(m_Methods.ChooseMethod(scope), Token("death_execution"));
    EXPECT_TRUE(m_Effects.empty());
    EXPECT_EQ(GetSyncRandomCount(), 0);
}

TEST(SuccessionEntryTest, TheBuiltInEntriesHaveTheEmptyName)
{
    const CSuccessionEntry entry;
    EXPECT_EQ(entry.GetName(), "");
    EXPECT_EQ(&entry.GetName(), &EMPTY_NAME);
}

}  // namespace
