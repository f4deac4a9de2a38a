// CDLCCategory: the keys of a category block.
#include "korvathlib/dlc/dlccategory.h"

#include "korvathlib/dlc/dlckeywords.h"
#include "korvathlib/parser/parser.h"

int32_t CDLCCategory::ReadMember(CParser& parser, int32_t key)
{
    if (key == DLC_KEY_SHOW_HEADER)
        parser.ReadBool(m_ShowHeader);
    else if (key == DLC_KEY_FRAME)
        parser.ReadInt(m_Frame);
    else
        return parser.ReportUnexpected();
    parser.SkipBlock();
    return 0;
}
