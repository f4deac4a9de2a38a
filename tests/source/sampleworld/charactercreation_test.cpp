// Tests of character creation over the sample world: two worlds set up the same way make the same
// characters from the same seeds, field for field, whether they are drawn from a seed of their own, from
// the id and the date, or from the synchronised generator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/random.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/sampleworld.h"
#include "tests/support/sampleworldreplay.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

namespace {

class SampleWorldCreationTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
        m_Texts = std::make_unique<CInstalledTextDatabase>(std::string(JoinedLocalisationTables()));
        m_Start.Parse("1000.1.1");
    }
    void TearDown() override
    {
        DestroyCreationWorld();
        CTraitDatabase::Instance().Clear();
        SetSyncRandomDisabled(0);
        m_Texts.reset();
        CVirtualFileSystemTest::TearDown();
    }

    static void DestroyCreationWorld()
    {
        CHistory::Destroy();
        CMap::Destroy();
        CCurrentGameState::Destroy();
        CTitleDatabase::Destroy();
    }

    // A fresh sample world at the start date makes characters of every kind; their saved blocks, in the
    // order made.
    std::string CreateInFreshWorld()
    {
        DestroyCreationWorld();
        InitIdSystem(0, 1);
        CDirectorySettings::Create();
        CCurrentGameState& state = CCurrentGameState::Create();
        state.Init();
        ResetSettlementTable();
        // The replay loads the traits the characters' histories give them.
        ReplaySampleWorld(state, m_Start);
        CCharacterManager& manager = state.GetCharacterManager();
        manager.SetUpForPlay(m_Start);
        SetSyncRandomDisabled(0);
        SetSyncRandomSeed(5);

        CCharacter* ruler = nullptr;
        for (CCharacter* character : manager.GetLivingCharacters()) {
            if (character->GetPrimaryTitle().IsValid() && !character->IsFemale()) {
                ruler = character;
                break;
            }
        }
        EXPECT_NE(ruler, nullptr);
        if (ruler == nullptr)
            return std::string();
        std::vector<CCharacter*> made;
        for (const int32_t start : {1, 77, 4242}) {
            int32_t seed = start;
            CCharacterCreationParams params;
            params.employer = ruler;
            params.female = start == 77;
            params.priest = start == 4242;
            params.randomTraits = true;
            params.seed = &seed;
            made.push_back(&manager.CreateCharacter(params));
        }
        CCharacterCreationParams fromIdAndDate;
        fromIdAndDate.employer = ruler;
        fromIdAndDate.randomTraits = true;
        fromIdAndDate.age = 30;
        made.push_back(&manager.CreateCharacter(fromIdAndDate));
        CCharacter& groom = *made.front();
        manager.CreateSpouseFor(groom, true);
        for (CCharacter* spouse : groom.GetSpouses())
            made.push_back(spouse);
        if (CCharacter* child = manager.CreateChildFor(groom))
            made.push_back(child);
        made.push_back(&manager.CreateFatherFor(groom));

        CByteBuffer buffer;
        CMemoryFile file(&buffer, true, FILE_MODE_TEXT, false);
        CScriptWriter writer(&file, false);
        for (const CCharacter* character : made)
            writer.WriteObject(std::to_string(character->GetId()).c_str(), *character);
        std::string text(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
        for (const CCharacter* character : made)
            text += "\n" + std::to_string(character->ComputeStateHash(0)) + " " + character->GetDna().c_str();
        return text;
    }

    std::unique_ptr<CInstalledTextDatabase> m_Texts;
    CDate m_Start;
};

TEST_F(SampleWorldCreationTest, TwoWorldsMakeTheSameCharactersFromTheSameSeeds)
{
    const std::string first = CreateInFreshWorld();
    const std::string second = CreateInFreshWorld();
    EXPECT_NE(first.find("bn="), std::string::npos);
    EXPECT_NE(first.find("tr="), std::string::npos);
    EXPECT_EQ(first, second);
}

}  // namespace
