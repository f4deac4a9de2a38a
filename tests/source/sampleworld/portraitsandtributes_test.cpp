// Tests of the sample world's portrait properties and tributary bond: every historical character has its
// DNA and portrait properties after set-up, the same on every run, and the island duchy's tribute to the
// empire becomes a bond between the two rulers that the emperor's heir takes over.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "source/character/character.h"
#include "source/character/diplomaticrelation.h"
#include "source/character_manager/charactermanager.h"
#include "source/defines/defines.h"
#include "source/portrait/portraitpropertydatabase.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/tributary/tributarytypedatabase.h"
#include "tests/support/dates.h"
#include "tests/support/sampleworldreplay.h"
#include "tests/support/sampleworldtest.h"

namespace {

class SampleWorldPortraitsTest : public CSampleWorldTest
{
protected:
    void SetUp() override
    {
        CSampleWorldTest::SetUp();
        m_SavedLength = NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES;
        NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES = 11;
        CreatePortraitPropertyDatabase().Load();
        CreateTributaryTypeDatabase().Load();
    }
    void TearDown() override
    {
        NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES = m_SavedLength;
        CSampleWorldTest::TearDown();
    }

    // The world set up for play at the start date: each character's id with its DNA and properties.
    std::map<uint32_t, std::pair<std::string, std::string>> SetUpWorld()
    {
        CCurrentGameState& state = *CCurrentGameState::AccessInstance();
        ReplaySampleWorld(state, m_Start);
        state.GetCharacterManager().SetUpForPlay(m_Start);
        std::map<uint32_t, std::pair<std::string, std::string>> portraits;
        for (const CCharacter* character : state.GetCharacterManager().GetCharacters()) {
            // A character the history has born only after the start is not in the world yet.
            if (character->GetBirthDate() <= m_Start)
                portraits[character->GetId()] = {character->GetDna(), character->GetPortraitProperties()};
        }
        return portraits;
    }
    void Restart()
    {
        CSampleWorldTest::TearDown();
        CSampleWorldTest::SetUp();
        CreatePortraitPropertyDatabase().Load();
        CreateTributaryTypeDatabase().Load();
    }

    int32_t m_SavedLength = 0;
    const CDate m_Start = DateOf("1000.1.1");
};

TEST_F(SampleWorldPortraitsTest, EveryHistoricalCharacterGetsTheSamePortraitOnEveryRun)
{
    ASSERT_EQ(GetPortraitPropertyDatabase()->GetCount(), 5);
    const auto first = SetUpWorld();
    ASSERT_FALSE(first.empty());
    for (const auto& [id, portrait] : first) {
        SCOPED_TRACE(id);
        EXPECT_EQ(portrait.first.size(), 11u);
        EXPECT_EQ(portrait.second.size(), 5u);
    }
    Restart();
    EXPECT_EQ(SetUpWorld(), first);
}

TEST_F(SampleWorldPortraitsTest, TheIslandsTributeBecomesABondThatTheEmperorsHeirTakesOver)
{
    SetUpWorld();
    CTitleDatabase& titles = CTitleDatabase::Instance();
    CCharacter& emperor = titles.FindLandedTitle("e_aurelan").GetHolder();
    CCharacter& islander = titles.FindLandedTitle("d_quellisle").GetHolder();
    ASSERT_TRUE(emperor.IsValid());
    ASSERT_TRUE(islander.IsValid());
    EXPECT_TRUE(islander.IsTributaryOf(emperor));
    EXPECT_EQ(&islander.GetSuzerain(), &emperor);
    EXPECT_EQ(emperor.GetRelationWith(islander).GetTributary().m_IncomeTributePercentage, 10);

    // The king of Varrow stands in as the emperor's heir.
    CCharacter* heir = &titles.FindLandedTitle("k_varrow").GetHolder();
    ASSERT_TRUE(heir->IsValid() && heir != &emperor);
    CCharacter::InheritTributaryBonds(emperor, GetNullCharacter(), emperor, *heir, false);
    EXPECT_TRUE(islander.IsTributaryOf(*heir));
    EXPECT_FALSE(islander.IsTributaryOf(emperor));
    EXPECT_EQ(heir->GetRelationWith(islander).GetTributary().m_IncomeTributePercentage, 10);
}

}  // namespace
