// Dynasty members and modifiers, and the shared null dynasty.
#include "source/dynasty/dynasty.h"

#include <algorithm>

#include "source/modifier/modifier.h"

namespace {

class CNullDynasty : public CDynasty
{
public:
    CNullDynasty() : CDynasty(CString()) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CDynasty::CDynasty(const CString& name) : m_Name(name)
{
}

CDynasty::~CDynasty() = default;

void CDynasty::AddMember(CCharacter& member)
{
    if (IsValid() && !HasMember(member))
        m_Members.push_back(&member);
}

void CDynasty::RemoveMember(const CCharacter& member)
{
    auto it = std::find(m_Members.begin(), m_Members.end(), &member);
    if (it != m_Members.end())
        m_Members.erase(it);
}

bool CDynasty::HasMember(const CCharacter& member) const
{
    return std::find(m_Members.begin(), m_Members.end(), &member) != m_Members.end();
}

void CDynasty::AddModifier(std::unique_ptr<CKeyedModifier> modifier)
{
    if (IsValid())
        m_Modifiers.push_back(std::move(modifier));
}

CDynasty& GetNullDynasty()
{
    static CNullDynasty null;
    return null;
}
