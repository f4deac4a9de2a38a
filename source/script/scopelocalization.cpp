// The game's scope kinds for localised texts, the script scope's links and values, and the look-ups the
// context falls back to: global names, variables, saved event targets and customizable localisation.
#include "source/script/scopelocalization.h"

#include <chrono>
#include <iterator>

#include "korvathlib/date.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/characterscope.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/customizablelocalisation/customizablelocalisationdatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/map/map.h"
#include "source/modifier/modifierentry.h"
#include "source/modifier/timedmodifier.h"
#include "source/province/province.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/script/globalvariables.h"
#include "source/script/scope.h"
#include "source/script/scopekindcallbacks.h"
#include "source/script/scriptstore.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace {

const CScopeTableEntry ScriptScopeLinks[] = {
    {"This", 0},
    {"New", 1},
    {"Root", 2},
    {"From", 3},
    {"FromFrom", 4},
    {"FromFromFrom", 5},
    {"FromFromFromFrom", 6},
    {"Prev", 7},
    {"PrevPrev", 8},
    {"PrevPrevPrev", 9},
    {"PrevPrevPrevPrev", 10},
    {"ThePope", 11},
    {"FromScope", 12},
    {"PrevScope", 13},
    {"Player", 14},
    {"Root_From", 15},
    {"Root_FromFrom", 16},
    {"Root_FromFromFrom", 17},
    {"Root_FromFromFromFrom", 18},
};

const CScopeTableEntry ScriptScopeValues[] = {
    {"GetFromRelation", 0},
    {"GetFromReverseRelation", 1},
    {"GetPrevRelation", 2},
    {"GetPrevReverseRelation", 3},
    {"GetLiegeRelation", 4},
    {"GetFromFromRelation", 5},
    {"GetFromFromFromRelation", 6},
    {"GetFromFromFromFromRelation", 7},
    {"GetFromVsFromFromRelation", 8},
    {"GetFromVsFromFromFromRelation", 9},
    {"GetFromFromVsFromRelation", 10},
    {"GetFromFromFromVsFromRelation", 11},
    {"GetFromFromVsRootRelation", 12},
    {"GetFromVsNewRelation", 13},
    {"GetNewRelation", 14},
    {"GetDiploGiftSize", 15},
    {"GetWarName", 16},
    {"GetDateText", 17},
    {"GetDate", 18},
    {"GetYear", 19},
    {"GetMonth", 20},
    {"GetDay", 21},
    {"GetWeekday", 22},
    {"GetReincarnationRelation", 23},
    {"GetFromReincarnationRelation", 24},
    {"GetFatherOfUnbornRelation", 25},
    {"GetFromVsFatherOfUnbornRelation", 26},
    {"GetRootFromInsult", 27},
    {"GetRootFromFromInsult", 28},
    {"GetFromRootInsult", 29},
    {"GetRootFromInsultNoun", 30},
    {"GetFromFromRootInsult", 31},
    {"GetRootFromCompliment", 32},
    {"GetRootFromFromCompliment", 33},
    {"GetFromRootCompliment", 34},
    {"GetFromFromRootCompliment", 35},
    {"GetRootFromInsultNounAdj", 36},
    {"GetRootFromFromInsultNounAdj", 37},
    {"GetFromRootInsultNounAdj", 38},
    {"GetFromFromRootInsultNounAdj", 39},
    {"GetRootFromComplimentNounAdj", 40},
    {"GetRootFromFromComplimentNounAdj", 41},
    {"GetFromRootComplimentNounAdj", 42},
    {"GetFromFromRootComplimentNounAdj", 43},
    {"GetScopes", 44},
};

const CScopeTableEntry* ScriptScopeLinkTable(int32_t& count)
{
    count = int32_t(std::size(ScriptScopeLinks));
    return ScriptScopeLinks;
}

const CScopeTableEntry* ScriptScopeValueTable(int32_t& count)
{
    count = int32_t(std::size(ScriptScopeValues));
    return ScriptScopeValues;
}

