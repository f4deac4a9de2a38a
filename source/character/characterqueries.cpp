// CCharacter: questions about a character's realm that the AI, the interactions and the windows ask: how
// recently the top titles were gained.
#include <algorithm>

#include "source/character/character.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/landedtitle.h"

namespace {

// Top titles gained within this many days count as recent.
constexpr int64_t RecentTitleDays = 60;

}  // namespace

bool CCharacter::HasOnlyRecentTopTitles() const
{
    const std::vector<CLandedTitle*>& titles = GetDemesne().GetTitles();
    if (titles.empty())
        return true;
    const int64_t today = CCurrentGameState::GetDayNumber(Today());
    const int32_t tier = titles.front()->GetTier();
    for (const CLandedTitle* title : titles) {
        if (title->GetTier() != tier)
            break;
        if (today - CCurrentGameState::GetDayNumber(title->GetLastChange()) > RecentTitleDays)
            return false;
    }
    return true;
}
