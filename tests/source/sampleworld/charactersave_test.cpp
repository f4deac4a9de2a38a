// Tests of the sample world's characters in saves: every historical character written, read into a
// fresh character and written again gives the same block, and the opinion modifiers it ships load.
#include <gtest/gtest.h>

#include <string>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culturedatabase.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/religion/religiondatabase.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/dates.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworldtest.h"
#include "tests/support/titlesave.h"

namespace {

class SampleWorldCharacterSaveTest : public CSampleWorldTest
{
protected:
    void LoadAndReplay()
    {
        CMap::Instance().Load(nullptr);
        ReligionDatabase::Instance().Load();
        CTitleDatabase::Instance().LoadLandedTitles();
        CCultureDatabase::Instance().Load();
        CDynastyDatabase::Instance().LoadDynasties();
        COpinionModifierDatabase::Instance().Load();
        CHistory& history = CHistory::AccessInstance();
        history.LoadHistory();
        history.ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
        CCurrentGameState::AccessInstance()->SetDate(DateOf("1000.1.1"));
        history.ExecuteHistory(Date_2_1_1, DateOf("1000.1.1"));
    }
};

TEST_F(SampleWorldCharacterSaveTest, EveryHistoricalCharacterWritesTheSameBlockAfterARoundTrip)
{
    LoadAndReplay();
    const std::vector<CCharacter*> characters =
        CCurrentGameState::AccessInstance()->GetCharacterManager().GetCharacters();
    ASSERT_GE(characters.size(), 140u);
    int32_t withTitles = 0;
    for (CCharacter* original : characters) {
        SCOPED_TRACE(original->GetId());
        const std::string written = WriteRecord(CString(std::to_string(original->GetId())), *original);
        CCharacter copy(false, false);
        ReadRecord(copy, written);
        // The copy takes the original's titles for its second write, then gives them back.
        std::vector<CLandedTitle*> held;
        if (const CCharRealmBlock* block = original->GetRealmBlock())
            held = block->m_Demesne->GetTitles();
        withTitles += held.empty() ? 0 : 1;
        copy.ResolveSavedReferences();
        EXPECT_EQ(WriteRecord(CString(std::to_string(original->GetId())), copy), written);
        for (CLandedTitle* title : held)
            title->ChangeHolder(*original);
        EXPECT_EQ(WriteRecord(CString(std::to_string(original->GetId())), *original), written)
            << "the world is as it was";
    }
    EXPECT_GT(withTitles, 20);
}

TEST_F(SampleWorldCharacterSaveTest, TheOpinionModifiersOfTheSampleWorldLoad)
{
    CLogCapture log;
    COpinionModifierDatabase::Instance().Load();
    EXPECT_TRUE(log.Texts(LOG_KORVATH_ERROR).empty());
    const COpinionModifierDatabase& database = COpinionModifierDatabase::Instance();
    EXPECT_EQ(database.GetFriendModifier().GetOpinion(), 40);
    EXPECT_EQ(database.GetRivalModifier().GetOpinion(), -40);
    EXPECT_GE(database.GetOpinionModifiers().GetCount(), 8);
}

}  // namespace
