// Tests of the sample world's governments: the files load cleanly, and at the start date every ruler has
// a government that fits its holdings, the merchant republic and the theocracy of the title history among
// them, and every character sits in the list its dates call for.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culturedatabase.h"
#include "source/decision/decisiondatabase.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/orvelidler/orvelidler.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworldtest.h"

namespace {
class SampleWorldGovernmentsTest : public CSampleWorldTest
{
protected:
    // The world, whose characters name their governments, goes first.
    void TearDown() override
    {
        CSampleWorldTest::TearDown();
        CDecisionDatabase::Instance().ClearGovernments();
    }
    // The world set up and started at the start date.
    static CDate StartCampaign()
    {
        CMap::Instance().Load(nullptr);
        ReligionDatabase::Instance().Load();
        CTitleDatabase::Instance().LoadLandedTitles();
        CCultureDatabase::Instance().Load();
        CDynastyDatabase::Instance().LoadDynasties();
        CDecisionDatabase::Instance().LoadGovernments();
        CHistory& history = CHistory::AccessInstance();
        history.LoadHistory();
        history.ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
        CDate start = Date_1_1_1;
        start.Parse("1000.1.1");
        CCurrentGameState& state = *CCurrentGameState::AccessInstance();
        state.SetDate(start);
        history.ExecuteHistory(Date_2_1_1, start);
        COrvelIdler view(nullptr);
        state.SetInterface(&view);
        view.BeginCampaign();
        state.SetInterface(nullptr);
        return start;
    }
    static CCharacter& Holder(const char* title)
    {
        return CTitleDatabase::Instance().FindLandedTitle(title).GetHolder();
    }
};

TEST_F(SampleWorldGovernmentsTest, TheGovernmentFilesLoadWithoutAComplaint)
{
    CLogCapture log;
    CDecisionDatabase::Instance().LoadGovernments();
    for (const auto& line : log.Lines())
        ADD_FAILURE() << line.text;
    const CDecisionDatabase& database = CDecisionDatabase::Instance();
    ASSERT_EQ(database.GetGovernments().size(), 4u);
    EXPECT_TRUE(database.FindGovernment("feudal_government").IsFeudal());
    EXPECT_TRUE(database.FindGovernment("merchant_republic_government").IsMerchantRepublic());
    EXPECT_TRUE(database.FindGovernment("theocracy_government").IsTheocracy());
    EXPECT_TRUE(database.FindGovernment("tribal_government").IsTribal());
    for (const auto& government : database.GetGovernments()) {
        EXPECT_FALSE(government->GetList(GOVERNMENT_ACCEPTS_LIEGE).empty() &&
                     government->GetList(GOVERNMENT_ACCEPTS_LIEGE_CULTURE).empty())
            << government->GetKey();
        EXPECT_NE(Localize(government->GetKey()), government->GetKey());
        EXPECT_NE(Localize(government->GetKey() + "_desc"), government->GetKey() + "_desc");
    }
}

TEST_F(SampleWorldGovernmentsTest, AtTheStartEveryRulerHasAFittingGovernment)
{
    StartCampaign();
    const CCharacterManager& manager = CCurrentGameState::AccessInstance()->GetCharacterManager();
    int32_t rulers = 0;
    for (const CCharacter* character : manager.GetLivingCharacters()) {
        const std::vector<CLandedTitle*>& titles = character->GetDemesne().GetTitles();
        if (titles.empty())
            continue;
        ++rulers;
        const CGovernment& government = character->GetGovernment();
        ASSERT_TRUE(government.IsValid()) << character->GetId() << " " << titles.front()->GetKey();
        for (const CLandedTitle* title : titles) {
            if (title->GetHolding().IsValid()) {
                EXPECT_TRUE(government.AllowsHoldingType(title->GetHolding().GetType()))
                    << character->GetId() << " " << government.GetKey() << " " << title->GetKey();
            }
        }
    }
    EXPECT_GE(rulers, 40);

    const CCharacter& merchant = Holder("c_kelpmarsh");
    EXPECT_EQ(merchant.GetGovernment().GetKey(), "merchant_republic_government");
    EXPECT_TRUE(merchant.GetFamilyPalaceTitle().IsValid());
    EXPECT_EQ(merchant.GetFamilyPalaceTitle().GetKey(), "b_kelpmarsh_palace");
    EXPECT_EQ(Holder("c_hallowreach").GetGovernment().GetKey(), "theocracy_government");
    EXPECT_EQ(Holder("c_jorvaleigh").GetGovernment().GetKey(), "feudal_government");
}

TEST_F(SampleWorldGovernmentsTest, AtTheStartEveryCharacterIsInTheListItsDatesCallFor)
{
    const CDate start = StartCampaign();
    const CCharacterManager& manager = CCurrentGameState::AccessInstance()->GetCharacterManager();
    for (const CCharacter* character : manager.GetLivingCharacters())
        EXPECT_FALSE(CCharacterManager::IsDeadByDate(*character, start)) << character->GetId();
    for (const CCharacter* character : manager.GetDeadCharacters())
        EXPECT_TRUE(CCharacterManager::IsDeadByDate(*character, start)) << character->GetId();
    for (const CCharacter* character : manager.GetInactiveCharacters())
        EXPECT_GT(character->GetBirthDate(), start) << character->GetId();
    EXPECT_EQ(manager.GetLivingCharacters().size() + manager.GetDeadCharacters().size(),
              manager.GetCharacters().size());
    EXPECT_GE(manager.GetLivingCharacters().size(), 100u);
    EXPECT_FALSE(manager.GetDeadCharacters().empty());
}
}  // namespace
