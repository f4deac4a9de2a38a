// CPlayerEvent: the record's construction.
#include "source/event/playerevent.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/scriptwriter.h"

CPlayerEvent::CPlayerEvent(int32_t eventId, const CScope& scope, int32_t id)
    : m_EventId(eventId), m_Scope(scope), m_Id(id)
{
}

void CPlayerEvent::Write(CScriptWriter& writer) const
{
    writer.BeginBlock(true);
    writer.WriteInt(KW_id, m_Id);
    writer.WriteInt(KW_event, m_EventId);
    writer.EndBlock(true);
}
