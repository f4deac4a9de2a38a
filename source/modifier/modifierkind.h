// CModifierKind: one named quantity that modifiers raise or lower, and the fixed table of the 191 kinds.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"
#include "source/modifier/modifiertypes.h"

// Kinds read from the content's definitions report this index: they have no slot in a modifier's values.
inline constexpr int32_t MODIFIER_KIND_DEFINED_INDEX = MODIFIER_KIND_COUNT;

class CModifierKind : public CPersistent
{
public:
    CModifierKind(int32_t keyId, int32_t index, const CString& localisationKey, int32_t maxDecimals, bool percent,
                  bool good, bool monthly);

    // The token id of the kind's script key.
    int32_t GetKeyId() const { return m_KeyId; }
    int32_t GetIndex() const { return m_Index; }
    const CString& GetLocalisationKey() const { return m_LocalisationKey; }
    // Decimals shown for values that are not percentages.
    int32_t GetMaxDecimals() const { return m_MaxDecimals; }
    // Shown multiplied by 100 with a "%".
    bool IsShownAsPercent() const { return m_ShowAsPercent; }
    // A positive value is good.
    bool IsGood() const { return m_IsGood; }
    // A per-month amount.
    bool IsMonthly() const { return m_IsMonthly; }
    bool IsHidden() const { return m_IsHidden; }
    // The value is printed after the name.
    bool ShowsValue() const { return m_ShowValue; }
    virtual bool IsValid() const { return true; }

private:
    int32_t m_KeyId;
    int32_t m_Index;
    CString m_LocalisationKey;
    int32_t m_MaxDecimals;
    bool m_ShowAsPercent;
    bool m_IsGood;
    bool m_IsMonthly;
    bool m_IsHidden = false;
    bool m_ShowValue = true;
};

// The fixed kind of a number from 0 to 190; the null kind for any other number.
const CModifierKind& GetModifierKind(int32_t number);
// The shared kind `none` that stands for any kind a look-up does not find; never valid.
const CModifierKind& GetNullModifierKind();
