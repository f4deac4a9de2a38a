// CCharacter: a ruler that has lost its last landed standing gives up the titles it can no longer hold.
#include <vector>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/title/landedtitle.h"

bool CCharacter::ShouldBecomeUnlanded() const
{
    if (m_RulerData == nullptr || GetDemesne().GetTitles().empty())
        return false;
    if ((m_RulerData->m_Flags2 & RULER2_INHERITING) != 0)
        return false;
    return !GetFirstCounty().IsValid() && !HasLandlessTitle(false) && !HasFamilyPalace();
}

void CCharacter::OnBecomeUnlanded(const std::vector<CCharacter*>& /*vassals*/, CCharacter* /*target*/,
                                  bool /*moveToTarget*/, CCharacter* /*instigator*/)
{
    if (!ShouldBecomeUnlanded())
        return;
    // The titles it can no longer hold are vacated, the last first.
    const std::vector<CLandedTitle*> titles = GetDemesne().GetTitles();
    for (size_t index = titles.size(); index-- > 0;)
        titles[index]->ChangeHolder(GetNullCharacter(), CHolderChange{});
}
