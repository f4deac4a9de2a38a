// CDemesne: the council seats whose holders may not lead armies.
#include <algorithm>

#include "source/demesne/demesne.h"

bool CDemesne::IsSeatForbiddenToLead(const CJobTitle& job) const
{
    return std::find(m_ForbiddenSeats.begin(), m_ForbiddenSeats.end(), &job) != m_ForbiddenSeats.end();
}

void CDemesne::SetSeatForbiddenToLead(const CJobTitle& job, bool forbidden)
{
    std::erase(m_ForbiddenSeats, &job);
    if (forbidden)
        m_ForbiddenSeats.push_back(&job);
}
