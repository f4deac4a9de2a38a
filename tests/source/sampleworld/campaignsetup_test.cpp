// Tests of the sample world as a new campaign begins: its characters are set up without a complaint, every
// living character serves a living lord and every ruler has a house and its starting prestige.
#include <gtest/gtest.h>

#include <string>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/decision/decisiondatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/main/gamelogchannel.h"
#include "source/orvelidler/orvelidler.h"
#include "tests/support/logcapture.h"
#include "tests/support/runningsampleworldtest.h"

namespace {

class SampleWorldCampaignSetUpTest : public CRunningSampleWorldTest
{
};

TEST_F(SampleWorldCampaignSetUpTest, ANewCampaignSetsUpItsCharactersWithoutAnErrorLine)
{
    COrvelIdler view(nullptr);
    CCurrentGameState& state = PrepareWorld(view);
    CDecisionDatabase::Instance().LoadGovernments();
    CLogCapture log;
    view.BeginCampaign();
    for (const auto& line : log.Lines()) {
        if (line.text.find("rror") != std::string::npos || line.channel == LOG_ERROR)
            ADD_FAILURE() << line.text;
    }
    int32_t rulers = 0;
    for (const CCharacter* character : state.GetCharacterManager().GetLivingCharacters()) {
        EXPECT_TRUE(character->GetEmployer().IsLivingNotDying()) << character->GetId();
        if (!character->HoldsTitles())
            continue;
        ++rulers;
        EXPECT_TRUE(character->GetDynasty().IsValid()) << character->GetId();
        EXPECT_GT(character->GetPrestige().GetRaw(), 0) << character->GetId();
        EXPECT_EQ(&character->GetEmployer(), character) << character->GetId();
    }
    EXPECT_GT(rulers, 10);
}

}  // namespace
