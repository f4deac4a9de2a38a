// CValueModifier and its kinds: the guarded steps of a weighted value. Each is a condition block (its
// conditions decide whether it applies) with the few numbers its kind reads, and changes the running
// value when it applies.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "source/script/exportedvalue.h"
#include "source/script/trigger.h"
#include "source/script/valuescopecharacter.h"

class CCharacter;
class CParser;
class CScope;

class CValueModifier : public CCompoundTrigger
{
public:
    // The modifier of a weighted-value key (modifier, additive_modifier ...); null for any other key.
    static std::unique_ptr<CValueModifier> Create(int32_t key);

    // The kind's own keys; every other key is a condition.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Placed at the front of the list (the additive kinds) or at its end.
    virtual bool GoesFirst() const = 0;
    // The running value v as a float, or in thousandths; go-on is cleared by a step that ends the run.
    virtual void ApplyFloat(float& value, bool& goOn, const CScope& scope) const = 0;
    virtual void ApplyFixed(int32_t& value, bool& goOn, const CScope& scope) const = 0;
    // One line of the console's listing.
    virtual CString GetDebugText(const CScope& scope) const = 0;
    // The modifier's line of the value's tooltip; empty when its conditions fail.
    virtual CString GetModifierTooltip(const CScope& scope, int32_t decimals) const = 0;
    // Front or back of the list by GoesFirst.
    void AddTo(std::vector<const CValueModifier*>& list) const;

protected:
    // A key of the kind's own, read; false for a condition key.
    virtual bool ReadOwnKey(CParser& parser, int32_t key) = 0;
    // The gain and the condition part shared by the multiplicative and the additive kind.
    CString GetGainTooltip(const CScope& scope, const CString& head) const;
};

// factor: the running value is multiplied; a result of 0 or less ends the run.
class CMultModifier : public CValueModifier
{
public:
    bool GoesFirst() const override { return false; }
    void ApplyFloat(float& value, bool& goOn, const CScope& scope) const override;
    void ApplyFixed(int32_t& value, bool& goOn, const CScope& scope) const override;
    CString GetDebugText(const CScope& scope) const override;
    CString GetModifierTooltip(const CScope& scope, int32_t decimals) const override;
    CFixedPoint GetFactor() const { return m_Factor; }

protected:
    bool ReadOwnKey(CParser& parser, int32_t key) override;

private:
    CFixedPoint m_Factor = CFixedPoint::FromRaw(CFixedPoint::Scale);
};

// value: added to the running value.
class CAdditiveModifier : public CValueModifier
{
public:
    bool GoesFirst() const override { return true; }
    void ApplyFloat(float& value, bool& goOn, const CScope& scope) const override;
    void ApplyFixed(int32_t& value, bool& goOn, const CScope& scope) const override;
    CString GetDebugText(const CScope& scope) const override;
    CString GetModifierTooltip(const CScope& scope, int32_t decimals) const override;

protected:
    bool ReadOwnKey(CParser& parser, int32_t key) override;

private:
    CFixedPoint m_Value;
    CString m_LocalisationKey;
};

// The kinds that add a figure of the subject (this, else the scope's character) compared with who.
class CCharacterAdditiveModifier : public CValueModifier
{
public:
    bool GoesFirst() const override { return true; }
    void ApplyFloat(float& value, bool& goOn, const CScope& scope) const override;
    void ApplyFixed(int32_t& value, bool& goOn, const CScope& scope) const override;
    CString GetModifierTooltip(const CScope& scope, int32_t decimals) const override;
    virtual CString GetExplanation(const CScope& scope, int32_t decimals) const = 0;

protected:
    bool ReadOwnKey(CParser& parser, int32_t key) override;
    // The amount in thousandths that the kind adds for the scope.
    virtual int32_t GetGain(const CScope& scope) const = 0;
    CCharacter& GetSubject(const CScope& scope) const;
    CCharacter& GetOther(const CScope& scope) const;

    CFixedPoint m_Factor = CFixedPoint::FromRaw(CFixedPoint::Scale);
    CValueScopeCharacter m_Who;
    CValueScopeCharacter m_This;
    CString m_LocalisationKey;
};

// factor x the subject's opinion of who.
class CAdditiveOpinionModifier : public CCharacterAdditiveModifier
{
public:
    CString GetDebugText(const CScope& scope) const override;
    CString GetExplanation(const CScope& scope, int32_t decimals) const override;

protected:
    int32_t GetGain(const CScope& scope) const override;
};

// factor x the subject's levy as a percentage of who's (100 at most, 100 when who has none).
class CAdditivePowerDiffModifier : public CCharacterAdditiveModifier
{
public:
    CString GetDebugText(const CScope& scope) const override;
    CString GetExplanation(const CScope& scope, int32_t decimals) const override;

protected:
    int32_t GetGain(const CScope& scope) const override;
};

// The same with the realm sizes.
class CAdditiveComparedRealmSizeModifier : public CCharacterAdditiveModifier
{
public:
    CString GetDebugText(const CScope& scope) const override;
    CString GetExplanation(const CScope& scope, int32_t decimals) const override;

protected:
    int32_t GetGain(const CScope& scope) const override;
};

// factor x (size / balance) squared, of the subject's realm alone.
class CAdditiveRealmSizeModifier : public CCharacterAdditiveModifier
{
public:
    CString GetDebugText(const CScope& scope) const override;
    CString GetExplanation(const CScope& scope, int32_t decimals) const override;

protected:
    bool ReadOwnKey(CParser& parser, int32_t key) override;
    int32_t GetGain(const CScope& scope) const override;

private:
    int32_t m_Balance = 1;
};

// An exported value of the scope times factor, clamped to [min, max].
class CAdditiveExportedValueModifier : public CValueModifier
{
public:
    bool GoesFirst() const override { return false; }
    void ApplyFloat(float& value, bool& goOn, const CScope& scope) const override;
    void ApplyFixed(int32_t& value, bool& goOn, const CScope& scope) const override;
    CString GetDebugText(const CScope& scope) const override;
    CString GetModifierTooltip(const CScope& scope, int32_t decimals) const override;

protected:
    bool ReadOwnKey(CParser& parser, int32_t key) override;

private:
    // The clamped amount in thousandths.
    int32_t GetAmount(const CScope& scope) const;

    CExportedValue m_Exported;
    CFixedPoint m_Factor = CFixedPoint::FromRaw(CFixedPoint::Scale);
    CFixedPoint m_Min = CFixedPoint::FromRaw(INT32_MIN);
    CFixedPoint m_Max = CFixedPoint::FromRaw(INT32_MAX);
    CString m_LocalisationKey;
};
