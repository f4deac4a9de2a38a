// CHoldingType: a kind of holding of common/holding_types: its key and its number.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"
#include "source/settlement/settlement.h"

class CHoldingType : public CPersistent
{
public:
    // number: one of EHoldingType.
    CHoldingType(const CString& key, int32_t number) : m_Key(key), m_Number(number) {}
    CHoldingType(const CHoldingType&) = delete;
    CHoldingType& operator=(const CHoldingType&) = delete;

    virtual bool IsValid() const { return true; }
    const CString& GetKey() const { return m_Key; }
    // HOLDING_NONE (9) for the null type.
    int32_t GetNumber() const { return m_Number; }

private:
    CString m_Key;
    int32_t m_Number;
};

class CGuardedObjectBase;

// The shared null holding type that failed look-ups return, in read-only memory; never valid.
CHoldingType& GetNullHoldingType();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullHoldingTypeStore();
