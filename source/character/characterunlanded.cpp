// CCharacter: whether a ruler has lost its last landed standing.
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
