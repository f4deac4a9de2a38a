// Tests of the sample world as a new campaign begins: its characters are set up without a complaint, every
// living character serves a living lord and every ruler has a house and its starting prestige.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "korvathlib/random.h"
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
protected:
    // The five attributes and the traits of every living character after a new campaign set itself up from
    // the seed, with the synchronised generator locked as it is outside commands.
    std::map<uint32_t, std::vector<int32_t>> SetUpFromSeed(int32_t seed)
    {
        COrvelIdler view(nullptr);
        CCurrentGameState& state = PrepareWorld(view);
        CDecisionDatabase::Instance().LoadGovernments();
        SetSyncRandomSeed(seed);
        SetSyncRandomDisabled(1);
        view.BeginCampaign();
        EXPECT_TRUE(IsSyncRandomDisabled()) << "the set-up gives the lock back";
        std::map<uint32_t, std::vector<int32_t>> drawn;
        for (const CCharacter* character : state.GetCharacterManager().GetLivingCharacters()) {
            std::vector<int32_t>& values = drawn[character->GetId()];
            for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
                values.push_back(character->GetBaseAttributes().Get(attribute));
            values.insert(values.end(), character->GetTraits().begin(), character->GetTraits().end());
        }
        DestroyWorld();
        return drawn;
    }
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

TEST_F(SampleWorldCampaignSetUpTest, TwoSetUpsFromOneSeedDrawTheSameAndTheDrawsAreRealNumbers)
{
    const std::map<uint32_t, std::vector<int32_t>> first = SetUpFromSeed(4242);
    const std::map<uint32_t, std::vector<int32_t>> second = SetUpFromSeed(4242);
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(first, second) << "every peer sets the world up alike";

    // Locked, every draw was 0: every attribute 0 and every character the same first traits of each list.
    std::set<int32_t> diplomacy;
    std::set<std::vector<int32_t>> traitSets;
    for (const auto& [id, values] : first) {
        diplomacy.insert(values[ATTRIBUTE_DIPLOMACY]);
        traitSets.insert(std::vector<int32_t>(values.begin() + ATTRIBUTE_COUNT, values.end()));
    }
    EXPECT_GE(diplomacy.size(), 5u);
    EXPECT_GT(traitSets.size(), first.size() / 4) << "characters drew different traits";
    EXPECT_NE(SetUpFromSeed(99), first) << "another seed, another world";
}

}  // namespace
