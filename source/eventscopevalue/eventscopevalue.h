// CEventScopeValue: an event target: one object taken from a scope and kept under a name.
#pragma once

#include <cstdint>

#include "korvathlib/id/persistentid.h"

class CCharacter;
class CLandedTitle;
class CScope;

class CEventScopeValue
{
public:
    enum EKind : int32_t
    {
        KIND_NONE,
        KIND_CHARACTER,
        KIND_TITLE,
    };

    // The name is a keyword id; -1 for none.
    explicit CEventScopeValue(int32_t name = -1);

    int32_t GetName() const { return m_Name; }
    EKind GetKind() const { return m_Kind; }
    // Holds no object.
    void Clear();
    // Clears the record, then takes the first object of the scope in the order of its kinds: the
    // character when it is a full character, else the title when it is a real one. False when it took none.
    bool TakeFrom(const CScope& scope);
    // The character taken, found again by its identity: the null character for another kind or when the
    // character no longer exists.
    CCharacter& GetCharacter() const;
    // The title taken, else the null title.
    CLandedTitle& GetTitle() const;
    // The identity of the character taken; the null identity for another kind.
    const CPersistentId& GetCharacterId() const { return m_Character; }
    // Holds the character of that identity, found again whenever it is asked for.
    void SetCharacterId(const CPersistentId& id);
    // Holds the title; the null title holds nothing.
    void SetTitle(CLandedTitle& title);

private:
    int32_t m_Name;
    EKind m_Kind = KIND_NONE;
    CPersistentId m_Character;
    CLandedTitle* m_Title = nullptr;
};
