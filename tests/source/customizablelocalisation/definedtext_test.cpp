// Tests of customizable localisation sets: reading, the first set of a name, the weighted pick from the
// scope's seed, the first valid entry, the fallback, bad input, and the sets named in localised texts.
#include <gtest/gtest.h>

#include <string>

#include "source/customizablelocalisation/customizablelocalisationdatabase.h"
#include "source/script/scope.h"
#include "source/script/scopelocalization.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/textparser.h"

namespace {

const char* const Sets = R"(
greeting = {
    name = "GetGreeting"
    text = { localisation_key = greet_warm weight_multiplier = { factor = 3 } }
    text = { localisation_key = greet_cold trigger = { is_female = yes } }
    text = { localisation_key = greet_never weight_multiplier = { factor = 0 } }
}
first = {
    name = "GetFirst"
    use_first_valid = yes
    text = { localisation_key = first_a }
    text = { localisation_key = first_b }
}
nothing = {
    name = "GetNothing"
    use_first_valid = yes
    fallback_text = { localisation_key = nothing_fallback }
}
zero = {
    name = "GetZero"
    text = { localisation_key = zero_a weight_multiplier = { factor = 0 } }
    fallback_text = { localisation_key = zero_fallback }
}
empty = { name = "GetEmpty" }
again = { name = "GetFirst" text = { localisation_key = second_definition } }
)";

class DefinedTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto parser = TextParser(Sets, "sets.txt");
        Database().ReadSets(*parser);
    }
    void TearDown() override { Database().Clear(); }

    static CCustomizableLocalisationDatabase& Database() { return CCustomizableLocalisationDatabase::Instance(); }
    static CString Pick(const char* name, CScope& scope) { return Database().Find(name)->PickText(scope); }
};

TEST_F(DefinedTextTest, EveryBlockIsASetFoundByItsNameAndTheFirstOfANameWins)
{
    EXPECT_EQ(Database().GetCount(), 6);
    ASSERT_NE(Database().Find("GetGreeting"), nullptr);
    EXPECT_EQ(Database().Find("GetGreeting")->GetEntries().size(), 3u);
    EXPECT_EQ(Database().Find("greeting"), nullptr) << "the block's key is not its name";
    CScope scope;
    EXPECT_EQ(Pick("GetFirst", scope), "first_a");
    EXPECT_EQ(Pick("GetEmpty", scope), "");
}

TEST_F(DefinedTextTest, FallbacksAndTheSeedThatAdvancesTwoStepsEachTime)
{
    CScope scope;
    scope.SetSeeds(12345);
    // No valid entry: the seed still advances and the fallback answers.
    EXPECT_EQ(Pick("GetNothing", scope), "nothing_fallback");
    const uint32_t afterOne = 12345u * 214013u + 2531011u;
    EXPECT_EQ(scope.GetSeed(), afterOne * 214013u + 2531011u);
    // All weights 0: the fallback.
    EXPECT_EQ(Pick("GetZero", scope), "zero_fallback");
    // The first valid entry is taken without a draw.
    const uint32_t seed = scope.GetSeed();
    EXPECT_EQ(Pick("GetFirst", scope), "first_a");
    EXPECT_EQ(scope.GetSeed(), seed);
}

TEST_F(DefinedTextTest, WeightsChooseWithTheScopesSeedAndAWeightOfZeroNeverWins)
{
    int32_t warm = 0;
    for (uint32_t seed = 0; seed < 400; ++seed) {
        CScope scope;
        scope.SetSeeds(seed);
        CScope again;
        again.SetSeeds(seed);
        const CString key = Pick("GetGreeting", scope);
        EXPECT_EQ(Pick("GetGreeting", again), key) << "the same seed gives the same choice";
        EXPECT_NE(key, "greet_never");
        warm += key == "greet_warm" ? 1 : 0;
    }
    // Weights 3000 and 1000: about three in four.
    EXPECT_GT(warm, 250);
    EXPECT_LT(warm, 350);
}

TEST_F(DefinedTextTest, BadKeysAndValuesAreReportedAndTheRestIsRead)
{
    Database().Clear();
    CLogCapture log;
    auto parser = TextParser("bad = { name = GetBad colour = red use_first_valid = maybe text = 5\n"
                             "text = { localisation_key = bad_ok } }\nstray = 7\n",
                             "bad.txt");
    Database().ReadSets(*parser);
    ASSERT_NE(Database().Find("GetBad"), nullptr);
    EXPECT_EQ(Database().GetCount(), 1);
    CScope scope;
    EXPECT_EQ(Pick("GetBad", scope), "bad_ok");
    EXPECT_FALSE(Database().Find("GetBad")->UsesFirstValid());
    EXPECT_GE(log.Lines().size(), 3u);
}

TEST_F(DefinedTextTest, ATextNamingASetShowsTheChosenKeysText)
{
    InstallLocalizationScope();
    CInstalledTextDatabase texts("first_a;Well met, [Root.GetFirstName];\n");
    CTestWorldCharacters world;
    CCharacter& guest = world.MakeCharacter("Ansel");
    CLocalizationScopeContext context;
    context.SetCharacter(&guest);
    EXPECT_EQ(context.Expand("[GetFirst]!"), "Well met, Ansel!");
    EXPECT_EQ(context.Expand("[GetEmpty]|[GetUnknownSet]"), "|");
}

}  // namespace
