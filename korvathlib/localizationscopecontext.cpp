// CLocalizationScopeContext: the registered kinds, the setters, the link and value look-up orders and the
// expansion of bracket commands with its depth and work limits.
#include "korvathlib/localizationscopecontext.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/localize.h"

namespace {

const CScopeTableEntry ScopeVariableValues[] = {{"GetName", 0}, {"GetValue", 1}};

const CScopeTableEntry* NoScopeTable(int32_t& count)
{
    count = 0;
    return nullptr;
}

const CScopeTableEntry* ScopeVariableValueTable(int32_t& count)
{
    count = int32_t(std::size(ScopeVariableValues));
    return ScopeVariableValues;
}

void ResolveScopeVariableValue(void* object, CString& output, int32_t id)
{
    const auto& record = *static_cast<const CVariableRecord*>(object);
    if (id == 0)
        output = LocalizeKnownKey(record.name);
    else if (id == 1)
        output = ToString(record.value);
}

// A variable's name and value are data, not texts with commands.
bool ScopeVariableValueIsVerbatim(int32_t)
{
    return true;
}

std::array<CScopeKindCallbacks, SCOPE_KIND_COUNT> MakeDefaultScopeKinds()
{
    std::array<CScopeKindCallbacks, SCOPE_KIND_COUNT> kinds;
    for (CScopeKindCallbacks& kind : kinds)
        kind = CScopeKindCallbacks{NoScopeTable, nullptr, NoScopeTable, nullptr, nullptr};
    kinds[SCOPE_KIND_VARIABLE].GetValueTable = ScopeVariableValueTable;
    kinds[SCOPE_KIND_VARIABLE].ResolveValue = ResolveScopeVariableValue;
    kinds[SCOPE_KIND_VARIABLE].IsVerbatimValue = ScopeVariableValueIsVerbatim;
    return kinds;
}

std::array<CScopeKindCallbacks, SCOPE_KIND_COUNT>& RegisteredScopeKinds()
{
    static std::array<CScopeKindCallbacks, SCOPE_KIND_COUNT> kinds = MakeDefaultScopeKinds();
    return kinds;
}

CScopeGameServices* ScopeGameServices = nullptr;

// The work of one top-level expansion, shared by the nested expansions of value texts on this thread.
struct SExpansionBudget
{
    int32_t commands = 0;
    bool exhausted = false;
};
thread_local SExpansionBudget* ActiveExpansionBudget = nullptr;

class CExpansionBudgetScope
{
public:
    CExpansionBudgetScope() : m_Outer(ActiveExpansionBudget == nullptr)
    {
        if (m_Outer)
            ActiveExpansionBudget = &m_Budget;
    }
    CExpansionBudgetScope(const CExpansionBudgetScope&) = delete;
    CExpansionBudgetScope& operator=(const CExpansionBudgetScope&) = delete;
    ~CExpansionBudgetScope()
    {
        if (!m_Outer)
            return;
        if (m_Budget.exhausted)
            LOG_LINE(LOG_TEXT_WARNINGS) << "Text expansion stopped after " << m_Budget.commands << " commands or "
                                        << CLocalizationScopeContext::MaxExpansionLength << " bytes.";
        ActiveExpansionBudget = nullptr;
    }
    SExpansionBudget& Get() { return *ActiveExpansionBudget; }

private:
    SExpansionBudget m_Budget;
    bool m_Outer;
};

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

bool FindScopeTableEntry(const CScopeTableEntry* table, int32_t count, std::string_view name, int32_t& id)
{
    for (int32_t row = 0; row < count; ++row) {
        if (name == table[row].name) {
            id = table[row].id;
            return true;
        }
    }
    id = -1;
    return false;
}

void CLocalizationScopeContext::RegisterKind(int32_t kind, const CScopeKindCallbacks& callbacks)
{
    if (kind < 0 || kind >= SCOPE_KIND_COUNT)
        return;
    CScopeKindCallbacks& registered = RegisteredScopeKinds()[size_t(kind)];
    registered = callbacks;
    if (registered.GetLinkTable == nullptr)
        registered.GetLinkTable = NoScopeTable;
    if (registered.GetValueTable == nullptr)
        registered.GetValueTable = NoScopeTable;
}

const CScopeKindCallbacks& CLocalizationScopeContext::GetRegisteredKind(int32_t kind)
{
    return RegisteredScopeKinds()[size_t(kind)];
}

void CLocalizationScopeContext::SetGameServices(CScopeGameServices* services)
{
    ScopeGameServices = services;
}

CScopeGameServices* CLocalizationScopeContext::GetGameServices()
{
    return ScopeGameServices;
}

CLocalizationScopeContext::CLocalizationScopeContext() : m_Callbacks(RegisteredScopeKinds())
{
}

CLocalizationScopeContext::CLocalizationScopeContext(const CLocalizationScopeContext& other)
{
    CopyFrom(other);
}

CLocalizationScopeContext& CLocalizationScopeContext::operator=(const CLocalizationScopeContext& other)
{
    if (this != &other) {
        ReleaseOwnedScope();
        CopyFrom(other);
    }
    return *this;
}

CLocalizationScopeContext::~CLocalizationScopeContext()
{
    ReleaseOwnedScope();
}

void CLocalizationScopeContext::CopyFrom(const CLocalizationScopeContext& other)
{
    m_Kind = other.m_Kind;
    m_Slots = other.m_Slots;
    m_SavedKind = other.m_SavedKind;
    m_SavedSlots = other.m_SavedSlots;
    m_Callbacks = other.m_Callbacks;
    m_OwnVariable = other.m_OwnVariable;
    m_CurrentScriptScope = other.m_CurrentScriptScope;
    m_OwnedScope = nullptr;
    if (other.m_OwnedScope != nullptr && ScopeGameServices != nullptr)
        m_OwnedScope = ScopeGameServices->CloneScope(*other.m_OwnedScope);
    // What pointed at the source's own objects points at this context's own ones.
    const auto repoint = [&](void*& slot, const void* from, void* to) {
        if (slot != nullptr && slot == from)
            slot = to;
    };
    for (auto* slots : {&m_Slots, &m_SavedSlots}) {
        repoint((*slots)[SCOPE_KIND_SCRIPT_SCOPE], other.m_OwnedScope, m_OwnedScope);
        repoint((*slots)[SCOPE_KIND_VARIABLE], &other.m_OwnVariable, &m_OwnVariable);
    }
    if (m_CurrentScriptScope != nullptr && m_CurrentScriptScope == other.m_OwnedScope)
        m_CurrentScriptScope = m_OwnedScope;
}

void CLocalizationScopeContext::ReleaseOwnedScope()
{
    if (m_OwnedScope != nullptr && ScopeGameServices != nullptr)
        ScopeGameServices->DeleteScope(m_OwnedScope);
    m_OwnedScope = nullptr;
}

void CLocalizationScopeContext::Clear()
{
    m_Slots.fill(nullptr);
    m_CurrentScriptScope = nullptr;
    m_Kind = SCOPE_KIND_NONE;
}

void CLocalizationScopeContext::SetObject(int32_t kind, void* object)
{
    Clear();
    if (kind < 0 || kind >= SCOPE_KIND_COUNT)
        return;
    m_Kind = kind;
    m_Slots[size_t(kind)] = object;
}

void CLocalizationScopeContext::SetVariable(const CVariableRecord* record, std::string_view name)
{
    if (record == nullptr) {
        m_OwnVariable.name = CString(name);
        m_OwnVariable.value = CFixedPoint();
        record = &m_OwnVariable;
    }
    SetObject(SCOPE_KIND_VARIABLE, const_cast<CVariableRecord*>(record));
}

void CLocalizationScopeContext::SetScope(const CScope& scope)
{
    Clear();
    if (&scope != m_OwnedScope) {
        if (ScopeGameServices == nullptr)
            return;
        // The scope may lie in the previous copy's chain: that copy goes only once the new one is made.
        CScope* copy = ScopeGameServices->CloneScope(scope);
        ReleaseOwnedScope();
        m_OwnedScope = copy;
    }
    m_CurrentScriptScope = m_OwnedScope;
    m_Kind = SCOPE_KIND_SCRIPT_SCOPE;
    m_Slots[SCOPE_KIND_SCRIPT_SCOPE] = m_OwnedScope;
}

void CLocalizationScopeContext::SetScriptScopeReference(CScope* scope)
{
    Clear();
    m_Kind = SCOPE_KIND_SCRIPT_SCOPE;
    m_Slots[SCOPE_KIND_SCRIPT_SCOPE] = scope;
    m_CurrentScriptScope = scope;
}

void CLocalizationScopeContext::SaveScope()
{
    m_SavedKind = m_Kind;
    m_SavedSlots = m_Slots;
}

void CLocalizationScopeContext::RestoreScope()
{
    m_Kind = m_SavedKind;
    m_Slots = m_SavedSlots;
    // A script scope that is the current object is also the one its variables are read from, so that a
    // command after one that left for another kind still finds the scope's "local_" variables.
    if (m_Kind == SCOPE_KIND_SCRIPT_SCOPE && m_Slots[SCOPE_KIND_SCRIPT_SCOPE] != nullptr)
        m_CurrentScriptScope = static_cast<CScope*>(m_Slots[SCOPE_KIND_SCRIPT_SCOPE]);
}

void CLocalizationScopeContext::Link(std::string_view name)
{
    if (m_Kind == SCOPE_KIND_NONE)
        return;
    int32_t count = 0;
    int32_t id = -1;
    const CScopeKindCallbacks& kind = m_Callbacks[size_t(m_Kind)];
    const CScopeTableEntry* table = kind.GetLinkTable(count);
    if (FindScopeTableEntry(table, count, name, id)) {
        if (void* object = GetObject(); object != nullptr && kind.ResolveLink != nullptr)
            kind.ResolveLink(object, *this, id);
        return;
    }
    const CScopeKindCallbacks& script = m_Callbacks[SCOPE_KIND_SCRIPT_SCOPE];
    table = script.GetLinkTable(count);
    if (FindScopeTableEntry(table, count, name, id)) {
        if (m_CurrentScriptScope != nullptr) {
            if (m_CurrentScriptScope == m_OwnedScope)
                SetScope(*m_OwnedScope);
            else
                SetScriptScopeReference(m_CurrentScriptScope);
        }
        if (void* object = m_Slots[SCOPE_KIND_SCRIPT_SCOPE]; object != nullptr && script.ResolveLink != nullptr)
            script.ResolveLink(object, *this, id);
        return;
    }
    if (ScopeGameServices != nullptr && ScopeGameServices->LinkGlobalName(*this, name))
        return;
    if (StartsWith(name, "global_")) {
        SetVariable(ScopeGameServices != nullptr ? ScopeGameServices->FindGlobalVariable(name) : nullptr, name);
        return;
    }
    if (StartsWith(name, "local_") && m_CurrentScriptScope != nullptr && ScopeGameServices != nullptr) {
        const CVariableRecord* record = nullptr;
        if (ScopeGameServices->FindLocalVariable(*m_CurrentScriptScope, name, record)) {
            SetVariable(record, name);
            return;
        }
    }
    if (ScopeGameServices != nullptr)
        ScopeGameServices->LinkByObject(*this, name);
}

void CLocalizationScopeContext::GetValue(CString& output, std::string_view name, int32_t depth)
{
    output.clear();
    if (m_Kind == SCOPE_KIND_NONE)
        return;
    CScope* scope = ScopeGameServices != nullptr ? ScopeGameServices->BuildScriptScope(*this) : nullptr;
    CString raw;
    bool verbatim = false;
    int32_t count = 0;
    int32_t id = -1;
    const CScopeKindCallbacks& kind = m_Callbacks[size_t(m_Kind)];
    const CScopeTableEntry* table = kind.GetValueTable(count);
    if (FindScopeTableEntry(table, count, name, id)) {
        if (void* object = GetObject(); object == nullptr) {
            raw = "NULL";
        } else if (kind.ResolveValue != nullptr) {
            kind.ResolveValue(object, raw, id);
            verbatim = kind.IsVerbatimValue != nullptr && kind.IsVerbatimValue(id);
        }
    } else if (CString key; scope != nullptr && ScopeGameServices->FindCustomLocalisation(name, *scope, key)) {
        raw = ScopeGameServices->LocalizeKey(key);
    }
    if (verbatim) {
        output = std::move(raw);
    } else {
        CLocalizationScopeContext nested;
        if (scope != nullptr)
            nested.SetScope(*scope);
        nested.Expand(output, raw, depth + 1);
    }
    if (scope != nullptr)
        ScopeGameServices->DeleteScope(scope);
}

void CLocalizationScopeContext::Expand(CString& output, const CString& input, int32_t depth)
{
    output.clear();
    if (depth >= MaxDepth)
        return;
    CExpansionBudgetScope budgetScope;
    SExpansionBudget& budget = budgetScope.Get();
    const std::string_view text(input);
    const auto append = [&](std::string_view part) {
        const size_t room = size_t(MaxExpansionLength) - std::min(output.size(), size_t(MaxExpansionLength));
        if (part.size() > room)
            budget.exhausted = true;
        output.append(part.substr(0, room));
    };
    SaveScope();
    size_t position = 0;
    while (position < text.size()) {
        const size_t open = text.find('[', position);
        const size_t close = open == std::string_view::npos ? open : text.find(']', open + 1);
        if (close == std::string_view::npos) {
            // An unmatched '[' is text like any other: a name holding one must not cut the message.
            append(text.substr(position));
            break;
        }
        append(text.substr(position, open - position));
        position = close + 1;
        if (budget.exhausted || ++budget.commands > MaxCommandsPerExpansion) {
            budget.exhausted = true;
            continue;
        }
        RestoreScope();
        std::string_view command = text.substr(open + 1, close - open - 1);
        for (size_t dot = command.find('.'); dot != std::string_view::npos; dot = command.find('.')) {
            Link(command.substr(0, dot));
            command.remove_prefix(dot + 1);
        }
        CString value;
        GetValue(value, command, depth);
        append(value);
    }
    RestoreScope();
}

CString CLocalizationScopeContext::Expand(const CString& input)
{
    CString output;
    Expand(output, input, 0);
    return output;
}
