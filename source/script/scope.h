// CScope: what a script block's conditions, weights and effects are evaluated in: the character, the title
// and the other objects it stands on, the ROOT, FROM and PREV scopes it came from, the event targets and
// local variables saved while it runs, and its random seed. Scopes are made for one evaluation; what keeps
// a scope longer keeps a copy.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "korvathlib/localizationscopecontext.h"
#include "source/eventscopevalue/eventscopevalue.h"

class CCharacter;
class CLandedTitle;

// The objects a scope holds by handle; -1 is none.
enum EScopeHandle : int32_t
{
    SCOPE_HANDLE_UNIT,
    SCOPE_HANDLE_WAR,
    SCOPE_HANDLE_SOCIETY,
    SCOPE_HANDLE_OFFMAP_POWER,
    SCOPE_HANDLE_ARTIFACT,
    SCOPE_HANDLE_BLOODLINE,
    SCOPE_HANDLE_WONDER,
    SCOPE_HANDLE_WONDER_UPGRADE,
    SCOPE_HANDLE_COUNT,
};

// What a scope saves while it runs: event targets by name id and local variables. Shared by the copies
// a scope hands to its children, kept by the ROOT.
struct CScopeTemporaryBlock
{
    std::vector<std::pair<int32_t, CEventScopeValue>> savedTargets;
    std::vector<CVariableRecord> localVariables;
};

class CScope
{
public:
    // The null character and the null title, no parents.
    CScope();
    CScope(CCharacter& character, CLandedTitle& title);
    CScope(const CScope&) = default;
    CScope& operator=(const CScope&) = default;
    virtual ~CScope() = default;

    CCharacter& GetCharacter() const { return *m_Character; }
    void SetCharacter(CCharacter& character) { m_Character = &character; }
    CLandedTitle& GetTitle() const { return *m_Title; }
    void SetTitle(CLandedTitle& title) { m_Title = &title; }
    // The province by id; 0 is none.
    uint16_t GetProvince() const { return m_Province; }
    void SetProvince(uint16_t province) { m_Province = province; }
    int32_t GetHandle(int32_t which) const { return m_Handles[size_t(which)]; }
    void SetHandle(int32_t which, int32_t handle) { m_Handles[size_t(which)] = handle; }

    // Forgets every object (the parents and the saved block stay).
    virtual void Clear();
    // Clears and takes the character (null: the null character); nothing when it already holds that valid
    // character.
    void ResetToCharacter(CCharacter* character);
    // Clears and takes the title as its object.
    void ResetToTitle(CLandedTitle& title);
    // Every object, the seeds and the parents of the other scope; its saved block too when asked (shared).
    void CopyFrom(const CScope& other, bool withTemporary);
    // A copy that owns copies of the other scope's parents and of its saved block, so that it outlives the
    // other scope and its chain.
    void CloneChain(const CScope& other, bool withTemporary);

    // The parents; null when there is none. A scope without ROOT is its own ROOT.
    CScope* GetRootScope() const { return m_Root.get(); }
    const CScope& GetRoot() const { return m_Root != nullptr ? *m_Root : *this; }
    CScope* GetFrom() const { return m_From.get(); }
    CScope* GetPrev() const { return m_Prev.get(); }
    void SetRoot(std::shared_ptr<CScope> root) { m_Root = std::move(root); }
    void SetFrom(std::shared_ptr<CScope> from) { m_From = std::move(from); }
    void SetPrev(std::shared_ptr<CScope> prev) { m_Prev = std::move(prev); }

    // Saves the event target in the ROOT's block (made on first use).
    void SaveEventTarget(int32_t name, const CEventScopeValue& target);
    // In the scope's own block, else its ROOT's; null when none.
    const CEventScopeValue* FindSavedEventTarget(int32_t name) const;
    // In the ROOT's block only; null when none.
    const CEventScopeValue* FindRootSavedEventTarget(int32_t name) const;
    // The ROOT's local variables; a variable set again takes the new value.
    void SetLocalVariable(const CString& name, CFixedPoint value);
    // Null when the ROOT has no saved block.
    const std::vector<CVariableRecord>* GetLocalVariables() const;

    // The three random seed fields: the seed, the running value and the value at the last reseed.
    uint32_t GetSeed() const { return m_Seed; }
    void SetSeeds(uint32_t seed)
    {
        m_Seed = seed;
        m_Random = seed;
        m_RandomAtReseed = seed;
    }
    // Two steps of x * 214013 + 2531011 on the seed, which keeps the second: a 30-bit number.
    uint32_t DrawFromSeed();

private:
    CScopeTemporaryBlock& EnsureTemporary();

    CCharacter* m_Character;
    CLandedTitle* m_Title;
    uint16_t m_Province = 0;
    std::array<int32_t, SCOPE_HANDLE_COUNT> m_Handles;
    uint32_t m_Seed = 0;
    uint32_t m_Random = 0;
    uint32_t m_RandomAtReseed = 0;
    std::shared_ptr<CScope> m_Root;
    std::shared_ptr<CScope> m_From;
    std::shared_ptr<CScope> m_Prev;
    std::shared_ptr<CScopeTemporaryBlock> m_Temporary;
};
