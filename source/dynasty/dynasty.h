// CDynasty: a family of the world, with its name, its members and its modifiers.
#pragma once

#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"

class CCharacter;
class CKeyedModifier;

class CDynasty
{
public:
    explicit CDynasty(const CString& name);
    CDynasty(const CDynasty&) = delete;
    CDynasty& operator=(const CDynasty&) = delete;
    virtual ~CDynasty();

    virtual bool IsValid() const { return true; }
    const CString& GetName() const { return m_Name; }
    const std::vector<CCharacter*>& GetMembers() const { return m_Members; }
    void AddMember(CCharacter& member);
    void RemoveMember(const CCharacter& member);
    bool HasMember(const CCharacter& member) const;
    // Modifiers every member gets, in order.
    const std::vector<std::unique_ptr<CKeyedModifier>>& GetModifiers() const { return m_Modifiers; }
    void AddModifier(std::unique_ptr<CKeyedModifier> modifier);

private:
    CString m_Name;
    std::vector<CCharacter*> m_Members;
    std::vector<std::unique_ptr<CKeyedModifier>> m_Modifiers;
};

// The dynasty of characters without one; never valid, it keeps no members.
CDynasty& GetNullDynasty();
