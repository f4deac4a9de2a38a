// Tests of the sample world's traits, technologies, technology seeds and terrain: they load without a
// complaint, and after the history replay to the start every land province lies on a terrain of its own
// and carries the levels its duchy's seeds give.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "qvn_core/luainterface.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/culture/culturedatabase.h"
#include "source/defines/defines.h"
#include "source/defines/definesloader.h"
#include "source/directorysettings/directorysettings.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlementtable.h"
#include "source/technology/provincetechnology.h"
#include "source/technology/technologydatabase.h"
#include "source/terrain/terraintype.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/textdatabase.h"
#include "tests/support/textparser.h"
#include "tests/support/vfsfixture.h"

namespace {

class SampleWorldTraitsTechnologyTerrainTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
        m_Texts = std::make_unique<CInstalledTextDatabase>(std::string(JoinedLocalisationTables()));
        InitIdSystem(0, 1);
        CDirectorySettings::Create();
        CreateLuaState(GetLuaState());
        ResetDefines();
        CCurrentGameState::Create().Init();
        ResetSettlementTable();
        CMap::Destroy();
        CTitleDatabase::Destroy();
        CHistory::Destroy();
        CTraitDatabase::Destroy();
    }
    void TearDown() override
    {
        CHistory::Destroy();
        CMap::Destroy();
        CCurrentGameState::Destroy();
        CTitleDatabase::Destroy();
        CTraitDatabase::Destroy();
        CTechnologyDatabase::Instance().ClearSeeds();
        CTechnologyDatabase::Instance().Read(*TextParser(""));
        ReligionDatabase::Instance().Clear();
        ResetDefines();
        m_Texts.reset();
        CVirtualFileSystemTest::TearDown();
    }
    std::unique_ptr<CInstalledTextDatabase> m_Texts;
};

TEST_F(SampleWorldTraitsTechnologyTerrainTest, EverythingLoadsAndEveryLandProvinceHasTerrainAndTechnology)
{
    CLogCapture log;
    ASSERT_TRUE(LoadDefines());
    CTechnologyDatabase& technology = CTechnologyDatabase::Instance();
    technology.Load();
    CMap::Instance().Load(nullptr);
    ReligionDatabase::Instance().Load();
    CTraitDatabase::Instance().Load();
    CTitleDatabase::Instance().LoadLandedTitles();
    CCultureDatabase::Instance().Load();
    CDynastyDatabase::Instance().LoadDynasties();
    technology.LoadHistory();
    CHistory& history = CHistory::AccessInstance();
    history.LoadHistory();
    history.ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    CDate start = Date_1_1_1;
    start.Parse("1000.1.1");
    CCurrentGameState::AccessInstance()->SetDate(start);
    history.ExecuteHistory(Date_2_1_1, start);
    for (const auto& line : log.Lines()) {
        const std::string text = line.text;
        if (text.find("rror") != std::string::npos || text.find("Missing") != std::string::npos ||
            text.find("Unexpected") != std::string::npos || text.find("WARNING") != std::string::npos ||
            text.find("Bad terrain") != std::string::npos || text.find("Try to make") != std::string::npos ||
            text.find("Illegal") != std::string::npos)
            ADD_FAILURE() << text;
    }

    // The three groups, with the technologies the other parts of the game name.
    ASSERT_EQ(technology.CountCategories(), 3);
    std::set<int32_t> groups;
    for (int32_t category = 0; category < technology.CountCategories(); ++category)
        groups.insert(technology.GetCategory(category).GetGroup());
    EXPECT_EQ(groups.size(), 3u);
    EXPECT_GE(g_TechRecruitment, 0);
    EXPECT_GE(g_TechTradePractices, 0);
    EXPECT_GE(g_TechNaval, 0);

    // The terrain types of the map with their kind flags.
    const CMap& map = CMap::Instance();
    for (const char* key : {"plains", "hills", "forest", "mountain", "marsh"}) {
        const CTerrainType* terrain = map.FindTerrainType(key);
        ASSERT_NE(terrain, nullptr) << key;
        EXPECT_NE(terrain->GetName(), key) << "an English name";
        EXPECT_GT(terrain->GetMovementCost().GetRaw(), 0) << key;
        EXPECT_FALSE(terrain->GetModifier().IsEmpty()) << key;
    }
    EXPECT_TRUE(map.FindTerrainType("plains")->IsPlains());
    EXPECT_TRUE(map.FindTerrainType("hills")->IsHills());
    EXPECT_TRUE(map.FindTerrainType("mountain")->IsMountain());
    EXPECT_GT(map.FindTerrainType("mountain")->GetDefence(), map.FindTerrainType("plains")->GetDefence());

    int32_t land = 0;
    std::set<CString> terrains;
    for (int32_t id = 1; id < map.GetProvinceCount(); ++id) {
        if (map.IsSeaZone(id) || map.IsMajorRiver(id))
            continue;
        ++land;
        const CProvince& province = map.GetProvince(id);
        ASSERT_NE(province.GetTerrain(), nullptr) << province.GetName();
        terrains.insert(province.GetTerrain()->GetKey());
        const CProvinceTechnology& levels = province.GetTechnology();
        ASSERT_EQ(levels.CountLevels(), technology.CountTechnologies()) << province.GetName();
        for (int32_t index = 0; index < levels.CountLevels(); ++index)
            EXPECT_GT(levels.GetLevel(index).GetRaw(), 0) << province.GetName() << " " << index;
    }
    EXPECT_GE(land, 40);
    for (const char* key : {"plains", "hills", "forest", "mountain", "marsh"})
        EXPECT_EQ(terrains.count(key), 1u) << key;

    // The traits: an education for every attribute, opposites on both sides, the bastard's slot.
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    for (ETraitList list :
         {TRAIT_LIST_DIPLOMACY_EDUCATION, TRAIT_LIST_MARTIAL_EDUCATION, TRAIT_LIST_STEWARDSHIP_EDUCATION,
          TRAIT_LIST_INTRIGUE_EDUCATION, TRAIT_LIST_LEARNING_EDUCATION, TRAIT_LIST_CHILDHOOD, TRAIT_LIST_PERSONALITY,
          TRAIT_LIST_HEALTH})
        EXPECT_FALSE(traits.GetList(list).empty()) << list;
    EXPECT_TRUE(traits.GetSlot(TRAIT_SLOT_BASTARD).IsValid());
    for (const CTrait* trait : traits.GetList(TRAIT_LIST_PERSONALITY)) {
        EXPECT_NE(trait->GetName(), trait->GetKey()) << "an English name";
        for (const int32_t opposite : trait->GetOppositeIndices())
            EXPECT_TRUE(traits.GetTrait(opposite).IsOppositeOf(trait->GetIndex())) << trait->GetKey();
    }
    EXPECT_FALSE(traits.FindByKey("wayfaring").GetToleratedReligions().empty());
}

}  // namespace