// The FROM (or PREV) chain followed the given number of times; null when it ends.
CScope* FollowScriptScopes(CScope* scope, int32_t steps, bool prev)
{
    for (int32_t step = 0; step < steps && scope != nullptr; ++step)
        scope = prev ? scope->GetPrev() : scope->GetFrom();
    return scope;
}

// The context stands on the scope's object (its character, title or province) and the scope becomes the
// current script scope, whose variables and saved targets later names find.
void MoveContextToScriptScope(CLocalizationScopeContext& context, CScope& scope)
{
    if (scope.GetCharacter().IsValid()) {
        context.SetCharacter(&scope.GetCharacter());
    } else if (scope.GetTitle().IsValid()) {
        context.SetTitle(&scope.GetTitle());
    } else if (CMap* map = CMap::AccessInstance(); scope.GetProvince() != 0 && map != nullptr) {
        context.SetProvince(&map->GetProvince(scope.GetProvince()));
    } else {
        context.SetScriptScopeReference(&scope);
        return;
    }
    context.SetCurrentScriptScope(&scope);
}

void ResolveScriptScopeLink(void* object, CLocalizationScopeContext& context, int32_t id)
{
    auto* scope = static_cast<CScope*>(object);
    CScope* root = scope->GetRootScope() != nullptr ? scope->GetRootScope() : scope;
    CScope* target = nullptr;
    if (id == 0)
        target = scope;
    else if (id == 2)
        target = root;
    else if (id >= 3 && id <= 6)
        target = FollowScriptScopes(scope, id - 2, false);
    else if (id >= 7 && id <= 10)
        target = FollowScriptScopes(scope, id - 6, true);
    else if (id >= 15 && id <= 18)
        target = FollowScriptScopes(root, id - 14, false);
    if (id == 12 || id == 13) {
        if (CScope* parent = id == 12 ? scope->GetFrom() : scope->GetPrev())
            context.SetScriptScopeReference(parent);
        return;
    }
    if (id == 14) {
        context.SetCharacter(&CCurrentGameState::GetLocalCharacter());
        return;
    }
    if (target != nullptr)
        MoveContextToScriptScope(context, *target);
}

void ResolveScriptScopeValue(void*, CString& output, int32_t id)
{
    const CDate today = CCharacter::Today();
    switch (id) {
    case 17:
    case 18:
        output = today.ToLocalizedString(false);
        break;
    case 19:
        output = ToString(today.GetYear());
        break;
    case 20:
        output = ToString(today.GetMonth());
        break;
    case 21:
        output = ToString(today.GetDay());
        break;
    default:
        // Relations, insults, compliments, gifts and wars wait for their records.
        break;
    }
}

bool ScriptScopeValueIsVerbatim(int32_t id)
{
    return id >= 17 && id <= 21;
}

// The 30-bit seed of a scope built for a text, from the clock as no synchronised draw may be spent here.
uint32_t ScopeLocalizationClockSeed()
{
    const auto counter = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint32_t first = counter * 214013u + 2531011u;
    const uint32_t second = first * 214013u + 2531011u;
    return (((second >> 16) & 0x7FFFu) << 15) | ((first >> 16) & 0x7FFFu);
}

void LinkContextToEventTarget(CLocalizationScopeContext& context, const CEventScopeValue& target)
{
    CScope* scriptScope = context.GetCurrentScriptScope();
    if (target.GetCharacter().IsValid())
        context.SetCharacter(&target.GetCharacter());
    else if (target.GetTitle().IsValid())
        context.SetTitle(&target.GetTitle());
    else
        return;
    context.SetCurrentScriptScope(scriptScope);
}

void LinkContextToAppliedModifier(CLocalizationScopeContext& context, const CAppliedModifier& modifier)
{
    context.SetObject(SCOPE_KIND_MODIFIER, const_cast<CAppliedModifier*>(&modifier));
}

// The object's variable of that name, else its event target saved under the name.
void LinkContextToStore(CLocalizationScopeContext& context, const CScriptStore& store, std::string_view name)
{
    if (const CVariableRecord* variable = store.FindVariable(name)) {
        context.SetVariable(variable, name);
        return;
    }
    const int32_t id = FindTokenId(name.data(), name.size());
    if (id < 0)
        return;
    if (const CEventScopeValue* target = store.FindEventTarget(id))
        LinkContextToEventTarget(context, *target);
}

