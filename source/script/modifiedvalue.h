// CModifiedValue: a weighted value of the content (mean times to happen, AI weights, chances): a base, an
// ordered list of guarded modifiers and an overall guard, evaluated against a scope. CMeanTimeToHappen
// works in whole numbers and thousandths, CModifiedFloatValue in floats. Read once with their owner and
// immutable after, so several threads may evaluate one at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/persistent/persistent.h"
#include "source/script/trigger.h"

class CParser;
class CScope;
class CValueModifier;

class CModifiedValue : public CPersistent
{
public:
    CModifiedValue();
    CModifiedValue(const CModifiedValue&) = delete;
    CModifiedValue& operator=(const CModifiedValue&) = delete;
    ~CModifiedValue() override;

    // Weighted values are content only: nothing is written.
    void WriteMembers(CScriptWriter& writer) const override;
    // trigger blocks, the modifier keywords and the names of scripted score values.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The integer form's value in thousandths; 0 when the guard fails.
    CFixedPoint ComputeFactor(const CScope& scope) const;
    // The float form's value; 0 when the guard fails.
    float Compute(const CScope& scope) const;
    // The lines of the modifiers that apply, in list order.
    CString GetModifiersTooltip(const CScope& scope, int32_t decimals) const;
    virtual CString GetTooltip(const CScope& scope, int32_t decimals) const;
    // The console's listing: each modifier with its index, green when it applies, red when not.
    CString GetDebugText(const CScope& scope) const;

    const std::vector<const CValueModifier*>& GetModifiers() const { return m_Modifiers; }
    const CCompoundTrigger& GetGuard() const { return m_Guard; }

protected:
    // Creates the modifier of the key, reads its block and places it; false for any other key.
    bool ReadModifier(CParser& parser, int32_t key, bool recordKey);
    // The base as read, in whole units (integer form) or as a float's bits (float form).
    int32_t m_IntBase = 0;
    float m_FloatBase = 0.0f;
    // The integer run: the base in thousandths through every modifier that applies.
    int32_t ApplyFixedModifiers(const CScope& scope, int32_t value) const;

private:
    // Evaluation order: the additive kinds in reverse reading order, then the others in reading order.
    std::vector<const CValueModifier*> m_Modifiers;
    // The modifiers read from this value's own block; score values keep their own.
    std::vector<std::unique_ptr<CValueModifier>> m_OwnModifiers;
    CCompoundTrigger m_Guard;
};

class CMeanTimeToHappen : public CModifiedValue
{
public:
    explicit CMeanTimeToHappen(int32_t base = 1) { m_IntBase = base; }

    // value, factor, days, chance (whole number), months (x 30) and years (x 365) set the base.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // The chance, in millionths, that something with this mean time in days happens within the days.
    int32_t GetChancePerPeriod(const CScope& scope, int32_t days) const;
    CString GetTooltip(const CScope& scope, int32_t decimals) const override;
    int32_t GetBase() const { return m_IntBase; }
};

class CModifiedFloatValue : public CModifiedValue
{
public:
    explicit CModifiedFloatValue(float base = 1.0f) { m_FloatBase = base; }

    // value and factor (a float) set the base.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    CString GetTooltip(const CScope& scope, int32_t decimals) const override;
    float GetBase() const { return m_FloatBase; }
};

// Whether a key belongs to a weighted value inside an effect that embeds one: the modifier keywords
// (not the character kinds) and the names of scripted score values.
bool IsModifiedValueKey(int32_t key, const CString& text);
