// CLocalizationScopeContext: the object a localised text's bracket commands ([Root.GetFirstName],
// [Liege.PrimaryTitle.GetName]) are evaluated against: one current scope object of one of 22 kinds, the
// named links and values each kind offers, and the fall-backs to global names, variables and saved event
// targets. The game registers each kind's tables and resolvers and its own look-ups (CScopeGameServices);
// the engine only stores the current object and applies the look-up order.
#pragma once

#include <array>
#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"

class CScope;
class CLocalizationScopeContext;

// The kinds of scope object; the numbers are fixed because resolvers and callers set them directly.
enum EScopeKind : int32_t
{
    SCOPE_KIND_CHARACTER = 0,
    SCOPE_KIND_PROVINCE = 1,
    SCOPE_KIND_TITLE = 2,
    SCOPE_KIND_JOB_TITLE = 3,
    SCOPE_KIND_MINOR_TITLE = 4,
    SCOPE_KIND_UNIT = 5,
    SCOPE_KIND_DIPLOMACY_ACTION = 6,
    SCOPE_KIND_INTERACTION = 7,
    SCOPE_KIND_CASUS_BELLI = 8,
    SCOPE_KIND_RELIGION = 9,
    SCOPE_KIND_CULTURE = 10,
    SCOPE_KIND_VARIABLE = 11,
    SCOPE_KIND_SCRIPT_SCOPE = 12,
    SCOPE_KIND_GOVERNMENT = 13,
    SCOPE_KIND_WAR = 14,
    SCOPE_KIND_SOCIETY = 15,
    SCOPE_KIND_OFFMAP_POWER = 16,
    SCOPE_KIND_ARTIFACT = 17,
    SCOPE_KIND_MODIFIER = 18,
    SCOPE_KIND_BLOODLINE = 19,
    SCOPE_KIND_WONDER = 20,
    SCOPE_KIND_WONDER_UPGRADE = 21,
    SCOPE_KIND_COUNT = 22,
    // No current scope.
    SCOPE_KIND_NONE = 23,
};

// One row of a kind's link or value table; several rows may share an id (aliases).
struct CScopeTableEntry
{
    const char* name;
    int32_t id;
};

// A script variable as the context reads it: its name and its value in thousandths.
struct CVariableRecord
{
    CString name;
    CFixedPoint value;
};

// The four functions a kind registers. Objects are passed untyped: each kind's resolvers know their type.
struct CScopeKindCallbacks
{
    const CScopeTableEntry* (*GetLinkTable)(int32_t& count) = nullptr;
    // Follows the link by calling one of the context's setters; a link that leads nowhere sets nothing.
    void (*ResolveLink)(void* object, CLocalizationScopeContext& context, int32_t id) = nullptr;
    const CScopeTableEntry* (*GetValueTable)(int32_t& count) = nullptr;
    // Replaces the output with the value's text; an id it does not know leaves the output as it was.
    void (*ResolveValue)(void* object, CString& output, int32_t id) = nullptr;
    // True for values whose text is data rather than a localised text (names players choose, numbers):
    // such a text is shown as written and never expanded again. Null: every value is expanded again.
    bool (*IsVerbatimValue)(int32_t id) = nullptr;
};

// What the context asks of the game that no single kind answers.
class CScopeGameServices
{
public:
    virtual ~CScopeGameServices() = default;

    // A heap copy of the scope with its ROOT chain and saved event targets; deleted by DeleteScope.
    virtual CScope* CloneScope(const CScope& scope) = 0;
    virtual void DeleteScope(CScope* scope) = 0;
    // The script scope a value's text is expanded in (BuildScriptScope): from the context's current
    // object, or a copy of its current script scope. Deleted by DeleteScope.
    virtual CScope* BuildScriptScope(const CLocalizationScopeContext& context) = 0;
    // Offmap powers, landed titles, religions and cultures of that name: sets the context and is true
    // when one matched.
    virtual bool LinkGlobalName(CLocalizationScopeContext& context, std::string_view name) = 0;
    // A "global_" variable of the game state; null when none is set.
    virtual const CVariableRecord* FindGlobalVariable(std::string_view name) = 0;
    // The store of "local_" variables of the script scope's ROOT: false when there is none; otherwise
    // the record, or null when the store has no such variable.
    virtual bool FindLocalVariable(const CScope& scope, std::string_view name, const CVariableRecord*& record) = 0;
    // The last resort by the current kind: modifiers, variables and saved event targets of the current
    // object, which then becomes the current scope.
    virtual void LinkByObject(CLocalizationScopeContext& context, std::string_view name) = 0;
    // The key chosen by the customizable localisation set of exactly that name in the scope; false when
    // no set has the name.
    virtual bool FindCustomLocalisation(std::string_view name, CScope& scope, CString& key) = 0;
    // The text of a localisation key (the key itself when the database does not define it).
    virtual CString LocalizeKey(const CString& key) = 0;
};

