// CSettlement: a holding of a barony, with its type, levy and settlement value.
#pragma once

#include <cstdint>

#include "source/militarycomposition/militarycomposition.h"

// The numbers of the holding-type keywords; 9 matches no holding.
enum EHoldingType : int32_t
{
    HOLDING_CASTLE = 0,
    HOLDING_CITY = 1,
    HOLDING_TEMPLE = 2,
    HOLDING_TRADE_POST = 3,
    HOLDING_FAMILY_PALACE = 4,
    HOLDING_TRIBAL = 5,
    HOLDING_NOMAD = 6,
    HOLDING_FORT = 7,
    HOLDING_HOSPITAL = 8,
    HOLDING_NONE = 9,
};

class CSettlement
{
public:
    explicit CSettlement(int32_t type) : m_Type(type) {}
    CSettlement(const CSettlement&) = delete;
    CSettlement& operator=(const CSettlement&) = delete;
    virtual ~CSettlement() = default;

    virtual bool IsValid() const { return true; }
    int32_t GetType() const { return m_Type; }
    // The troops the holding gives its holder.
    const CMilitaryComposition& GetLevy() const { return m_Levy; }
    CMilitaryComposition& AccessLevy() { return m_Levy; }
    int32_t GetSettlementValue() const { return m_SettlementValue; }
    void SetSettlementValue(int32_t value) { m_SettlementValue = value; }

private:
    int32_t m_Type;
    CMilitaryComposition m_Levy;
    int32_t m_SettlementValue = 0;
};

class CGuardedObjectBase;

// The holding of every title that has none and of failed look-ups, in read-only memory; never valid.
CSettlement& GetNullSettlement();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullSettlementStore();
