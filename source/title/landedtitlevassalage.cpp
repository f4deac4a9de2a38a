// Landed title tests of the de facto hierarchy and of the forces a title keeps.
#include "source/character/character.h"
#include "source/title/landedtitle.h"

namespace {

// A de facto chain runs barony to empire; a loop in broken saves ends here.
constexpr int32_t LandedTitleVassalChainSteps = 8;

}  // namespace

bool CLandedTitle::HasArmyOrNavy() const
{
    return !m_Army.empty() || !m_Navy.IsNull();
}

bool CLandedTitle::IsVassalOf(const CTitle& other) const
{
    if (&other == this || !other.IsLandedTitle())
        return false;
    const CLandedTitle* current = this;
    for (int32_t step = 0; step < LandedTitleVassalChainSteps; ++step) {
        const CLandedTitle& liege = current->GetLiege();
        if (&liege == current || !liege.IsLandedTitle() || !liege.IsValid())
            return false;
        if (&liege == &other)
            return true;
        current = &liege;
    }
    return false;
}

bool CLandedTitle::HasVassalRuler() const
{
    // A copy: the caller may change vassal lists while it asks.
    const std::vector<CLandedTitle*> vassals = m_DeFactoVassals;
    for (const CLandedTitle* vassal : vassals) {
        if (vassal->GetTier() >= TITLE_TIER_COUNTY && &vassal->GetHolder() != &GetHolder())
            return true;
    }
    return false;
}
