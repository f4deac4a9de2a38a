// CDemesne: the holdings held without their barony by type (trade posts, forts, hospitals), and the
// demesne size of a realm with its explanation.
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/demesne/demesne.h"
#include "source/gamerules.h"
#include "source/gamestate/currentgamestate.h"
#include "source/localizationhelpers.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/tooltiptext.h"

namespace demesneextraholdings {

// A vassal chain deeper than this is a broken one; the count stops there.
constexpr int32_t MaxSizeDepth = 32;

std::vector<uint32_t> HoldingsOfType(const std::vector<uint32_t>& holdings, int32_t type)
{
    std::vector<uint32_t> found;
    for (uint32_t handle : holdings) {
        if (SettlementByIndex(handle).GetType() == type)
            found.push_back(handle);
    }
    return found;
}

}  // namespace demesneextraholdings

std::vector<uint32_t> CDemesne::GetTradePosts() const
{
    return demesneextraholdings::HoldingsOfType(m_Holdings, HOLDING_TRADE_POST);
}

std::vector<uint32_t> CDemesne::GetForts() const
{
    return demesneextraholdings::HoldingsOfType(m_Holdings, HOLDING_FORT);
}

std::vector<uint32_t> CDemesne::GetHospitals() const
{
    return demesneextraholdings::HoldingsOfType(m_Holdings, HOLDING_HOSPITAL);
}

int32_t CDemesne::GetDemesneSize(CString* tooltip, int32_t depth, bool countTradePosts) const
{
    if (!IsValid() || depth > demesneextraholdings::MaxSizeDepth)
        return 0;
    const int32_t own = CountHoldings(false, countTradePosts, true);
    int32_t size = own;
    if (tooltip != nullptr && depth <= 1 && own > 0) {
        if (!tooltip->empty())
            *tooltip += "\n";
        if (depth == 1)
            *tooltip += "  ";
        *tooltip += LocalizeWith2Vars("DEMESNE_SIZE_HOLDER", "NAME", m_Holder->GetDisplayName(), "NUM", ToString(own));
    }
    for (const CCharacter* vassal : m_DirectVassals) {
        if (vassal != m_Holder)
            size += vassal->GetDemesne().GetDemesneSize(tooltip, depth + 1, countTradePosts);
    }
    return size;
}

void BuildDemesneSizeTooltip(const CDemesne& demesne, CTooltipText& tooltip)
{
    tooltip.m_Text.clear();
    tooltip.m_Description.clear();
    if (!demesne.IsValid())
        return;
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    const int32_t mode = state != nullptr ? state->GetGameRules().GetDemesneSizeMode() : 0;
    const int32_t size = demesne.CountHoldings(false, true, false);
    const int32_t limit = demesne.GetDemesneLimit();
    const bool limited = mode != 1 && limit >= 0;
    if (limited) {
        const CString colour = size > limit ? "\xA7R" : "\xA7G";
        tooltip.m_Text = LocalizeWith2Vars("DEMESNE_SIZE_RATIO", "SIZE", colour + ToString(size) + "\xA7!", "LIMIT",
                                           ToString(limit));
    } else {
        tooltip.m_Text = LocalizeWithVar("DEMESNE_SIZE_UNLIMITED", "SIZE", ToString(size));
    }

    // The holdings counted, by type, in the order of the holding types.
    int32_t counts[HOLDING_NONE] = {};
    for (const CLandedTitle* title : demesne.GetTitles()) {
        if (title->GetTier() != TITLE_TIER_BARONY)
            continue;
        const int32_t type = title->GetHolding().GetType();
        if (type >= 0 && type < HOLDING_NONE && type != HOLDING_FAMILY_PALACE && type != HOLDING_FORT &&
            type != HOLDING_HOSPITAL && title->GetHolding().IsValid())
            ++counts[type];
    }
    CString& lines = tooltip.m_Description;
    for (int32_t type = 0; type < HOLDING_NONE; ++type) {
        if (counts[type] == 0)
            continue;
        if (!lines.empty())
            lines += "\n";
        lines += LocalizeWith2Vars("DEMESNE_SIZE_HOLDINGS", "TYPE", Localize(HoldingTypeName(type)), "NUM",
                                   ToString(counts[type]));
    }
    const char* rule = mode == 2 ? "DEMESNE_SIZE_RULE_QUARTERED" : mode == 3 ? "DEMESNE_SIZE_RULE_HALF" : nullptr;
    if (rule != nullptr) {
        if (!lines.empty())
            lines += "\n";
        lines += Localize(rule);
    }
    if (limited && size > limit) {
        if (!lines.empty())
            lines += "\n";
        lines += LocalizeWithVar("DEMESNE_SIZE_OVER_LIMIT", "NUM", ToString(size - limit));
    }
}