class CLocalizationScopeContext
{
public:
    // Deeper nesting of value texts than this gives an empty text.
    static constexpr int32_t MaxDepth = 100;
    // Commands and output bytes of one top-level expansion, nesting included: a text whose values name
    // each other can otherwise double its work at every level.
    static constexpr int32_t MaxCommandsPerExpansion = 20000;
    static constexpr int32_t MaxExpansionLength = 65536;

    CLocalizationScopeContext();
    CLocalizationScopeContext(const CLocalizationScopeContext& other);
    CLocalizationScopeContext& operator=(const CLocalizationScopeContext& other);
    ~CLocalizationScopeContext();

    // Installs a kind's tables and resolvers for every context made afterwards. Main thread, at start-up.
    static void RegisterKind(int32_t kind, const CScopeKindCallbacks& callbacks);
    static const CScopeKindCallbacks& GetRegisteredKind(int32_t kind);
    // Not owned; null: the fall-backs of the game find nothing and script scopes cannot be taken.
    static void SetGameServices(CScopeGameServices* services);
    static CScopeGameServices* GetGameServices();

    // Each setter forgets the current scope and the current script scope, then holds the object (null:
    // an empty slot of that kind).
    void SetObject(int32_t kind, void* object);
    template <class T>
    void SetCharacter(T* character)
    {
        SetObject(SCOPE_KIND_CHARACTER, const_cast<void*>(static_cast<const void*>(character)));
    }
    template <class T>
    void SetProvince(T* province)
    {
        SetObject(SCOPE_KIND_PROVINCE, const_cast<void*>(static_cast<const void*>(province)));
    }
    template <class T>
    void SetTitle(T* title)
    {
        SetObject(SCOPE_KIND_TITLE, const_cast<void*>(static_cast<const void*>(title)));
    }
    template <class T>
    void SetReligion(T* religion)
    {
        SetObject(SCOPE_KIND_RELIGION, const_cast<void*>(static_cast<const void*>(religion)));
    }
    template <class T>
    void SetCulture(T* culture)
    {
        SetObject(SCOPE_KIND_CULTURE, const_cast<void*>(static_cast<const void*>(culture)));
    }
    // The record, or the context's own record of that name with the value 0 when there is none.
    void SetVariable(const CVariableRecord* record, std::string_view name);
    // Takes a copy of the scope (with its chain) as the owned and current script scope, kind 12. The
    // owned copy itself is taken as it is.
    void SetScope(const CScope& scope);
    // Makes another script scope the current one without copying it (script-scope links); it must
    // outlive the context's use of it.
    void SetScriptScopeReference(CScope* scope);

    int32_t GetKind() const { return m_Kind; }
    void* GetObject() const { return m_Kind < SCOPE_KIND_COUNT ? m_Slots[size_t(m_Kind)] : nullptr; }
    CScope* GetCurrentScriptScope() const { return m_CurrentScriptScope; }
    void SetCurrentScriptScope(CScope* scope) { m_CurrentScriptScope = scope; }

    void SaveScope();
    void RestoreScope();
    // Follows one link by name (not NUL-terminated).
    void Link(std::string_view name);
    // The text of one value of the current scope.
    void GetValue(CString& output, std::string_view name, int32_t depth);
    // Evaluates every bracket command of the input, each from the scope the context had when the
    // expansion began; the context ends with that scope again.
    void Expand(CString& output, const CString& input, int32_t depth = 0);
    CString Expand(const CString& input);

private:
    void Clear();
    void CopyFrom(const CLocalizationScopeContext& other);
    void ReleaseOwnedScope();

    int32_t m_Kind = SCOPE_KIND_NONE;
    std::array<void*, SCOPE_KIND_COUNT> m_Slots{};
    int32_t m_SavedKind = SCOPE_KIND_NONE;
    std::array<void*, SCOPE_KIND_COUNT> m_SavedSlots{};
    std::array<CScopeKindCallbacks, SCOPE_KIND_COUNT> m_Callbacks;
    CScope* m_OwnedScope = nullptr;
    CScope* m_CurrentScriptScope = nullptr;
    CVariableRecord m_OwnVariable;
};

// The row of that exact name (case-sensitive, whole name); false and -1 when none matches.
bool FindScopeTableEntry(const CScopeTableEntry* table, int32_t count, std::string_view name, int32_t& id);
