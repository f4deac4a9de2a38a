// Tests of the sample world's character names: once history has run, every character is named in texts
// from defined keys only, and its rank word and relations read as English.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culturedatabase.h"
#include "source/directorysettings/directorysettings.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/sampleworldreplay.h"
#include "tests/support/sampleworldtest.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

namespace {

class SampleWorldNamesTest : public CSampleWorldTest
{
protected:
    void SetUp() override { CSampleWorldTest::SetUp(); }
};

TEST_F(SampleWorldNamesTest, EveryHistoricalCharacterIsNamedWithoutAMissingKey)
{
    CDate start = Date_1_1_1;
    start.Parse("1000.1.1");
    ReplaySampleWorld(*CCurrentGameState::AccessInstance(), start);

    CLogCapture log;
    const std::vector<CCharacter*>& characters =
        CCurrentGameState::AccessInstance()->GetCharacterManager().GetCharacters();
    ASSERT_GE(characters.size(), 140u);
    int32_t titled = 0;
    int32_t kings = 0;
    for (CCharacter* character : characters) {
        const std::string name = character->GetDisplayName();
        SCOPED_TRACE(std::to_string(character->GetId()) + " " + name);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find('$'), std::string::npos) << "every variable is filled";
        EXPECT_EQ(name.find('_'), std::string::npos) << "no key shows";
        EXPECT_NE(name.find(character->GetFirstName()), std::string::npos);
        const std::string full = character->GetFullDisplayName();
        EXPECT_EQ(full.find('$'), std::string::npos) << full;
        EXPECT_EQ(full.find('_'), std::string::npos) << full;
        const std::string rank = character->GetTitle(true);
        EXPECT_EQ(rank.find('_'), std::string::npos) << rank;
        // The head of a faith is named by rank and name alone; other rulers with their holding.
        const CLandedTitle& naming = character->GetNamingTitle();
        if (naming.IsValid() && character->IsAliveNow() && !naming.GetControlledReligion().IsValid()) {
            ++titled;
            EXPECT_NE(name.find(" of "), std::string::npos) << "a ruler is named with its holding";
        }
        if (character->GetPrimaryTitle().GetTier() == TITLE_TIER_KINGDOM && character->IsAliveNow()) {
            ++kings;
            EXPECT_TRUE(name.starts_with(character->IsFemale() ? "Queen " : "King ")) << name;
        }
        for (CCharacter* child : character->GetChildren())
            EXPECT_FALSE(child->GetRelationTypeName(*character, false).empty());
    }
    EXPECT_GE(titled, 20);
    EXPECT_GE(kings, 1);
    for (const auto& line : log.Lines())
        EXPECT_EQ(std::string(line.text).find("not defined"), std::string::npos) << line.text;
}

}  // namespace
