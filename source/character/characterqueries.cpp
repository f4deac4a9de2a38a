// CCharacter: questions about a character's family and realm that the AI, the interactions and the
// windows ask: twins and the twin chance, and how recently the top titles were gained.
#include <algorithm>

#include "source/character/character.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/landedtitle.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// Top titles gained within this many days count as recent.
constexpr int64_t RecentTitleDays = 60;

}  // namespace

bool CCharacter::HasTwinChildren() const
{
    if (!IsValid())
        return false;
    const CTrait& twin = CTraitDatabase::Instance().FindByKey("twin");
    if (!twin.IsValid())
        return false;
    return std::any_of(m_Children.begin(), m_Children.end(), [this, &twin](const CCharacter* child) {
        return &child->GetMother() == this && child->HasTrait(twin.GetIndex());
    });
}

int32_t CCharacter::GetTwinChance() const
{
    int32_t chance = 7;
    if (m_Age >= 26 && m_Age <= 34)
        chance += 2;
    if (!m_Mother->HasTwinChildren())
        chance -= 5;
    if (m_Mother->IsValid() && m_Mother->GetMother().HasTwinChildren())
        chance += 3;
    if (m_Father->IsValid() && m_Father->GetMother().HasTwinChildren())
        chance += 3;
    return chance;
}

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
