// CPlayerEvent: an event that fired for a human-played character and waits for the player's answer.
#pragma once

#include <cstdint>

#include "source/script/scope.h"

class CScriptWriter;

class CPlayerEvent
{
public:
    // The event's id, a copy of the scope it fired in, and the id the world state gave the record.
    CPlayerEvent(int32_t eventId, const CScope& scope, int32_t id);

    int32_t GetEventId() const { return m_EventId; }
    const CScope& GetScope() const { return m_Scope; }
    CScope& AccessScope() { return m_Scope; }
    int32_t GetId() const { return m_Id; }
    // True from the event's firing; handed to the event window when it opens again.
    bool IsFresh() const { return m_Fresh; }

    // The save block: { id = N event = N }.
    void Write(CScriptWriter& writer) const;

private:
    int32_t m_EventId;
    CScope m_Scope;
    int32_t m_Id;
    bool m_Fresh = true;
};
