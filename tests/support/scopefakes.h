// Test support: a small world of fake objects for the localisation scope context, without the game: people
// (kind 0) with a name a player chose, a text from content, a liege and a spouse, places (kind 1) with a
// name, and fake script scopes whose copies are counted.
#pragma once

#include <iterator>
#include <map>
#include <string>

#include "korvathlib/localizationscopecontext.h"

// The engine only holds script scopes by pointer; this stand-in is what the fake services copy.
class CScope
{
public:
    CScope() { ++Live(); }
    CScope(const CScope& other) : m_Person(other.m_Person) { ++Live(); }
    CScope& operator=(const CScope&) = default;
    ~CScope() { --Live(); }

    static int32_t& Live()
    {
        static int32_t live = 0;
        return live;
    }

    // The person its ROOT stands on.
    void* m_Person = nullptr;
};

struct SFakePerson
{
    std::string name;
    std::string text;
    SFakePerson* liege = nullptr;
    SFakePerson* spouse = nullptr;
};

struct SFakePlace
{
    std::string name;
};

inline const CScopeTableEntry FakePersonLinks[] = {{"Liege", 0}, {"Spouse", 1}};
inline const CScopeTableEntry FakePersonValues[] = {{"GetFirstName", 0}, {"GetText", 1}, {"GetName", 0}};
inline const CScopeTableEntry FakePlaceValues[] = {{"GetName", 0}};
inline const CScopeTableEntry FakeScriptLinks[] = {{"Root", 0}};

inline void InstallScopeFakes()
{
    CScopeKindCallbacks person;
    person.GetLinkTable = [](int32_t& count) {
        count = int32_t(std::size(FakePersonLinks));
        return static_cast<const CScopeTableEntry*>(FakePersonLinks);
    };
    person.ResolveLink = [](void* object, CLocalizationScopeContext& context, int32_t id) {
        auto* self = static_cast<SFakePerson*>(object);
        SFakePerson* target = id == 0 ? self->liege : self->spouse;
        // A missing spouse leaves the scope; a missing liege leads to an empty slot.
        if (id == 0 || target != nullptr)
            context.SetObject(SCOPE_KIND_CHARACTER, target);
    };
    person.GetValueTable = [](int32_t& count) {
        count = int32_t(std::size(FakePersonValues));
        return static_cast<const CScopeTableEntry*>(FakePersonValues);
    };
    person.ResolveValue = [](void* object, CString& output, int32_t id) {
        auto* self = static_cast<SFakePerson*>(object);
        output = id == 0 ? self->name : self->text;
    };
    person.IsVerbatimValue = [](int32_t id) { return id == 0; };
    CLocalizationScopeContext::RegisterKind(SCOPE_KIND_CHARACTER, person);

    CScopeKindCallbacks place;
    place.GetValueTable = [](int32_t& count) {
        count = int32_t(std::size(FakePlaceValues));
        return static_cast<const CScopeTableEntry*>(FakePlaceValues);
    };
    place.ResolveValue = [](void* object, CString& output, int32_t) {
        output = static_cast<SFakePlace*>(object)->name;
    };
    CLocalizationScopeContext::RegisterKind(SCOPE_KIND_PROVINCE, place);

    CScopeKindCallbacks script;
    script.GetLinkTable = [](int32_t& count) {
        count = int32_t(std::size(FakeScriptLinks));
        return static_cast<const CScopeTableEntry*>(FakeScriptLinks);
    };
    script.ResolveLink = [](void* object, CLocalizationScopeContext& context, int32_t) {
        auto* scope = static_cast<CScope*>(object);
        context.SetObject(SCOPE_KIND_CHARACTER, scope->m_Person);
        context.SetCurrentScriptScope(scope);
    };
    CLocalizationScopeContext::RegisterKind(SCOPE_KIND_SCRIPT_SCOPE, script);
}

// Copies are plain; custom texts come from a name-to-text table; global variables from a map.
class CFakeScopeServices : public CScopeGameServices
{
public:
    CScope* CloneScope(const CScope& scope) override
    {
        ++m_Clones;
        return new CScope(scope);
    }
    void DeleteScope(CScope* scope) override
    {
        ++m_Deletes;
        delete scope;
    }
    CScope* BuildScriptScope(const CLocalizationScopeContext& context) override
    {
        auto* scope = new CScope;
        scope->m_Person = context.GetKind() == SCOPE_KIND_CHARACTER ? context.GetObject() : nullptr;
        ++m_Clones;
        return scope;
    }
    bool LinkGlobalName(CLocalizationScopeContext& context, std::string_view name) override
    {
        const auto found = m_Places.find(std::string(name));
        if (found == m_Places.end())
            return false;
        context.SetObject(SCOPE_KIND_PROVINCE, found->second);
        return true;
    }
    const CVariableRecord* FindGlobalVariable(std::string_view name) override
    {
        const auto found = m_Globals.find(std::string(name));
        return found != m_Globals.end() ? &found->second : nullptr;
    }
    bool FindLocalVariable(const CScope&, std::string_view, const CVariableRecord*&) override { return false; }
    void LinkByObject(CLocalizationScopeContext&, std::string_view) override {}
    bool FindCustomLocalisation(std::string_view name, CScope&, CString& key) override
    {
        const auto found = m_Custom.find(std::string(name));
        if (found == m_Custom.end())
            return false;
        key = found->second;
        return true;
    }
    // Keys are their own texts here.
    CString LocalizeKey(const CString& key) override { return key; }

    std::map<std::string, SFakePlace*> m_Places;
    std::map<std::string, CVariableRecord> m_Globals;
    std::map<std::string, std::string> m_Custom;
    int32_t m_Clones = 0;
    int32_t m_Deletes = 0;
};
