// CDefinedText: a customizable localisation set: several localisation keys, each with a condition and a
// weight, of which one is picked for the scope a text is shown in.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/persistent/persistent.h"

class CScope;

// One choice of a set. Conditions are read and hold until the script framework can evaluate them; the
// weight is the factor of its weight block (1 when it has none).
class CDefinedTextEntry : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override;

    const CString& GetLocalisationKey() const { return m_LocalisationKey; }
    bool HasTrigger() const { return m_HasTrigger; }
    // An empty condition passes.
    bool IsValidIn(const CScope& scope) const;
    // In thousandths.
    CFixedPoint GetWeight(const CScope& scope) const;

private:
    CString m_LocalisationKey;
    bool m_HasTrigger = false;
    CFixedPoint m_WeightFactor = CFixedPoint::FromRaw(CFixedPoint::Scale);
};

class CDefinedText : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override;

    const CString& GetName() const { return m_Name; }
    const std::vector<std::unique_ptr<CDefinedTextEntry>>& GetEntries() const { return m_Entries; }
    const CDefinedTextEntry* GetFallback() const { return m_Fallback.get(); }
    bool UsesFirstValid() const { return m_UseFirstValid; }
    // The chosen localisation key, or an empty text. Advances the scope's seed by two steps unless the
    // first valid entry is taken at once, so every peer picks the same with the same seed.
    CString PickText(CScope& scope) const;

private:
    CString m_Name;
    std::vector<std::unique_ptr<CDefinedTextEntry>> m_Entries;
    std::unique_ptr<CDefinedTextEntry> m_Fallback;
    bool m_UseFirstValid = false;
};
