// Tests of the sample world over a long run: fifty years of daily_tick commands through a local session,
// in which children are born and rulers die, without an error line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/daycommands/dailytickcommand.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/main/startupvalues.h"
#include "tests/support/dates.h"
#include "tests/support/gameworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/runningsampleworldtest.h"

namespace {

class SampleWorldFiftyYearsTest : public CRunningSampleWorldTest
{
protected:
    void TearDown() override
    {
        AIEnabled = true;
        CRunningSampleWorldTest::TearDown();
    }
};

bool FiftyYearsIsDead(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEAD) != 0) || !character.IsAliveNow();
}

TEST_F(SampleWorldFiftyYearsTest, FiftyYearsBringBirthsAndDeathsOfRulersAndNoErrorLine)
{
    CSession session("InitialSession", "localhost");
    CRecordingView view(&session);
    PrepareWorld(view).AddHumanPlayer(CHumanPlayer("Player", int32_t(session.GetMachineId())));
    StartWorld();
    // Births are few in the sample world: over seeds 1 to 12 a run sees 1 to 11 of them; this seed, 5.
    SetSyncRandomSeed(2);
    std::vector<CCharacter*> rulers;
    for (CCharacter* character : State().GetCharacterManager().GetCharacters()) {
        if (character->IsRuler() && !FiftyYearsIsDead(*character))
            rulers.push_back(character);
    }
    ASSERT_GE(rulers.size(), 5u);

    CLogCapture log;
    const CDate end = DateOf("1050.1.1");
    int32_t days = 0;
    while (State().GetCurrentDate() < end && days < 20000) {
        session.PostCommand(new CDailyTickCommand(State().GetRandomRecord()));
        session.Update();
        ++days;
    }
    EXPECT_EQ(State().GetCurrentDate(), end);
    for (const auto& line : log.Lines()) {
        if (line.channel == LOG_KORVATH_ERROR || line.text.find("rror") != std::string::npos)
            ADD_FAILURE() << line.text;
    }

    int32_t born = 0;
    int32_t bornRulersChildren = 0;
    for (const CCharacter* character : State().GetCharacterManager().GetCharacters()) {
        if (character->GetBirthDate() < m_Start)
            continue;
        ++born;
        for (const CCharacter* ruler : rulers)
            bornRulersChildren += &character->GetFather() == ruler || &character->GetMother() == ruler ? 1 : 0;
    }
    int32_t deadRulers = 0;
    for (const CCharacter* ruler : rulers)
        deadRulers += FiftyYearsIsDead(*ruler) ? 1 : 0;
    EXPECT_GE(born, 2);
    EXPECT_GE(bornRulersChildren, 1);
    EXPECT_GE(deadRulers, 3);

    // Whoever was marked dead (a pruned courtier) has died by now, or dies in the sweep already asked for.
    int32_t markedAmongTheLiving = 0;
    for (const CCharacter* character : State().GetCharacterManager().GetLivingCharacters()) {
        const CCharRulerData* ruler = character->GetRulerData();
        markedAmongTheLiving += ruler != nullptr && (ruler->m_Flags1 & RULER1_DEAD) != 0 ? 1 : 0;
    }
    EXPECT_TRUE(markedAmongTheLiving == 0 || State().IsDeathSweepRequested()) << markedAmongTheLiving;
}

}  // namespace
