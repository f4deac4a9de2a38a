// CEventScopeValue: taking an object from a scope.
#include "source/eventscopevalue/eventscopevalue.h"

#include "source/character/character.h"
#include "source/script/scope.h"
#include "source/title/landedtitle.h"

CEventScopeValue::CEventScopeValue(int32_t name) : m_Name(name)
{
}

void CEventScopeValue::Clear()
{
    m_Kind = KIND_NONE;
    m_Character = CPersistentId();
    m_Title = nullptr;
}

bool CEventScopeValue::TakeFrom(const CScope& scope)
{
    Clear();
    if (scope.GetCharacter().IsValid()) {
        m_Kind = KIND_CHARACTER;
        m_Character = scope.GetCharacter().GetPersistentId();
    } else if (scope.GetTitle().IsValid()) {
        m_Kind = KIND_TITLE;
        m_Title = &scope.GetTitle();
    }
    return m_Kind != KIND_NONE;
}

CCharacter& CEventScopeValue::GetCharacter() const
{
    return m_Kind == KIND_CHARACTER ? CCharacter::Find(m_Character) : GetNullCharacter();
}

CLandedTitle& CEventScopeValue::GetTitle() const
{
    return m_Kind == KIND_TITLE ? *m_Title : GetNullTitle();
}

void CEventScopeValue::SetCharacterId(const CPersistentId& id)
{
    Clear();
    m_Kind = KIND_CHARACTER;
    m_Character = id;
}

void CEventScopeValue::SetTitle(CLandedTitle& title)
{
    Clear();
    if (title.IsValid()) {
        m_Kind = KIND_TITLE;
        m_Title = &title;
    }
}
