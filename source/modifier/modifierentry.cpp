// A modifier attached by name, with its expiry date and flags.
#include "source/modifier/modifierentry.h"

#include "source/modifier/modifier.h"

CModifierEntry::CModifierEntry(const CModifier& modifier, CDate expiry, bool inherit, bool hidden)
    : m_Modifier(modifier.Clone()), m_Expiry(expiry), m_Inherit(inherit), m_Hidden(hidden)
{
}

CModifierEntry::~CModifierEntry()
{
    m_Modifier->Release();
}
