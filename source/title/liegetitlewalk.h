// The walk up a title's chain of liege titles, de facto or de jure, that the opinion terms share: eight
// steps at the most, so that a chain looping back on itself ends.
#pragma once

#include <cstdint>

#include "source/title/landedtitle.h"

// Hands each liege title above the title to visit, nearest first, until visit returns true; the chain
// ends at a title with no liege or that is its own. Whether a visit returned true.
template <class Visit>
bool WalkLiegeTitles(const CLandedTitle& title, bool deJure, Visit visit)
{
    const CLandedTitle* current = &title;
    for (int32_t step = 0; step < 8 && current->IsValid(); ++step) {
        const CLandedTitle& next = deJure ? current->GetDeJureLiege() : current->GetLiege();
        if (&next == current || !next.IsValid())
            return false;
        if (visit(next))
            return true;
        current = &next;
    }
    return false;
}

// The other title is one of the title's lieges.
inline bool IsLiegeTitleOf(const CLandedTitle& above, const CLandedTitle& title, bool deJure)
{
    return WalkLiegeTitles(title, deJure, [&above](const CLandedTitle& liege) { return &liege == &above; });
}
