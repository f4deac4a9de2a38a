// Tests of the sample world's opinions: each vassal of the king of Varrow explains its opinion of its king
// from defined texts only, line by line, and the explained total is the plain one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvn_core/luainterface.h"
#include "source/character/character.h"
#include "source/character/opinionquery.h"
#include "source/character_manager/charactermanager.h"
#include "source/decision/decisiondatabase.h"
#include "source/defines/defines.h"
#include "source/defines/definesloader.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/title/landedtitle.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworldreplay.h"
#include "tests/support/sampleworldtest.h"

namespace {

class SampleWorldOpinionTest : public CSampleWorldTest
{
protected:
    void SetUp() override
    {
        CSampleWorldTest::SetUp();
        CreateLuaState(GetLuaState());
        ResetDefines();
        CTraitDatabase::Destroy();
    }
    void TearDown() override
    {
        // The characters keep modifiers of their traits: they go before the traits do.
        CHistory::Destroy();
        CTraitDatabase::Destroy();
        ResetDefines();
        CSampleWorldTest::TearDown();
    }
};

TEST_F(SampleWorldOpinionTest, EveryVassalOfVarrowExplainsItsOpinionOfItsKing)
{
    ASSERT_TRUE(LoadDefines());
    CTraitDatabase::Instance().Load();
    COpinionModifierDatabase::Instance().Load();
    CDecisionDatabase::Instance().LoadGovernments();
    CDate start = Date_1_1_1;
    start.Parse("1000.1.1");
    ReplaySampleWorld(*CCurrentGameState::AccessInstance(), start);

    for (int32_t slot = 0; slot < FIXED_OPINION_MODIFIER_COUNT; ++slot)
        EXPECT_TRUE(COpinionModifierDatabase::Instance().GetFixed(EFixedOpinionModifier(slot)).IsValid())
            << FixedOpinionModifierKey(EFixedOpinionModifier(slot));

    const CCharacter& king = CTitleDatabase::Instance().FindLandedTitle("k_varrow").GetHolder();
    ASSERT_TRUE(king.IsValid());
    CLogCapture log;
    int32_t vassals = 0;
    int32_t explainedLines = 0;
    for (CCharacter* vassal : CCurrentGameState::AccessInstance()->GetCharacterManager().GetCharacters()) {
        if (&vassal->GetLiege() != &king || vassal == &king || !vassal->IsAliveNow() || !vassal->IsRuler())
            continue;
        ++vassals;
        SCOPED_TRACE(std::string(vassal->GetBirthName()));
        CString text;
        COpinionQuery query(*vassal, king);
        query.explanation = &text;
        const int32_t explained = CCharacter::GetOpinionOf(query);
        EXPECT_EQ(explained, vassal->GetOpinionOf(king));
        EXPECT_GE(explained, -100);
        EXPECT_LE(explained, 100);
        EXPECT_EQ(text.find('_'), std::string::npos) << "a key shows: " << text;
        EXPECT_EQ(text.find('$'), std::string::npos) << "a variable is left: " << text;
        explainedLines += text.empty() ? 0 : 1;
    }
    EXPECT_GE(vassals, 2);
    EXPECT_GE(explainedLines, 1) << "some vassal has something to say";
    for (const auto& line : log.Lines())
        EXPECT_EQ(std::string(line.text).find("not defined"), std::string::npos) << line.text;
}

}  // namespace
