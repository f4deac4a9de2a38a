// CDemesne: the counts the realm rules and the tax factors read: holdings toward the demesne size, vassals
// toward the vassal limit, and the remembered target of a prepared invasion.
#include "source/character/character.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/gamerules.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"

namespace demesnecounts {

// Titles count as settled in their holder's hands after this many whole days.
constexpr int64_t SettledDays = 60;

bool HeldLongEnough(const CLandedTitle& title)
{
    return CCurrentGameState::GetDayNumber(CCharacter::Today()) -
               CCurrentGameState::GetDayNumber(title.GetLastChange()) >
           SettledDays;
}

// The vassal has held one of its titles of its top tier for long enough.
bool IsEstablished(const CCharacter& vassal)
{
    const std::vector<CLandedTitle*>& titles = vassal.GetDemesne().GetTitles();
    if (titles.empty())
        return false;
    const int32_t top = titles.front()->GetTier();
    for (const CLandedTitle* title : titles) {
        if (title->GetTier() != top)
            break;
        if (HeldLongEnough(*title))
            return true;
    }
    return false;
}

}  // namespace demesnecounts

int32_t CDemesne::CountHoldings(bool olderOnly, bool countTradePosts, bool countEmptyCounties) const
{
    int32_t count = 0;
    for (const CLandedTitle* title : m_Titles) {
        if (title->GetTier() == TITLE_TIER_BARONY) {
            const CSettlement& holding = title->GetHolding();
            if (&holding == &GetNullSettlement())
                continue;
            const int32_t type = holding.GetType();
            if (type == HOLDING_FAMILY_PALACE || type == HOLDING_FORT || type == HOLDING_HOSPITAL ||
                (type == HOLDING_TRADE_POST && !countTradePosts))
                continue;
        } else if (title->GetTier() == TITLE_TIER_COUNTY) {
            const CMap* map = CMap::AccessInstance();
            if (!countEmptyCounties || map == nullptr || title->GetProvince() == 0 ||
                !map->GetProvince(title->GetProvince()).GetSettlementHandles().empty())
                continue;
        } else {
            continue;
        }
        if (!olderOnly || demesnecounts::HeldLongEnough(*title))
            ++count;
    }
    return count;
}

int32_t CDemesne::CountVassalsOfKind(bool establishedOnly) const
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->GetGameRules().GetVassalLimitMode() == 1)
        return 0;
    const std::vector<const CGovernment*>& ignored =
        m_Holder->GetGovernment().GetList(GOVERNMENT_IGNORE_IN_VASSAL_LIMIT);
    int32_t count = 0;
    for (const CCharacter* vassal : m_DirectVassals) {
        const CLandedTitle& primary = vassal->GetPrimaryTitle();
        if (primary.GetTier() == TITLE_TIER_BARONY && NDefines::NDiplomacy::VASSAL_LIMIT_COUNT_BARONS == 0)
            continue;
        if (primary.IsTemporary() || (!ignored.empty() && IsGovernmentInList(vassal->GetGovernment(), ignored)))
            continue;
        // A vassal without a holding of its own rules nothing that the limit weighs.
        if (!vassal->GetFirstBarony().IsValid())
            continue;
        if (!establishedOnly || demesnecounts::IsEstablished(*vassal))
            ++count;
    }
    return count;
}

CCharacter& CDemesne::GetInvasionTarget() const
{
    return m_InvasionTarget != nullptr ? *m_InvasionTarget : GetNullCharacter();
}
