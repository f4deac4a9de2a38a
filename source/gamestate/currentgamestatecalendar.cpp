// CCurrentGameState: the world's work of each month and of each year.
#include <algorithm>
#include <memory>
#include <vector>

#include "source/character/character.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestate/workrecord.h"
#include "source/map/map.h"
#include "source/orvelidler/orvelidler.h"
#include "source/province/province.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace {

constexpr int32_t CalendarPumpInterval = 100;

// Provinces 1 to the last; province 0 stands for none and has no work.
template <typename Work>
void ForEachCalendarProvince(CCurrentGameState& state, Work work)
{
    const CMap* map = CMap::AccessInstance();
    const int32_t count = map != nullptr ? map->GetProvinceCount() : 0;
    for (int32_t id = 1; id < count; ++id) {
        work(*map->GetProvinces()[size_t(id)]);
        if (id % CalendarPumpInterval == 0)
            state.PumpFrame(false);
    }
}

}  // namespace

void CCurrentGameState::MonthlyUpdate()
{
    PumpFrame(false);
    ForEachCalendarProvince(*this, [](CProvince& province) { province.MonthlyUpdate(); });
    PumpFrame(false);

    // Titles from list index 1 on; index 0 is the null title's place. A dynamic family-palace title
    // without a holder, and one whose holding has gone, is destroyed after the walk.
    std::vector<CLandedTitle*> doomed;
    if (CTitleDatabase* titles = CTitleDatabase::AccessInstance()) {
        const std::vector<CLandedTitle*>& list = titles->GetTitles();
        for (size_t index = 1; index < list.size(); ++index) {
            CLandedTitle& title = *list[index];
            if (!title.IsActive())
                continue;
            if (!title.IsDynamic()) {
                title.MonthlyUpdate();
                continue;
            }
            if (title.GetHolding().GetType() == HOLDING_FAMILY_PALACE) {
                // Kept without a monthly update while its holder lives on; the government-group rules
                // that may also end it come with the governments.
                if (!title.GetHolder().IsValid())
                    doomed.push_back(&title);
                continue;
            }
            title.MonthlyUpdate();
        }
    }
    PumpFrame(false);
    for (CLandedTitle* title : doomed) {
        if (title->GetHolder().IsValid())
            title->ChangeHolder(GetNullCharacter());
        CTitleDatabase::Instance().DestroyTitle(*title, true);
    }

    ReligionDatabase::Instance().MonthlyUpdate();
    PumpFrame(false);

    // A war that an earlier war's update ended is no longer in the list and is skipped.
    std::vector<CWar*> wars;
    for (const std::unique_ptr<CWar>& war : m_Registers->activeWars)
        wars.push_back(war.get());
    for (CWar* war : wars) {
        const auto& live = m_Registers->activeWars;
        if (std::any_of(live.begin(), live.end(), [war](const std::unique_ptr<CWar>& w) { return w.get() == war; }))
            war->MonthlyUpdate();
    }
    PumpFrame(false);

    if (m_GameRunning)
        WorkRecord::Note("disease_spread", uint32_t(m_DayCount));
    CDynastyDatabase::Instance().MonthlyUpdate();
    UpdateSocietiesMonthly();
    UpdateWondersMonthly();
    for (const std::unique_ptr<CHumanPlayer>& player : *m_HumanPlayers) {
        const CCharacter& character = player->GetCharacter();
        if (character.IsValid())
            WorkRecord::Note("feat_checks", character.GetId());
    }
}

void CCurrentGameState::YearlyUpdate()
{
    PumpFrame(false);
    ForEachCalendarProvince(*this, [](CProvince& province) { province.YearlyUpdate(); });
    RunDeathSweep();
    PumpFrame(false);
    if (CTitleDatabase* titles = CTitleDatabase::AccessInstance()) {
        const std::vector<CLandedTitle*>& list = titles->GetTitles();
        for (size_t index = 1; index < list.size(); ++index)
            list[index]->YearlyUpdate();
    }
    RunDeathSweep();
    PumpFrame(false);
    RunDeathSweep();
    // A multiplayer game, host or client, keeps its created titles and its dead.
    const bool multiplayer = m_Interface != nullptr && m_Interface->IsMultiplayer();
    if (!multiplayer) {
        if (CTitleDatabase* titles = CTitleDatabase::AccessInstance())
            titles->UpdateTemporaryTitles();
    }
    CDynastyDatabase::Instance().PruneDynasties();
    if (!multiplayer)
        WorkRecord::Note("character_yearly_cleanup", uint32_t(m_Year));
    PumpFrame(false);
}

int32_t CCurrentGameState::GetTotalYearsPlayed() const
{
    return DateToYear(m_Date) - DateToYear(m_StartDate);
}
