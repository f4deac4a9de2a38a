// Landed titles: which titles without an heir of their own may pass together with a primary title.
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

bool CLandedTitle::CanBeInheritedWith(const CLandedTitle& primary) const
{
    const bool band = HasFlag(TITLE_FLAG_MERCENARY);
    if (!band && !IsHolyOrder())
        return true;
    if (this == &primary || &GetLiege() == &primary)
        return true;
    return GetSuccessionLaw() == primary.GetSuccessionLaw() && GetGenderLaw() == primary.GetGenderLaw() &&
           (band || primary.IsHolyOrder());
}
