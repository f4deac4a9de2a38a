// CCharacter: what the succession rules ask of a character: its scratch score's neighbours, heir
// designation, the patrician score, the succession relation test and the dead test of the lines.
#include <algorithm>
#include <cstdint>

#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titletypes.h"

bool CCharacter::CanDesignateHeir() const
{
    if (GetFamilyPalaceTitle().IsValid())
        return false;
    return m_Religion->HasHeirDesignation();
}

bool CCharacter::HasFlaggedListEntry() const
{
    return false;
}

bool CCharacter::GetTitleIndexedFlag() const
{
    return false;
}

bool CCharacter::IsTopOfGovernmentGroup(bool recomputeLiege, bool updateGovernments) const
{
    (void)recomputeLiege;
    (void)updateGovernments;
    if (!m_Government->IsMerchantRepublic() || GetHighestTitleTier(false, false, nullptr) < TITLE_TIER_DUCHY)
        return false;
    const CCharRealmBlock* realm = GetRealmBlock();
    const CCharacter* overlord = realm != nullptr ? realm->m_Overlord : nullptr;
    for (int32_t step = 0; step < 2 && overlord != nullptr && overlord->IsValid() && overlord != this; ++step) {
        if (overlord->GetGovernment().IsMerchantRepublic())
            return false;
        const CCharRealmBlock* above = overlord->GetRealmBlock();
        overlord = above != nullptr ? above->m_Overlord : nullptr;
    }
    return true;
}

int32_t CCharacter::GetPatricianScore(const CLandedTitle& palace, CString* tooltip, bool forSuccession) const
{
    (void)tooltip;
    (void)forSuccession;
    if (!palace.IsValid())
        return 0;
    int64_t wealth = 0;
    if (m_RulerData != nullptr)
        wealth = m_RulerData->m_Money[MONEY_WEALTH].GetRaw() / CFixedPoint64::Scale;
    const int64_t score = int64_t(m_Age) * 10 + GetPrestige().GetInt() + wealth;
    return int32_t(std::clamp<int64_t>(score, 0, INT32_MAX));
}

bool CCharacter::TestSuccessionRelation(const CCharacter& candidate, int32_t law) const
{
    if (law == SUCCESSION_OPEN_ELECTIVE || law == SUCCESSION_CATHOLIC_BISHOPRIC || law == SUCCESSION_PAPAL)
        return true;
    return !(&candidate.GetDynasty() == m_Dynasty && candidate.HasBastardTrait());
}

bool CCharacter::IsDeadForSuccession() const
{
    if (m_RulerData != nullptr && (m_RulerData->m_Flags1 & RULER1_DEAD) != 0)
        return true;
    if (m_DeathDate <= Date_1_1_1)
        return false;
    const CDate today = Today();
    return today < m_BirthDate || today >= m_DeathDate;
}