// The event target saved under the id by the object the scope stands on; null when none.
const CEventScopeValue* ScopeObjectEventTarget(const CScope& scope, int32_t id)
{
    if (const CCharRulerData* ruler = scope.GetCharacter().GetRulerData(); scope.GetCharacter().IsValid() && ruler)
        return ruler->m_ScriptStore.FindEventTarget(id);
    if (scope.GetTitle().IsValid())
        return scope.GetTitle().GetScriptStore().FindEventTarget(id);
    if (CMap* map = CMap::AccessInstance(); scope.GetProvince() != 0 && map != nullptr)
        return map->GetProvince(scope.GetProvince()).GetScriptStore().FindEventTarget(id);
    return nullptr;
}

// The first saved target of that name: the scope's own, the game's, its object's, the ROOT's; the scope
// becomes the one later names are read from.
void LinkScriptScopeToEventTarget(CLocalizationScopeContext& context, CScope& scope, std::string_view name)
{
    const int32_t id = FindTokenId(name.data(), name.size());
    if (id < 0)
        return;
    const CEventScopeValue* target = scope.FindSavedEventTarget(id);
    if (target == nullptr || target->GetKind() == CEventScopeValue::KIND_NONE) {
        if (const CCurrentGameState* state = CCurrentGameState::AccessInstance())
            target = &state->FindTooltipEventTarget(id);
    }
    if (target == nullptr || target->GetKind() == CEventScopeValue::KIND_NONE)
        target = ScopeObjectEventTarget(scope, id);
    if (target == nullptr || target->GetKind() == CEventScopeValue::KIND_NONE)
        target = scope.FindRootSavedEventTarget(id);
    context.SetCurrentScriptScope(&scope);
    if (target != nullptr)
        LinkContextToEventTarget(context, *target);
}

class CScopeLocalizationServices : public CScopeGameServices
{
public:
    CScope* CloneScope(const CScope& scope) override
    {
        auto* copy = new CScope;
        copy->CloneChain(scope, true);
        return copy;
    }

    void DeleteScope(CScope* scope) override { delete scope; }

    CScope* BuildScriptScope(const CLocalizationScopeContext& context) override
    {
        auto* scope = new CScope;
        const int32_t kind = context.GetKind();
        if (kind == SCOPE_KIND_SCRIPT_SCOPE) {
            if (const auto* slot = static_cast<const CScope*>(context.GetObject()))
                scope->CopyFrom(*slot, true);
            return scope;
        }
        if (const CScope* current = context.GetCurrentScriptScope())
            scope->CopyFrom(*current, true);
        else
            scope->SetSeeds(ScopeLocalizationClockSeed());
        void* object = context.GetObject();
        if (kind == SCOPE_KIND_CHARACTER) {
            scope->ResetToCharacter(static_cast<CCharacter*>(object));
        } else if (kind == SCOPE_KIND_PROVINCE) {
            scope->Clear();
            if (object != nullptr)
                scope->SetProvince(static_cast<const CProvince*>(object)->GetId());
        } else if (kind == SCOPE_KIND_TITLE) {
            scope->ResetToTitle(object != nullptr ? *static_cast<CLandedTitle*>(object) : GetNullTitle());
        }
        return scope;
    }

    bool LinkGlobalName(CLocalizationScopeContext& context, std::string_view name) override
    {
        if (name.empty())
            return false;
        const CString key(name);
        if (CTitleDatabase* titles = CTitleDatabase::AccessInstance()) {
            if (CLandedTitle* title = titles->FindByKey(key); title != nullptr && title->IsValid()) {
                context.SetTitle(title);
                return true;
            }
        }
        if (CReligionInstance* religion = ReligionDatabase::Instance().GetReligion(key);
            religion != nullptr && religion->IsValid()) {
            context.SetReligion(static_cast<const CReligion*>(religion));
            return true;
        }
        if (CCulture* culture = CCultureDatabase::Instance().GetCulture(key);
            culture != nullptr && culture->IsValid()) {
            context.SetCulture(culture);
            return true;
        }
        return false;
    }

