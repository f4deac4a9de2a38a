// CCasusBelliType: the reader of the flags the war links read.
#include "source/war/casusbellitype.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"

int32_t CCasusBelliType::ReadMember(CParser& parser, int32_t key)
{
    bool* flag = nullptr;
    if (key == KW_hostile_against_others)
        flag = &m_HostileAgainstOthers;
    else if (key == KW_full_hostility)
        flag = &m_FullHostility;
    else if (key == KW_major_revolt)
        flag = &m_MajorRevolt;
    if (flag == nullptr) {
        parser.SkipValue();
        return 0;
    }
    // A block where yes or no belongs is reported and passed over whole, so its contents are not keys.
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        parser.SkipValue();
        return 0;
    }
    return parser.ReadBool(*flag) ? 1 : 0;
}
