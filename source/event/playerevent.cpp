// CPlayerEvent: the record's construction.
#include "source/event/playerevent.h"

CPlayerEvent::CPlayerEvent(int32_t eventId, const CScope& scope, int32_t id)
    : m_EventId(eventId), m_Scope(scope), m_Id(id)
{
}
