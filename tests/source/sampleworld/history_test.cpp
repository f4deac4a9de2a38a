// Tests of the sample world's history: it loads and replays to the start date without a complaint, and
// then every land province has its county, every county a holder and every title of a realm its liege.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culturedatabase.h"
#include "source/directorysettings/directorysettings.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/orvelidler/orvelidler.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/sampleworldtest.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

namespace {
class SampleWorldHistoryTest : public CSampleWorldTest
{
protected:
    void SetUp() override { CSampleWorldTest::SetUp(); }
    void LoadDatabases()
    {
        CMap::Instance().Load(nullptr);
        ReligionDatabase::Instance().Load();
        CTitleDatabase::Instance().LoadLandedTitles();
        CCultureDatabase::Instance().Load();
        CDynastyDatabase::Instance().LoadDynasties();
        CTraitDatabase::Instance().Load();
    }
    // The history loaded and replayed in the set-up's two steps to the start, the world's date.
    static void ReplayToStart()
    {
        CHistory& history = CHistory::AccessInstance();
        history.LoadHistory();
        history.ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
        CDate start = Date_1_1_1;
        start.Parse("1000.1.1");
        CCurrentGameState::AccessInstance()->SetDate(start);
        history.ExecuteHistory(Date_2_1_1, start);
    }
    static void ExpectNoComplaint(const CLogCapture& log)
    {
        for (const auto& line : log.Lines()) {
            const std::string text = line.text;
            if (text.find("rror") != std::string::npos || text.find("Unknown") != std::string::npos ||
                text.find("No history file") != std::string::npos)
                ADD_FAILURE() << text;
        }
    }
};

TEST_F(SampleWorldHistoryTest, TheHistoryReplaysToTheStartWithoutAComplaintAndLeavesEveryCountyHeld)
{
    LoadDatabases();
    CLogCapture log;
    ReplayToStart();
    ExpectNoComplaint(log);

    const std::vector<CCharacter*>& characters =
        CCurrentGameState::AccessInstance()->GetCharacterManager().GetCharacters();
    EXPECT_GE(characters.size(), 140u);
    std::set<const CDynasty*> dynasties;
    int32_t married = 0;
    for (const CCharacter* character : characters) {
        dynasties.insert(&character->GetDynasty());
        married += character->GetSpouses().empty() ? 0 : 1;
        EXPECT_TRUE(character->GetDynasty().IsValid()) << character->GetId();
    }
    EXPECT_EQ(dynasties.size(), 12u);
    EXPECT_GE(married, 24);
    // Three generations: someone alive at the start whose father's father is known.
    bool grandchild = false;
    for (const CCharacter* character : characters)
        grandchild |= character->GetFather().GetFather().IsValid() && character->IsAliveNow();
    EXPECT_TRUE(grandchild);

    CMap& map = CMap::Instance();
    int32_t landProvinces = 0;
    for (int32_t id = 1; id < map.GetProvinceCount(); ++id) {
        if (map.IsSeaZone(id) || map.IsMajorRiver(id))
            continue;
        ++landProvinces;
        const CProvince& province = map.GetProvince(id);
        EXPECT_EQ(province.GetCountyTitle().GetProvince(), id) << province.GetName();
        EXPECT_FALSE(province.GetSettlementHandles().empty()) << province.GetName();
    }
    int32_t counties = 0;
    int32_t withoutProvince = 0;
    for (const CLandedTitle* title : CTitleDatabase::Instance().GetTitles()) {
        // A barony whose holding is built after the start has no holder yet.
        if (!title->IsValid() || (title->GetTier() == TITLE_TIER_BARONY && !title->GetHolding().IsValid()))
            continue;
        EXPECT_TRUE(title->GetHolder().IsValid()) << title->GetKey();
        EXPECT_TRUE(title->GetHolder().IsAliveNow()) << title->GetKey();
        if (title->GetTier() != TITLE_TIER_EMPIRE && title->GetKey() != "d_quellisle" &&
            !title->GetControlledReligion().IsValid()) {
            EXPECT_TRUE(title->GetLiege().IsValid()) << title->GetKey();
        }
        if (title->GetTier() == TITLE_TIER_COUNTY) {
            ++counties;
            withoutProvince += title->GetProvince() == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(counties, landProvinces);
    EXPECT_EQ(withoutProvince, 0);
}

TEST_F(SampleWorldHistoryTest, ANewCampaignBeginsWithoutAComplaintAndRemembersTheFeudEndedBeforeIt)
{
    LoadDatabases();
    CLogCapture log;
    ReplayToStart();
    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    COrvelIdler view(nullptr);
    state.SetInterface(&view);
    view.BeginCampaign();
    state.SetInterface(nullptr);
    ExpectNoComplaint(log);
    EXPECT_TRUE(state.IsWarNameUsed("The Tarn Feud"));
    EXPECT_TRUE(state.GetActiveWars().empty());
    for (const CCharacter* character : state.GetCharacterManager().GetCharacters()) {
        if (!character->IsAliveNow())
            continue;
        for (const CCharacter* spouse : character->GetSpouses())
            EXPECT_TRUE(!spouse->IsAliveNow() || spouse->IsSpouse(*character)) << character->GetId();
    }
    const CProvince& province = CMap::Instance().GetProvince(1);
    EXPECT_FALSE(province.GetHistory().empty()) << "the province took its history over";
}
}  // namespace
