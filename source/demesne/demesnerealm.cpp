// CDemesne: the realm update that succession and family changes ask for, and the council seats whose
// holders may not lead armies.
#include <algorithm>

#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"

void CDemesne::UpdateRealm(int32_t parts, bool defer)
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (defer || state == nullptr || !state->IsCampaignStarted()) {
        m_PendingRealmParts |= parts;
        return;
    }
    m_PendingRealmParts &= ~parts;
    ++m_RealmUpdates;
}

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
