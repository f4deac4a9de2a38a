// CLocalizationScopeContext: the objects a localised text's bracketed scope expressions are evaluated
// against. Empty for now: texts carry one along so that their scope expressions can later be expanded.
#pragma once

class CLocalizationScopeContext
{
public:
    CLocalizationScopeContext() = default;
    CLocalizationScopeContext(const CLocalizationScopeContext&) = default;
    CLocalizationScopeContext& operator=(const CLocalizationScopeContext&) = default;
};
