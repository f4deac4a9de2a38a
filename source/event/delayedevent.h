// CDelayedEvent: an event a character is to receive after some days, kept in the character's ruler data
// in the order it was queued, with the scope it will fire in.
#pragma once

#include <cstdint>

#include "korvathlib/persistent/persistent.h"
#include "source/script/scope.h"

class CCharacter;

class CDelayedEvent : public CPersistent
{
public:
    CDelayedEvent() = default;
    CDelayedEvent(int32_t eventId, const CScope& scope, int32_t days);

    // An entry names an event (ids above 0).
    bool IsValid() const { return m_EventId > 0; }
    int32_t GetEventId() const { return m_EventId; }
    const CScope& GetScope() const { return m_Scope; }
    int32_t GetDays() const { return m_Days; }
    void SetDays(int32_t days) { m_Days = days; }
    // An entry with the mark is dropped without firing.
    bool IsInvalid() const { return m_Invalid; }
    void SetInvalid(bool invalid) { m_Invalid = invalid; }

    // The character it is queued on when read back: the scope's character when real, else the owner of
    // the scope's province, else the holder of the scope's title; the null character when none is real.
    CCharacter& FindOwner() const;

    // event, days, invalid when set, and scope: the scope's character (char, by id), title (by key),
    // province and seed, with its root_scope, from_scope and prev_scope in the same form.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    int32_t m_EventId = 0;
    CScope m_Scope;
    int32_t m_Days = 0;
    bool m_Invalid = false;
};
