// CModifierEntry: a modifier attached by name to a character, province or holding, with its expiry date.
#pragma once

#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"
#include "source/modifier/appliedmodifier.h"

class CModifier;

class CModifierEntry : public CPersistent, public CAppliedModifier
{
public:
    // The entry holds the modifier through Clone: a database modifier is pointed to, any other copied.
    CModifierEntry(const CModifier& modifier, CDate expiry, bool inherit, bool hidden);
    CModifierEntry(const CModifierEntry&) = delete;
    CModifierEntry& operator=(const CModifierEntry&) = delete;
    ~CModifierEntry() override;

    const CModifier& GetModifier() const { return *m_Modifier; }
    const CModifier& GetAppliedModifier() const override { return *m_Modifier; }
    CDate GetAppliedExpiry() const override { return m_Expiry; }
    // 1.1.1: the entry never expires.
    CDate GetExpiry() const { return m_Expiry; }
    void SetExpiry(CDate expiry) { m_Expiry = expiry; }
    // Passed to the heir at death.
    bool IsInherited() const { return m_Inherit; }
    // Not shown in the interface.
    bool IsHidden() const { return m_Hidden; }

private:
    CModifier* m_Modifier;
    CDate m_Expiry;
    bool m_Inherit;
    bool m_Hidden;
};
