// CScope: its objects, its parents, its saved block and its seed.
#include "source/script/scope.h"

#include "source/character/character.h"
#include "source/title/landedtitle.h"

CScope::CScope() : CScope(GetNullCharacter(), GetNullTitle())
{
}

CScope::CScope(CCharacter& character, CLandedTitle& title) : m_Character(&character), m_Title(&title)
{
    m_Handles.fill(-1);
}

void CScope::Clear()
{
    m_Character = &GetNullCharacter();
    m_Title = &GetNullTitle();
    m_Province = 0;
    m_Handles.fill(-1);
}

void CScope::ResetToCharacter(CCharacter* character)
{
    if (character != nullptr && m_Character == character && character->IsValid())
        return;
    Clear();
    m_Character = character != nullptr ? character : &GetNullCharacter();
}

void CScope::ResetToTitle(CLandedTitle& title)
{
    Clear();
    m_Title = &title;
}

void CScope::CopyFrom(const CScope& other, bool withTemporary)
{
    if (this == &other)
        return;
    std::shared_ptr<CScopeTemporaryBlock> temporary = std::move(m_Temporary);
    *this = other;
    if (!withTemporary)
        m_Temporary = std::move(temporary);
}

void CScope::CloneChain(const CScope& other, bool withTemporary)
{
    CopyFrom(other, withTemporary);
    const auto clone = [](const std::shared_ptr<CScope>& parent) -> std::shared_ptr<CScope> {
        if (parent == nullptr)
            return nullptr;
        auto copy = std::make_shared<CScope>();
        copy->CloneChain(*parent, true);
        return copy;
    };
    m_Root = clone(other.m_Root);
    m_From = clone(other.m_From);
    m_Prev = clone(other.m_Prev);
    if (withTemporary && other.m_Temporary != nullptr)
        m_Temporary = std::make_shared<CScopeTemporaryBlock>(*other.m_Temporary);
}

CScopeTemporaryBlock& CScope::EnsureTemporary()
{
    CScope& root = m_Root != nullptr ? *m_Root : *this;
    if (root.m_Temporary == nullptr)
        root.m_Temporary = std::make_shared<CScopeTemporaryBlock>();
    return *root.m_Temporary;
}

void CScope::SaveEventTarget(int32_t name, const CEventScopeValue& target)
{
    CScopeTemporaryBlock& block = EnsureTemporary();
    for (auto& [saved, value] : block.savedTargets) {
        if (saved == name) {
            value = target;
            return;
        }
    }
    block.savedTargets.emplace_back(name, target);
}

namespace {

const CEventScopeValue* FindScopeTarget(const CScopeTemporaryBlock* block, int32_t name)
{
    if (block == nullptr)
        return nullptr;
    for (const auto& [saved, value] : block->savedTargets) {
        if (saved == name)
            return &value;
    }
    return nullptr;
}

}  // namespace

const CEventScopeValue* CScope::FindSavedEventTarget(int32_t name) const
{
    if (const CEventScopeValue* own = FindScopeTarget(m_Temporary.get(), name))
        return own;
    return FindRootSavedEventTarget(name);
}

const CEventScopeValue* CScope::FindRootSavedEventTarget(int32_t name) const
{
    return FindScopeTarget(GetRoot().m_Temporary.get(), name);
}

void CScope::SetLocalVariable(const CString& name, CFixedPoint value)
{
    CScopeTemporaryBlock& block = EnsureTemporary();
    for (CVariableRecord& record : block.localVariables) {
        if (record.name == name) {
            record.value = value;
            return;
        }
    }
    block.localVariables.push_back(CVariableRecord{name, value});
}

const std::vector<CVariableRecord>* CScope::GetLocalVariables() const
{
    const CScopeTemporaryBlock* block = GetRoot().m_Temporary.get();
    return block != nullptr ? &block->localVariables : nullptr;
}

uint32_t CScope::DrawFromSeed()
{
    const uint32_t first = m_Seed * 214013u + 2531011u;
    const uint32_t second = first * 214013u + 2531011u;
    m_Seed = second;
    return (((second >> 16) & 0x7FFFu) << 15) | ((first >> 16) & 0x7FFFu);
}