    const CVariableRecord* FindGlobalVariable(std::string_view name) override { return ::FindGlobalVariable(name); }

    bool FindLocalVariable(const CScope& scope, std::string_view name, const CVariableRecord*& record) override
    {
        const std::vector<CVariableRecord>* variables = scope.GetLocalVariables();
        if (variables == nullptr)
            return false;
        record = nullptr;
        for (const CVariableRecord& variable : *variables) {
            if (variable.name == name)
                record = &variable;
        }
        return true;
    }

    void LinkByObject(CLocalizationScopeContext& context, std::string_view name) override
    {
        void* object = context.GetObject();
        if (object == nullptr)
            return;
        switch (context.GetKind()) {
        case SCOPE_KIND_CHARACTER: {
            auto& character = *static_cast<CCharacter*>(object);
            const CCharRulerData* ruler = character.GetRulerData();
            if (ruler == nullptr)
                return;
            if (const CModifierEntry* modifier = character.FindCharacterModifierByName(CString(name)))
                LinkContextToAppliedModifier(context, *modifier);
            else
                LinkContextToStore(context, ruler->m_ScriptStore, name);
            return;
        }
        case SCOPE_KIND_PROVINCE: {
            auto& province = *static_cast<CProvince*>(object);
            if (const STimedModifier* modifier = province.FindModifier(CString(name)))
                LinkContextToAppliedModifier(context, *modifier);
            else
                LinkContextToStore(context, province.GetScriptStore(), name);
            return;
        }
        case SCOPE_KIND_TITLE: {
            auto& title = *static_cast<CLandedTitle*>(object);
            CSettlement& holding = title.GetHolding();
            const STimedModifier* modifier =
                holding.IsValid() ? holding.FindTimedModifier(CString(name).c_str()) : nullptr;
            if (modifier != nullptr)
                LinkContextToAppliedModifier(context, *modifier);
            else
                LinkContextToStore(context, title.GetScriptStore(), name);
            return;
        }
        case SCOPE_KIND_SCRIPT_SCOPE:
            LinkScriptScopeToEventTarget(context, *static_cast<CScope*>(object), name);
            return;
        default:
            return;
        }
    }

    bool FindCustomLocalisation(std::string_view name, CScope& scope, CString& key) override
    {
        const CDefinedText* set = CCustomizableLocalisationDatabase::Instance().Find(name);
        if (set == nullptr)
            return false;
        key = set->PickText(scope);
        return true;
    }

    CString LocalizeKey(const CString& key) override { return key.empty() ? CString() : LocalizeKnownKey(key); }
};

}  // namespace

CScopeKindCallbacks GetScriptScopeCallbacks()
{
    return CScopeKindCallbacks{ScriptScopeLinkTable, ResolveScriptScopeLink, ScriptScopeValueTable,
                               ResolveScriptScopeValue, ScriptScopeValueIsVerbatim};
}

void InstallLocalizationScope()
{
    static CScopeLocalizationServices services;
    CLocalizationScopeContext::RegisterKind(SCOPE_KIND_CHARACTER, GetCharacterScopeCallbacks());
    CLocalizationScopeContext::RegisterKind(SCOPE_KIND_PROVINCE, GetProvinceScopeCallbacks());
    CLocalizationScopeContext::RegisterKind(SCOPE_KIND_TITLE, GetTitleScopeCallbacks());
    CLocalizationScopeContext::RegisterKind(SCOPE_KIND_RELIGION, GetReligionScopeCallbacks());
    CLocalizationScopeContext::RegisterKind(SCOPE_KIND_CULTURE, GetCultureScopeCallbacks());
    CLocalizationScopeContext::RegisterKind(SCOPE_KIND_SCRIPT_SCOPE, GetScriptScopeCallbacks());
    CLocalizationScopeContext::RegisterKind(SCOPE_KIND_GOVERNMENT, GetGovernmentScopeCallbacks());
    CLocalizationScopeContext::RegisterKind(SCOPE_KIND_MODIFIER, GetAppliedModifierScopeCallbacks());
    CLocalizationScopeContext::SetGameServices(&services);
}
