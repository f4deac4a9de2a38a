// CTributaryRelation: the tributary bond inside the relation record of two characters: who pays, of
// which type, and the two shares of tribute.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;

class CTributaryRelation : public CPersistent
{
public:
    // tributary (id), tributary_type (key), income_tribute_percentage and reinforce_tribute_percentage.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The tributary is a valid character and the type list knows the type.
    bool IsActive() const;
    // The tributary, the null character when none.
    CCharacter& GetTributary() const;
    void Set(uint32_t tributary, const CString& type);
    // The bond ends: no tributary, no type, both shares 0.
    void Clear();

    uint32_t m_Tributary = 0;
    CString m_Type;
    int32_t m_IncomeTributePercentage = 0;
    int32_t m_ReinforceTributePercentage = 0;
};
