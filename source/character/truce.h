// CTruce: the truce between two characters that ended a war: until when, the war's name, its two sides
// and how the peace was made.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"

class CTruce : public CPersistent
{
public:
    // truce (the end date), name when set, peace_offer, attacker and defender when not 0.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // "DS_WHITEPEACE", "DS_ACCEPTED" (with winner and loser) or "DS_INVALID"; empty when either side is
    // no valid character.
    CString GetDescription() const;

    CDate m_EndDate = Date_1_1_1;
    CString m_Name;
    uint32_t m_Attacker = 0;
    uint32_t m_Defender = 0;
    // 0 white peace, 1 the attacker won, 2 the defender won; anything else is invalid.
    int32_t m_PeaceOffer = 0;
};
