// CCasusBelli: a reason one character holds to go to war against another: its type, the three characters
// it names, the title it is about and its date. Kept by value in opinion records.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"

class CCasusBelli : public CPersistent
{
public:
    // casus_belli (the type's key), actor, recipient, third_party (ids, when not 0), landed_title when set,
    // date.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // Whether the type's own conditions still hold; every casus belli holds until the types are read.
    bool CheckConditions() const { return true; }

    // Same type, characters, title and date.
    bool operator==(const CCasusBelli& other) const
    {
        return m_Type == other.m_Type && m_Actor == other.m_Actor && m_Recipient == other.m_Recipient &&
               m_ThirdParty == other.m_ThirdParty && m_Title == other.m_Title && m_Date == other.m_Date;
    }

    // The type's key; empty: the null type.
    CString m_Type;
    // Character ids; 0: the null character.
    uint32_t m_Actor = 0;
    uint32_t m_Recipient = 0;
    uint32_t m_ThirdParty = 0;
    // The landed title's key; empty: the null title.
    CString m_Title;
    CDate m_Date = Date_1_1_1;
};
